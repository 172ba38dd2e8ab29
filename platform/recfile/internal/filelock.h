// The sharing lock of an open record file. Like every file handle of the suite,
// an open table or key file holds a shared flock on each of its files, so the
// file services refuse to delete or rename it, and a create refuses a file
// that is open. A process holds one descriptor per file: closing any
// descriptor of a file drops all of the process's POSIX locks on it (which are
// SQLite's), so the last user closes it only when none of its connections holds
// a lock: after they are gone, or while they are idle (see pool.h).
//
// A parked file keeps its last descriptor without the lock (DormantLock), so
// that taking it back is a lock and a look at the path rather than an open.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace ll::recfile {

using FileIdentity = std::pair<unsigned long, unsigned long>;  // device, inode

// The first 100 bytes of a file: an SQLite file's header, which every commit
// changes (its change counter).
using FileHeader = std::array<unsigned char, 100>;

// What a look at a file's path shows of its changes: every write moves its
// modification and change times, and nobody can set the change time back.
struct FileLook {
    int64_t changed = -1;   // ns
    int64_t modified = -1;  // ns
    int64_t size = -1;
    bool operator==(const FileLook&) const = default;
};

class FileLock;

// A descriptor of a file kept with no lock on it. Closing it could drop the
// process's POSIX locks on the file, so while the file is open here again it
// is kept until that open's lock goes.
class DormantLock {
public:
    ~DormantLock();
    DormantLock(const DormantLock&) = delete;
    DormantLock& operator=(const DormantLock&) = delete;

private:
    friend class FileLock;
    DormantLock(int fd, FileIdentity id) : fd_(fd), id_(id) {}

    int fd_;
    FileIdentity id_;
};

class FileLock {
public:
    // The shared lock on an existing file, or null with a status code
    // (NDX_ENOFILE when the file is missing). Never creates a file.
    static std::shared_ptr<FileLock> share(const std::string& path, int& status);

    // A file emptied for a new start, or made: refused (NDX_EINUSE) when anyone
    // has it open. The caller builds it under the exclusive lock and then
    // calls release() to keep a shared one.
    static std::shared_ptr<FileLock> create(const std::string& path, int& status);
    void release();

    // The last holder's lock let go, its descriptor kept; null (the holder's
    // share simply dropped) while others hold the lock.
    static std::unique_ptr<DormantLock> sleep(std::shared_ptr<FileLock> lock);
    // The sharing lock of a dormant descriptor's file, when path still names
    // that file; null otherwise, the descriptor then closed.
    static std::shared_ptr<FileLock> wake(std::unique_ptr<DormantLock> dormant, const std::string& path);

    FileIdentity identity() const { return {device_, inode_}; }
    // The last look at the path that found it naming the locked file, taken
    // after the lock by the latest share() or wake() of the file here.
    FileLook look() const;
    // Reads the header of the locked file; false when the file is shorter.
    bool readHeader(FileHeader& out) const;

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileLock(int fd, unsigned long device, unsigned long inode);

    int fd_;
    unsigned long device_, inode_;
    FileLook look_;  // under the registry's mutex
};

}  // namespace ll::recfile
