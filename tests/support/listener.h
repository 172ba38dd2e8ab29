// A broadcast listener in another process: the built tovmsg tool listening
// for a number of messages, its lines ("KIND MINE|OTHER TEXT") in a file.
#pragma once

#include <sys/types.h>

#include <string>

namespace lltest {

class Listener {
public:
    // Starts it and waits until its socket is bound (the ready file exists).
    Listener(const std::string& output, const std::string& ready, int count);
    // Waits for it to end: 0 when all messages came within its 10 s.
    int finish();

private:
    pid_t pid_ = -1;
};

}  // namespace lltest
