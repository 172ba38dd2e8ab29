// The pseudo-terminal's master side. Before any slave is open the master
// reads as hung up, so a hang-up counts only once the client has spoken.
#include "tools/commpeer/peerline.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

using Clock = std::chrono::steady_clock;

bool PeerLine::open() {
    // O_NONBLOCK makes a full terminal answer EAGAIN instead of blocking in write, which is what
    // lets send() keep its deadline.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return false;
    const char* name = ptsname(master_);
    if (!name) return false;
    slave_ = name;
    return true;
}

int PeerLine::readByte(Clock::time_point deadline) {
    while (master_ >= 0 && Clock::now() < deadline) {
        pollfd p{master_, POLLIN, 0};
        // Waits 20 ms at most, so the deadline is looked at again even when nothing arrives.
        const int ready = poll(&p, 1, 20);
        if (ready > 0 && (p.revents & POLLIN)) {
            unsigned char c;
            const ssize_t n = read(master_, &c, 1);
            if (n == 1) {
                clientSeen_ = true;
                return c;
            }
            if (n < 0 && errno == EINTR) continue;
        }
        // Comes after the read, so bytes still queued when the client closes are delivered before
        // the hang-up counts.
        if (ready > 0 && (p.revents & (POLLHUP | POLLERR))) {
            if (clientSeen_) return -1;  // the client has closed its side
            // A hung-up master makes poll return at once; without this pause, waiting for the
            // client would spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return -1;
}

bool PeerLine::readLine(std::string& line, Clock::time_point deadline) {
    line.clear();
    for (int c; (c = readByte(deadline)) >= 0;) {
        if (c == '\n') continue;
        line += static_cast<char>(c);
        if (c == '\r') return true;
    }
    return false;
}

bool PeerLine::send(const std::string& bytes, Clock::time_point deadline) {
    std::size_t done = 0;
    while (master_ >= 0 && done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            // Records only what the terminal took, so after a failed send sent_ ends at the last
            // byte written.
            sent_.append(bytes, done, static_cast<std::size_t>(n));
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EINTR && errno != EAGAIN) return false;
        // Checked only when a write makes no progress; a send that keeps moving may run past the
        // deadline.
        if (Clock::now() >= deadline) return false;
        pollfd p{master_, POLLOUT, 0};
        if (poll(&p, 1, 20) > 0 && (p.revents & (POLLHUP | POLLERR)) && clientSeen_) return false;
    }
    return master_ >= 0;
}

void PeerLine::waitClosed(Clock::time_point deadline) {
    // Whatever the client still sends is read and dropped.
    while (readByte(deadline) >= 0) {}
}

void PeerLine::hangUp() {
    if (master_ >= 0) close(master_);
    // With -1 the destructor's second call closes nothing, and readByte() and send() fail at once.
    master_ = -1;
}
