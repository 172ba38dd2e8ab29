// The library's own files in the suite home, read whole and replaced only
// through a complete scratch file.
#include "indicators/internal/libfiles.h"

#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/base/fileidentity.h"
#include "platform/suiteio/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <unordered_map>

namespace ll {

// Turns library file names into paths, looks files up while remembering absences, and reads or
// replaces whole files. StatLibraryFile stores each missing path with the identity of its folder,
// which FolderIdentity supplies, from one shared probe while a SharedFolderProbes object is alive.
// The probe and the map of missing names are unlocked statics, so callers must stay on one thread.
std::string LibraryFilePath(const char* name) {
    std::string file = name ? name : "";
    if (file.size() >= 2 && file[0] == '.' && (file[1] == '\\' || file[1] == '/')) file.erase(0, 2);
    if (!file.empty() && file[0] == '/') return file;
    return GetProjectPath() + file;
}

uint64_t LastWriteTime(const struct stat& st) {
    constexpr uint64_t kSecondsFrom1601 = 11644473600ull;
    // Counts 100-nanosecond ticks from 1601: 1 second and 500 ns after the start of 1970 gives
    // 11644473601 * 10000000 + 5.
    return (static_cast<uint64_t>(st.st_mtim.tv_sec) + kSecondsFrom1601) * 10000000ull +
           static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100;
}

uint64_t LastWriteTime(const char* path) {
    struct stat st;
    if (!path || stat(TOV_ResolvePath(path).c_str(), &st) != 0) return 0;
    return LastWriteTime(st);
}

namespace {

// The folder last stat'ed inside the open SharedFolderProbes, if any.
struct FolderProbe {
    int scopes = 0;
    bool held = false;
    std::string folder;
    bool found = false;
    FileIdentity id{};
};

FolderProbe& Probe() {
    static FolderProbe probe;
    return probe;
}

// The folder's identity; false when it cannot be stat'ed.
bool FolderIdentity(const std::string& folder, FileIdentity& id) {
    FolderProbe& probe = Probe();
    if (!probe.held || probe.folder != folder) {
        struct stat st;
        const bool found = stat(folder.c_str(), &st) == 0;
        // Outside a scope the result is not kept, since no destructor would come to drop it.
        if (probe.scopes == 0) {
            if (found) id = FileIdentity::Of(st);
            return found;
        }
        probe = {probe.scopes, true, folder, found, found ? FileIdentity::Of(st) : FileIdentity{}};
    }
    id = probe.id;
    return probe.found;
}

}  // namespace

SharedFolderProbes::SharedFolderProbes() { ++Probe().scopes; }

SharedFolderProbes::~SharedFolderProbes() {
    // Only the end of the outermost scope forgets the folder, so nested scopes share one stat.
    if (--Probe().scopes == 0) Probe().held = false;
}

bool StatLibraryFile(const std::string& path, struct stat& st) {
    // A name found missing straight in its folder stays missing while the
    // folder's identity shows no name came or went; else one stat tells.
    static std::unordered_map<std::string, FileIdentity> missing;
    const auto known = missing.find(path);
    if (known == missing.end() && stat(path.c_str(), &st) == 0) return true;
    const size_t slash = path.rfind('/');
    FileIdentity id{};
    // A backslash after the last slash may put the real name in another folder, whose changes this
    // folder's identity would not show.
    const bool plain = slash != std::string::npos && path.find('\\', slash) == std::string::npos &&
                       FolderIdentity(path.substr(0, slash + 1), id);
    if (known != missing.end()) {
        if (plain && known->second == id) return false;
        missing.erase(known);
        if (stat(path.c_str(), &st) == 0) return true;
    }
    if (stat(TOV_ResolvePath(path.c_str()).c_str(), &st) == 0) return true;
    // The identity was taken before the last stat, so a name created in between changes the folder
    // and the entry no longer matches.
    if (plain && IsSettled(id)) missing[path] = id;
    return false;
}

bool ReadLibraryFile(const std::string& path, std::vector<uint8_t>& bytes) {
    QuietErrors quiet;
    const int handle = TOV_Open(path.c_str(), TOV_MODE_READ);
    if (handle < 1) return false;
    const int32_t size = TOV_Seek(handle, 0, TOV_SEEK_END);
    // The size is checked before the resize, so a failed seek or an oversized file never reaches
    // the allocation.
    bool ok = size >= 0 && size <= kMaxLibraryFile;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = size == 0 || TOV_ReadAt(handle, 0, bytes.data(), size) == size;
    }
    TOV_Close(handle);
    return ok;
}

int InstallLibraryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    QuietErrors quiet;
    // The process id keeps two processes from writing the same scratch file.
    const std::string scratch = path + ".~" + std::to_string(getpid());
    const int handle = TOV_Open(scratch.c_str(), TOV_MODE_CREATE);
    if (handle < 1) return 0;
    const int size = static_cast<int>(bytes.size());
    const bool written = size == 0 || TOV_Write(handle, bytes.data(), size) == size;
    TOV_Close(handle);
    // The handle is already closed here; its number serves only as a nonzero sign of success.
    if (written && TOV_Install(scratch.c_str(), path.c_str()) == 0) return handle;
    TOV_Delete(scratch.c_str());
    return 0;
}

}  // namespace ll
