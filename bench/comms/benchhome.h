// A suite home for the communications benchmarks: a temporary folder with
// the scrambling key, a program folder of links to the built drivers and the
// benchmarks' service driver, and a session of the library on the I/O driver
// asked for.
#pragma once

#include "comms/exports.h"

#include <string>
#include <thread>
#include <vector>

class CommBenchHome {
public:
    CommBenchHome();
    ~CommBenchHome();
    const std::string& path() const { return home_; }
    void write(const std::string& name, const std::string& bytes) const;

    // Starts a session on the driver; the read function a service driver
    // gets, or null when the session did not start.
    ServiceReadFunction start(const std::string& driver, const std::string& extraSettings = "");
    // One whole session of a service driver (VARD32, LUMB32) replaying the
    // file through KINDOR32 into the host; StartServiceConversation's result.
    int replay(const std::string& service, const std::string& file, CommMessageCallback host);

private:
    std::string home_;
};

// A pseudo-terminal whose master side a thread fills with a payload.
class FilledTerminal {
public:
    explicit FilledTerminal(const std::vector<char>& payload);
    ~FilledTerminal();
    const std::string& slave() const { return slave_; }
    // Starts writing the payload once.
    std::thread fill() const;
    // The payload filled in and read back from the slave, raw, in 64 KiB
    // reads, its bytes summed: the plain rate of the terminal.
    long readAll() const;

private:
    const std::vector<char>& payload_;
    int master_;
    std::string slave_;
};
