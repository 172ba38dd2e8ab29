// Inside the file services: the sharing rule of the suite's file system, that
// an open file cannot be deleted or renamed. Every open descriptor holds a
// shared flock; delete and rename first need an exclusive one, taken without
// waiting. flock belongs to the open file description, so a second open in
// the same process blocks a delete too, as it did for the suite.
#pragma once

#include <string>

namespace ll::suiteio {

// Opens path (already resolved) with open(2) flags and takes the shared lock.
// Refuses directories (EISDIR). -1 with errno on failure.
int openShared(const std::string& path, int flags);

// Holds the exclusive lock on the file at path for its lifetime, so that no
// open begins on it meanwhile. busy() when a descriptor from openShared (in
// any process) has the file open.
class ExclusiveUse {
public:
    explicit ExclusiveUse(const std::string& path);
    ~ExclusiveUse();
    ExclusiveUse(const ExclusiveUse&) = delete;
    ExclusiveUse& operator=(const ExclusiveUse&) = delete;
    bool busy() const { return busy_; }
    // True when it holds the file: it exists, and no descriptor from
    // openShared has it open.
    bool held() const { return fd_ >= 0 && !busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

}  // namespace ll::suiteio
