// Whether a path lies on a network file system, and the answers a pass keeps.
#include "market/remotepaths.h"

#include "market/paths.h"
#include "platform/suiteio/files.h"

#include <sys/vfs.h>

#include <filesystem>
#include <string>
#include <unordered_map>

struct RemoteAnswersKept::Answers {
    std::unordered_map<std::string, int> byPath;
};

namespace {

thread_local RemoteAnswersKept::Answers* kept = nullptr;

// File systems whose files live on another machine.
bool IsNetworkFileSystem(long type) {
    switch (static_cast<unsigned long>(type) & 0xFFFFFFFFul) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFE534D42:  // SMB2
    case 0xFF534D42:  // CIFS
    case 0x73757245:  // Coda
    case 0x5346414F:  // AFS
    case 0x6B414653:  // kAFS
    case 0x564C:      // NCP
    case 0x01021997:  // 9P
    case 0x00C36400:  // Ceph
    case 0x0BD00BD0:  // Lustre
        return true;
    default:
        return false;
    }
}

int LookRemote(const char* path) {
    // A path not made yet lies on the file system of its nearest existing folder.
    std::filesystem::path probe = TOV_ResolvePath(path);
    struct statfs fs;
    while (statfs(probe.c_str(), &fs) != 0) {
        std::filesystem::path parent = probe.parent_path();
        if (parent.empty()) parent = ".";
        if (parent == probe) return 0;
        probe = parent;
    }
    return IsNetworkFileSystem(fs.f_type) ? 1 : 0;
}

}  // namespace

RemoteAnswersKept::RemoteAnswersKept() {
    if (kept) return;
    answers_ = std::make_unique<Answers>();
    kept = answers_.get();
}

RemoteAnswersKept::~RemoteAnswersKept() {
    if (answers_) kept = nullptr;
}

int IsPathRemote(const char* path) {
    if (!path || !*path) return 0;
    if (!kept) return LookRemote(path);
    const auto [at, added] = kept->byPath.try_emplace(path, 0);
    if (added) at->second = LookRemote(path);
    return at->second;
}
