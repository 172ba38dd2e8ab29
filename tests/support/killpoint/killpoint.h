// Kill points: runs a piece of work in a child process and kills it with
// SIGKILL just before its n-th call of one kind (a rename, a positioned write,
// a write, a flush, an unlink), so a test can check what the files look like
// after a crash at exactly that step. The calls are caught by definitions in
// the test program, which the dynamic linker binds ahead of the C library's
// for every library of the process; link the test with `killpoint`.
#pragma once

#include <functional>

namespace lltest {

enum class KillCall { Rename, Pwrite, Write, Fsync, Unlink };

struct KillRun {
    bool killed = false;  // the child died at the chosen call
    int exitStatus = -1;  // else its exit status (0 when the work ran to its end)
};

// Runs work in a forked child, killed just before its n-th call (from 1) of
// the kind, counted from the start of work.
KillRun RunKilledAt(KillCall call, int n, const std::function<void()>& work);

// How many calls of the kind work makes when it runs to its end in a child
// (the work runs, so a test sets its files up again before the next run).
int CountCalls(KillCall call, const std::function<void()>& work);

}  // namespace lltest
