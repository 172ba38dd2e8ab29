// The wizard sheet, its defaults and the drive list of page 1.
#include "dbmanager/impcdsheet.h"

#include "dbmanager/impcdpages.h"
#include "platform/base/fixedtext.h"
#include "ui/dialogkit.h"

#include <cstdio>
#include <cstring>
#include <set>

// Only the four task members named here are reset; any other member keeps what the caller put
// there. The options are replaced whole, so an option not set below starts from its
// default-initialized value.
void SetImportDefaults(TicTaskStruct* task, CDImportStruct* o) {
    task->symbols.clear();
    task->lists.clear();
    task->classFilter = TASK_STOCK | TASK_INDEX | TASK_MUTUALFUND | TASK_FUTURES;
    task->activeOnly = 0;
    *o = CDImportStruct{};
    o->skipExisting = 1;
    ll::CopyText(o->marketCode, "XX");
    o->priceDays = o->volumeDays = 21;
    o->priceLimit = 5.0f;
    ll::CopyText(o->priceOp, ">=");
    o->rangeLow = 5.0f;
    ll::CopyText(o->rangeLowOp, ">=");
    o->rangeHigh = 50.0f;
    ll::CopyText(o->rangeHighOp, "<=");
    o->volumeLimit = 1000;
    ll::CopyText(o->volumeOp, ">=");
    o->daily = o->ruleDaily = 1;
}

CdDriveChoice ChooseCdDrives(const std::vector<std::pair<std::string, std::string>>& mounts) {
    // Kernel file systems that hold no files of a user.
    static const std::set<std::string> pseudo = {
        "proc",    "sysfs",      "devtmpfs", "devpts",   "cgroup",    "cgroup2",  "securityfs", "debugfs",
        "tracefs", "pstore",     "bpf",      "mqueue",   "hugetlbfs", "configfs", "fusectl",    "binfmt_misc",
        "autofs",  "rpc_pipefs", "nsfs",     "efivarfs", "selinuxfs", "ramfs"};
    CdDriveChoice choice;
    // An index into choice.drives, not into mounts, because skipped mounts shift the positions.
    int lastOptical = -1;
    // Mounts inside the kernel's own trees (a tmpfs under /sys/fs, say) hold no data either.
    auto kernelArea = [](const std::string& point) {
        // The match is on whole path parts: "/dev" and "/dev/shm" are kernel areas, but "/devices"
        // is not, since the character after its first four is "i" and not "/".
        for (const char* area : {"/proc", "/sys", "/dev"})
            if (point.rfind(area, 0) == 0 && (point.size() == std::strlen(area) || point[std::strlen(area)] == '/'))
                return true;
        return false;
    };
    for (const auto& [point, type] : mounts) {
        if (pseudo.count(type) || kernelArea(point)) continue;
        // The size is taken before the push, so it is the index this mount is about to get. With
        // "/" (ext4), "/proc" (proc), "/media/cd" (iso9660) and "/home" (ext4), the second is
        // skipped, "/media/cd" gets index 1 and stays selected although "/home" follows it.
        if (type == "iso9660" || type == "udf") lastOptical = static_cast<int>(choice.drives.size());
        choice.drives.push_back(point);
    }
    // With no drives at all, the size less one gives the -1 that means no selection.
    choice.selected = lastOptical >= 0 ? lastOptical : static_cast<int>(choice.drives.size()) - 1;
    return choice;
}

std::vector<std::pair<std::string, std::string>> ReadMountTable() {
    std::vector<std::pair<std::string, std::string>> mounts;
    if (FILE* table = std::fopen("/proc/self/mounts", "r")) {
        char device[512], point[512], type[64];
        // The widths leave one byte for the terminating null. The rest of the line is read and
        // dropped without being counted, so 3 means a complete entry; the first line that gives
        // fewer ends the reading.
        while (std::fscanf(table, "%511s %511s %63s %*[^\n]", device, point, type) == 3) {
            // The table writes blanks in a mount point as \040.
            std::string path;
            for (const char* c = point; *c; ++c) {
                if (std::strncmp(c, "\\040", 4) == 0) {
                    path += ' ';
                    // The loop's own step adds the fourth character, so "My\040Disc" becomes "My
                    // Disc".
                    c += 3;
                } else {
                    path += *c;
                }
            }
            mounts.emplace_back(path, type);
        }
        std::fclose(table);
    }
    return mounts;
}

CImpCDPage::CImpCDPage(CImpCDSheet* sheet, const char* title) : CPropertyPage(title), sheet_(sheet) {}

// The sheet keeps the caller's two pointers without copying the structures, so both must outlive
// it. The pages are built here, before SetMode, SetSymbols or SetRuleAllowed can run, so a page
// constructor would see only the zero and empty settings.
CImpCDSheet::CImpCDSheet(QWidget* parent, TicTaskStruct* t, CDImportStruct* o)
    : CPropertySheet(parent, "Property Sheet", Mode::kWizard), task(t), options(o) {
    setObjectName("CImpCDSheet");
    AddPage(new CImpCDp1(this));
    AddPage(new CImpCDp2(this));
    AddPage(new CImpCDp3(this));
    AddPage(new CImpCDp4(this));
    AddPage(new CImpCDp5(this));
    resize(DialogUnits(300, 200));
}
