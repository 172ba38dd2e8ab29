// The far end of a line: the master side of a pseudo-terminal whose slave a
// communications driver opens. It reads the client's lines, sends bytes and
// keeps a copy of everything sent; until the client first opens the slave
// the line simply waits.
#pragma once

#include <chrono>
#include <string>

class PeerLine {
public:
    ~PeerLine() { hangUp(); }

    // Opens the pseudo-terminal; false when there is none to be had.
    bool open();
    const std::string& slavePath() const { return slave_; }

    // The next line from the client, up to its carriage return (line feeds
    // dropped); false when the client has gone or the deadline passed.
    bool readLine(std::string& line, std::chrono::steady_clock::time_point deadline);
    // Sends the bytes whole; false when the client has gone or the deadline
    // passed first.
    bool send(const std::string& bytes, std::chrono::steady_clock::time_point deadline);
    // Waits until the client closes its side, or the deadline.
    void waitClosed(std::chrono::steady_clock::time_point deadline);
    // Closes the master: the client sees a hang-up.
    void hangUp();

    const std::string& sent() const { return sent_; }

    // One byte, or -1 when the client has gone or the deadline passed.
    int readByte(std::chrono::steady_clock::time_point deadline);

private:
    int master_ = -1;
    std::string slave_, sent_;
    bool clientSeen_ = false;
};
