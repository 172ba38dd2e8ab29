// Programs of the build started and reaped by the communications tests and
// benchmarks: commhost and commpeer in processes of their own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace lltest {

// Starts the program at the path with its standard output in a file; its
// pid, -1 when it could not start.
pid_t SpawnProgram(const std::string& path, const std::vector<std::string>& args, const std::string& output);
// The exit status, or -1 when the program had to be killed past the limit.
int Reap(pid_t pid, std::chrono::milliseconds limit);

}  // namespace lltest
