// The registry's custom part: a copy of the definitions of "rwkind.def",
// reloaded when the file's last-write time changes. A file that exists but
// cannot be read keeps the list as it was, so the registry and the libraries'
// slots never disagree about it. The check at every bind is one stat; the
// file is read only when its time moved.
#include "indicators/internal/registry.h"

#include "indicators/custind.h"
#include "indicators/internal/custrecord.h"
#include "indicators/internal/libfiles.h"

#include <sys/stat.h>

namespace ll {

namespace {

struct CustomList {
    bool loaded = false;
    uint64_t fileTime = 0;
    std::vector<CustIndDesc> items;
    unsigned generation = 0;  // counts the loads that replaced the list
};

CustomList& List() {
    static CustomList list;
    return list;
}

// The file's last-write time as a definitions file takes it (0 when there is
// none); false when it is there but no file to read.
bool ProbeTime(uint64_t& time) {
    const std::string path = LibraryFilePath(kCustIndFileName);
    struct stat st;
    time = 0;
    if (!StatLibraryFile(path, st)) return true;
    if (!S_ISREG(st.st_mode)) return false;
    time = LastWriteTime(st);
    return true;
}

uint64_t TimeOf(CCustIndFile& file) {
    FILETIME time;
    file.GetIndFileTime(&time);
    return static_cast<uint64_t>(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

}  // namespace

const std::vector<CustIndDesc>& CustomIndicators() { return List().items; }

unsigned CustomGeneration() { return List().generation; }

void LoadCustomListOnce() {
    if (!List().loaded) ReloadCustomList();
}

bool ReloadCustomList() {
    CustomList& list = List();
    if (list.loaded) {
        uint64_t time;
        if (!ProbeTime(time) || time == list.fileTime) return false;
    }
    list.loaded = true;
    CCustIndFile file(1);
    if (file.IsBad()) return false;
    list.fileTime = TimeOf(file);
    list.items.clear();
    for (CustIndDesc* desc = file.GetFirstIndDesc(); desc; desc = file.GetNextIndDesc()) list.items.push_back(*desc);
    ++list.generation;
    return true;
}

void ForgetCustomList() {
    CustomList& list = List();
    list.loaded = false;
    list.fileTime = 0;
    list.items.clear();
    ++list.generation;
}

}  // namespace ll
