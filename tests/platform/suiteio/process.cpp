// Forked and spawned processes for the tests, and waiting for a file to appear
// through inotify.
#include "tests/platform/suiteio/process.h"

#include "tests/support/testhome.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

// Runs test children and collects their results. A pipe in Gate passes single bytes between
// processes. Process holds a pid and, for spawned programs, the read end of the child's output;
// finish drains that, then reaps the child. The destructor covers a child that finish never
// reached, and waitForFile sleeps on directory events.
extern char** environ;

namespace lltest {

Gate::Gate() {
    if (pipe(fds_) != 0) std::abort();
}

Gate::~Gate() {
    close(fds_[0]);
    close(fds_[1]);
}

void Gate::signal(char value) {
    if (write(fds_[1], &value, 1) != 1) std::abort();
}

char Gate::wait(int limitMs) {
    pollfd watch{fds_[0], POLLIN, 0};
    int ready;
    while ((ready = poll(&watch, 1, limitMs)) < 0 && errno == EINTR) {}
    char value = 0;
    if (ready > 0 && read(fds_[0], &value, 1) != 1) value = 0;
    return value;
}

Process Process::fork(const std::function<int()>& body) {
    pid_t pid = ::fork();
    // _exit keeps the child from running on into the parent's remaining tests and exit handlers.
    if (pid == 0) _exit(body());
    return Process(pid, -1);
}

Process Process::spawn(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return Process(-1, -1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string path = lltest::binPath(program);
    std::vector<std::string> copy = args;
    std::vector<char*> argv{path.data()};
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or finish would never see the end of the output.
    close(out[1]);
    return Process(pid, out[0]);
}

Process::Process(Process&& other) noexcept : pid_(other.pid_), outFd_(other.outFd_), output_(std::move(other.output_)) {
    other.pid_ = -1;
    other.outFd_ = -1;
}

Process::~Process() {
    if (outFd_ >= 0) close(outFd_);
    // Only a positive pid may reach kill, because -1 there addresses every process the caller may
    // signal.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

int Process::finish() {
    if (outFd_ >= 0) {
        char buffer[4096];
        ssize_t n;
        // Output is drained before waitpid, since a child blocked on a full pipe would never exit.
        while ((n = read(outFd_, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
        close(outFd_);
        outFd_ = -1;
    }
    if (pid_ <= 0) return -1;
    int status = 0;
    pid_t done = waitpid(pid_, &status, 0);
    // Forgetting the reaped pid keeps the destructor from killing a later process that reuses the
    // number.
    pid_ = -1;
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool waitForFile(const std::string& path, int limitMs) {
    std::string folder = path.substr(0, path.rfind('/') + 1);
    int watcher = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watcher < 0) return false;
    // The watch precedes the first access check, so a file created between the two still wakes
    // poll.
    inotify_add_watch(watcher, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    bool found = false;
    while (!(found = access(path.c_str(), F_OK) == 0)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watch{watcher, POLLIN, 0};
        if (left.count() <= 0 || poll(&watch, 1, static_cast<int>(left.count())) == 0) break;
        char events[4096];
        // Emptying the queue lets the next poll block again; IN_NONBLOCK ends this loop.
        while (read(watcher, events, sizeof events) > 0) {}
    }
    close(watcher);
    return found;
}

}  // namespace lltest
