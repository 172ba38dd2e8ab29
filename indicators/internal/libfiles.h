// The library's own files: names written ".\name" (or any relative name) lie
// in the suite home, the folder the suite kept them in beside the library,
// so no directory is ever changed to reach them.
#pragma once

#include "indicators/api.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ll {

// The path of a library file name.
std::string LibraryFilePath(const char* name);

// A file's last-write time as a file time (100 ns since 1601), 0 when it
// cannot be read.
PELMAR32_API uint64_t LastWriteTime(const char* path);
PELMAR32_API uint64_t LastWriteTime(const struct stat& st);

// The status of a library file found as the file services find it (its name
// matched without regard to case); false when there is none. That a file is
// missing is remembered while its folder stays unchanged, so the library's
// probes at every bind cost no listing of the folder.
bool StatLibraryFile(const std::string& path, struct stat& st);

// While one is alive (a bind), a folder stat'ed for a missing name serves the
// other missing names probed in it, so the bind's probes of its missing files
// cost one stat of the home between them. Another program's change shows at
// the next bind, as does a file this process makes during the bind.
class SharedFolderProbes {
public:
    SharedFolderProbes();
    ~SharedFolderProbes();
    SharedFolderProbes(const SharedFolderProbes&) = delete;
    SharedFolderProbes& operator=(const SharedFolderProbes&) = delete;
};

// The most bytes a library file is read to.
inline constexpr int32_t kMaxLibraryFile = 16 << 20;

// The whole file; false when it cannot be opened or read, or is larger than
// kMaxLibraryFile. Shows no error box.
bool ReadLibraryFile(const std::string& path, std::vector<uint8_t>& bytes);

// Writes the bytes to a scratch file beside the path and installs it there:
// a positive handle number when the new file is in place, 0 when anything
// failed, the old file then staying as it was. Shows no error box.
int InstallLibraryFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace ll
