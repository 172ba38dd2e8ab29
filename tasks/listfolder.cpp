// The rebuilt lists' scratch folder.
#include "tasks/listfolder.h"

#include "market/paths.h"
#include "platform/suiteio/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr char kPrefix[] = "~tovlists-";

// Removes the folder's files and then the folder.
void RemoveFolder(const std::string& folder) {
    // rmdir takes only an empty folder, so the files go first. Names are appended directly, so
    // folder must end with '/'.
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") && std::strcmp(entry->d_name, ".."))
                unlink((folder + entry->d_name).c_str());
        closedir(dir);
    }
    rmdir(folder.c_str());
}

// Clears the folders of the pattern whose maker died (nobody holds them).
void ClearAbandoned(const std::string& project) {
    // Names are gathered before any removal, so the directory is not changed while it is being
    // read.
    std::vector<std::string> found;
    if (DIR* dir = opendir(project.empty() ? "." : project.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::strncmp(entry->d_name, kPrefix, sizeof kPrefix - 1) == 0) found.emplace_back(entry->d_name);
        closedir(dir);
    }
    for (const std::string& name : found) {
        const std::string folder = project + name + "/";
        const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        // A living holder's shared lock makes this exclusive request fail at once. The lock of a
        // killed process is gone, so its folder can be removed.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) RemoveFolder(folder);
        close(fd);
    }
}

}  // namespace

ScratchListFolder::ScratchListFolder() {
    const std::string project = TOV_ResolvePath(GetProjectPath());
    const std::string base = project.empty() || project.back() == '/' ? project : project + "/";
    // Clearing comes first, so the new folder is not among the candidates.
    ClearAbandoned(base);
    std::string pattern = base + kPrefix + "XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    fd_ = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On failure fd_ stays negative and path_ empty, so ok() is false and the destructor does
    // nothing.
    if (fd_ < 0 || flock(fd_, LOCK_SH) != 0) {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        rmdir(pattern.c_str());
        return;
    }
    path_ = pattern + "/";
}

ScratchListFolder::~ScratchListFolder() {
    if (fd_ < 0) return;
    // The folder goes while its lock is still held; closing fd_ releases the lock.
    RemoveFolder(path_);
    close(fd_);
}
