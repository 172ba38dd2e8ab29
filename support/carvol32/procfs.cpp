// Process lookups through /proc. Only processes of our own user are
// considered, and an executable whose file was replaced while it ran still
// counts under its name.
#include "support/carvol32/internal/procfs.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const std::string kDeleted = " (deleted)";

// The file name of the process's executable; empty when it cannot be read
// (another user's process, a kernel thread, a zombie).
std::string exeFileName(pid_t pid) {
    char target[4096];
    std::string link = "/proc/" + std::to_string(pid) + "/exe";
    ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) return {};
    std::string path(target, static_cast<std::size_t>(length));
    if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    return path.substr(path.find_last_of('/') + 1);
}

std::vector<pid_t> ourProcesses() {
    std::vector<pid_t> pids;
    DIR* proc = opendir("/proc");
    if (!proc) return pids;
    while (dirent* entry = readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
        struct stat st;
        std::string folder = std::string("/proc/") + entry->d_name;
        if (stat(folder.c_str(), &st) == 0 && st.st_uid == geteuid())
            pids.push_back(static_cast<pid_t>(std::atol(entry->d_name)));
    }
    closedir(proc);
    std::sort(pids.begin(), pids.end());
    return pids;
}

}  // namespace

namespace ll {

std::string ProgramStem(const char* name) {
    std::string stem = name ? name : "";
    std::size_t folder = stem.find_last_of("/\\:");
    if (folder != std::string::npos) stem.erase(0, folder + 1);
    if (stem.size() > 4 && strcasecmp(stem.c_str() + stem.size() - 4, ".exe") == 0) stem.resize(stem.size() - 4);
    return stem;
}

std::vector<ProcessEntry> ProcessesRunning(const std::string& stem) {
    std::vector<ProcessEntry> found;
    if (stem.empty()) return found;
    for (pid_t pid : ourProcesses()) {
        std::string exe = exeFileName(pid);
        if (!exe.empty() && strcasecmp(exe.c_str(), stem.c_str()) == 0) found.push_back({pid, exe});
    }
    return found;
}

std::uint64_t ProcessStartTime(pid_t pid) {
    if (pid <= 0) return 0;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    // The command name in parentheses may hold blanks and parentheses itself;
    // the fields after it start with the state (field 3).
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 1));
    std::string state, skip;
    fields >> state;
    if (state == "Z" || state == "X") return 0;
    for (int field = 4; field < 22; ++field) fields >> skip;
    std::uint64_t start = 0;
    return fields >> start ? start : 0;
}

}  // namespace ll
