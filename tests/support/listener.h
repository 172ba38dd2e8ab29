// A second process on the suite's broadcast: "tovmsg listen" started from
// the bin folder, printing each message it receives into a file, so a test
// sees what another program of the suite would receive.
#pragma once

#include <sys/types.h>

#include <string>

namespace lltest {

class MessageListener {
public:
    // Starts the listener for `count` messages (10 s at most) and waits until
    // it is bound, when it creates `ready`.
    MessageListener(const std::string& output, const std::string& ready, int count);
    // Waits for it to end: its exit status (0 when it received them all), or -1.
    int finish();

private:
    pid_t pid_ = -1;
};

}  // namespace lltest
