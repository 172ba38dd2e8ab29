// Second processes for the file-service tests: forked children that run a
// piece of the test, programs whose output the test reads, and the waits that
// tie them to the test without sleeping. A process still running when its
// object goes (a failed assertion) is killed and reaped.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace lltest {

// A one-way signal between processes: a pipe carrying single bytes. Made
// before a fork, it works in both directions of parent and child.
class Gate {
public:
    Gate();
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    void signal(char value = '!');
    // The next byte; 0 when none came within the limit (the other side died).
    char wait(int limitMs = 30000);

private:
    int fds_[2];
};

// A child process: forked to run a function, or spawned from a program with
// its standard output on a pipe.
class Process {
public:
    static Process fork(const std::function<int()>& body);
    static Process spawn(const std::string& program, const std::vector<std::string>& args);
    Process(Process&& other) noexcept;
    ~Process();
    // Reads the output to its end (spawned processes) and waits for the exit
    // status; -1 when the process did not exit normally.
    int finish();
    const std::string& output() const { return output_; }

private:
    Process(pid_t pid, int outFd) : pid_(pid), outFd_(outFd) {}
    pid_t pid_;
    int outFd_;
    std::string output_;
};

// Waits (without polling on a timer) until path exists; false past the limit.
bool waitForFile(const std::string& path, int limitMs);

}  // namespace lltest
