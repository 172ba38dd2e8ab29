// The recomputation of every group of one list.
#include "tasks/alllists.h"

#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/winmsg/dialoghost.h"
#include "series/beltro/compgroup.h"

#include <memory>
#include <new>
#include <string>

// Returns 1 when the list was computed, -1 when the computation failed, and -2 when the list file
// is missing or memory ran out.
int ComputeAllGroupsInList(const char* listName) {
    const std::string file = std::string(listName) + ".lis";
    int present;
    {
        // Quiet only for the test, as a missing list gets its own message below.
        QuietErrors quiet;
        present = TOV_Access((std::string(GetProjectPath()) + file).c_str());
    }
    if (present < 1) {
        GetDialogHost().messageBeep(MB_ICONEXCLAMATION);
        GetDialogHost().messageBox(nullptr, ("Unable to find User List " + std::string(listName)).c_str(),
                                   "List Not Found", MB_OK | MB_ICONHAND);
        return -2;
    }
    // With nothrow a memory shortage gives null here instead of an exception.
    std::unique_ptr<CompGroup> compute(new (std::nothrow) CompGroup(nullptr, CompGroup::Full, 0x8000, 0x8000));
    if (!compute) return -2;
    return compute->ComputeAList(file.c_str()) ? 1 : -1;
}
