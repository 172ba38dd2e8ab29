// The interposed calls count themselves while a kill point is armed in the
// child; the armed count is process state of the child only.
#include "tests/support/killpoint/killpoint.h"

#include "platform/base/export.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Work runs in a forked child in which one kind of file call is armed, and the wrappers below
// stand in front of the C library's own functions. Each wrapper reports to Tick and then forwards
// to the real function, unless Tick has killed the process. CountCalls lets the work finish and
// gets the number of calls back through a pipe, which gives the range of useful n for RunKilledAt.
// The parent's copies of these variables stay disarmed throughout.
int g_armedKind = -1;  // the kind counted, -1 when disarmed
int g_killAt = 0;      // kill before this call (0: only count)
int g_seen = 0;

// Runs before the real call, so the fatal call has no effect: with n = 3, two calls complete and
// the third never starts. SIGKILL cannot be caught, so no destructor or exit handler tidies up.
void Tick(lltest::KillCall kind) {
    if (g_armedKind != static_cast<int>(kind)) return;
    ++g_seen;
    if (g_killAt > 0 && g_seen >= g_killAt) raise(SIGKILL);
}

// RTLD_NEXT skips this object's own definition; an ordinary lookup could find the wrapper again
// and recurse without end.
template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Only the parent returns from here, with the child's pid or -1; the child ends inside.
pid_t ForkWork(lltest::KillCall call, int n, const std::function<void()>& work, int reportFd) {
    // Empties the stdio buffers before they are duplicated, or a flush in the child could print
    // the parent's pending output a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    g_armedKind = static_cast<int>(call);
    g_killAt = n;
    g_seen = 0;
    work();
    // Disarmed before reporting, because the write below goes through this file's own wrapper.
    g_armedKind = -1;
    if (reportFd >= 0) {
        const int seen = g_seen;
        (void)!::write(reportFd, &seen, sizeof seen);
    }
    // Skips exit handlers and the stdio flush, which belong to the parent's test run. Status 0
    // means that the work returned.
    _exit(0);
}

}  // namespace

// Exported, so that the dynamic linker binds every library's calls to them.
extern "C" {
LL_EXPORT int rename(const char* from, const char* to) {
    Tick(lltest::KillCall::Rename);
    static auto real = Real<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}
LL_EXPORT int renameat(int fromDir, const char* from, int toDir, const char* to) {
    Tick(lltest::KillCall::Rename);
    static auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    return real(fromDir, from, toDir, to);
}
// The three rename calls share one kind, so n counts them together in the order they happen.
LL_EXPORT int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    Tick(lltest::KillCall::Rename);
    static auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    return real(fromDir, from, toDir, to, flags);
}
LL_EXPORT ssize_t pwrite(int fd, const void* data, size_t size, off_t at) {
    Tick(lltest::KillCall::Pwrite);
    static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, data, size, at);
}
// A separate symbol that code built for large files may bind to, so wrapping pwrite alone would
// miss those calls.
LL_EXPORT ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at) {
    Tick(lltest::KillCall::Pwrite);
    static auto real = Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return real(fd, data, size, at);
}
LL_EXPORT ssize_t write(int fd, const void* data, size_t size) {
    Tick(lltest::KillCall::Write);
    static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, data, size);
}
LL_EXPORT int fsync(int fd) {
    Tick(lltest::KillCall::Fsync);
    static auto real = Real<int (*)(int)>("fsync");
    return real(fd);
}
LL_EXPORT int fdatasync(int fd) {
    Tick(lltest::KillCall::Fsync);
    static auto real = Real<int (*)(int)>("fdatasync");
    return real(fd);
}
LL_EXPORT int unlink(const char* path) {
    Tick(lltest::KillCall::Unlink);
    static auto real = Real<int (*)(const char*)>("unlink");
    return real(path);
}
LL_EXPORT int unlinkat(int dir, const char* path, int flags) {
    Tick(lltest::KillCall::Unlink);
    static auto real = Real<int (*)(int, const char*, int)>("unlinkat");
    return real(dir, path, flags);
}
}

namespace lltest {

// n counts from 1. With 0, or more than the work's calls, the child exits normally and killed
// stays unset.
KillRun RunKilledAt(KillCall call, int n, const std::function<void()>& work) {
    const pid_t pid = ForkWork(call, n, work, -1);
    KillRun run;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
    // Death by another signal, such as a crash in the work, does not count as the planned kill.
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

int CountCalls(KillCall call, const std::function<void()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = ForkWork(call, 0, work, fds[1]);
    ::close(fds[1]);
    int seen = -1;
    // The parent has closed its write end, so a child that dies before reporting gives end of file
    // here, and the result is -1 instead of a hang.
    if (pid < 0 || ::read(fds[0], &seen, sizeof seen) != sizeof seen) seen = -1;
    ::close(fds[0]);
    int status = 0;
    // The guard matters: after a failed fork, waitpid(-1) would wait for any child of the process.
    if (pid > 0) waitpid(pid, &status, 0);
    return seen;
}

}  // namespace lltest
