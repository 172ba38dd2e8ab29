// The search for the DOS installation. Drives become search roots: the
// mount points of this system, or the roots a caller passes.
#include "tasks/dosconvert.h"

#include "market/quieterrors.h"
#include "platform/suiteio/files.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

constexpr int kParameters = 512;

std::vector<std::string> MountPoints() {
    std::vector<std::string> roots;
    std::ifstream mounts("/proc/self/mounts");
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string device, point;
        if (!(fields >> device >> point)) continue;
        // A successful read leaves at least one character in point, so back() is valid. "/mnt/c"
        // becomes "/mnt/c/", while "/" stays as it is.
        roots.push_back(point.back() == '/' ? point : point + "/");
    }
    return roots;
}

bool Exists(const std::string& path) {
    QuietErrors quiet;
    return TOV_Access(path.c_str()) > 0;
}

// A path field of the parameter file ("X:\dir\", 30 characters, NUL-padded)
// as a directory below the root.
std::string BelowRoot(const std::string& root, const unsigned char* field) {
    // A full field has no NUL, hence the bounded length. The drive letter is dropped, not looked
    // up, and leading separators go because root already ends with one: "C:\TOV\DATA\" below
    // "/mnt/c/" gives "/mnt/c/TOV/DATA/". An empty field gives the root itself.
    std::string path(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 30));
    if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);
    while (!path.empty() && (path[0] == '\\' || path[0] == '/')) path.erase(0, 1);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (!path.empty() && path.back() != '/') path += '/';
    return root + path;
}

}  // namespace

bool FindDosPaths(const std::vector<std::string>& given, std::string& groupPath, std::string& tickerPath) {
    const std::vector<std::string> roots = given.empty() ? MountPoints() : given;
    for (const std::string& root : roots) {
        const std::string vosk = root + "VOSK/";
        if (!Exists(vosk + "VOSK.EXE") || !Exists(vosk + "TOVPARMS.IDX")) continue;
        // Zeroed first, so a parameter file shorter than 512 bytes leaves empty text where it
        // ends.
        unsigned char parameters[kParameters] = {};
        {
            QuietErrors quiet;
            const int handle = TOV_Open((vosk + "TOVPARMS.IDX").c_str(), 1);
            if (handle < 1) continue;
            TOV_Read(handle, parameters, kParameters);
            TOV_Close(handle);
        }
        // The group path takes bytes 95 to 124, the ticker path bytes 35 to 64.
        const std::string groups = BelowRoot(root, parameters + 95), tickers = BelowRoot(root, parameters + 35);
        // One of the two files is enough. The output for the other is left as the caller passed
        // it, and a root with neither lets the search go on.
        bool found = false;
        if (Exists(groups + "GRPLIST.DAT")) {
            groupPath = groups;
            found = true;
        }
        if (Exists(tickers + "TICLIST.DAT")) {
            tickerPath = tickers;
            found = true;
        }
        if (found) return true;
    }
    return false;
}
