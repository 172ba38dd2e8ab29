// The listener runs tovmsg with its standard output on the file.
#include "tests/support/listener.h"

#include "tests/support/testhome.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

// Spawns the tool with its standard output opened on the caller's file, polls for the ready file,
// and later reaps the child for its exit status. The process id links the two steps and stays -1
// when the spawn failed, which makes finish() return -1 without waiting.
extern char** environ;

namespace lltest {

Listener::Listener(const std::string& output, const std::string& ready, int count) {
    const std::string program = binPath("tovmsg");
    std::vector<std::string> args = {program, "listen", std::to_string(count), "--timeout", "10000", "--ready", ready};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Polls at most 1000 times, 10 ms apart, so about 10 s, and then goes on without an error. The
    // ready file must not exist beforehand, or the wait ends at once.
    for (int i = 0; pid_ > 0 && i < 1000 && access(ready.c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

int Listener::finish() {
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace lltest
