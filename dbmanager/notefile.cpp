#include "dbmanager/notefile.h"

#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tokens.h"
#include "platform/suiteio/files.h"
#include "support/carvol32/appmanager.h"

#include <cstdio>
#include <string>
#include <vector>

WinApp* OpenNoteFile(const char* symbol, WinApp* previous) {
    std::vector<std::string> directories = ll::ListItems(GetNotePaths());
    if (directories.empty()) directories.emplace_back("./");
    std::string file = directories.front() + symbol + ".txt";
    QuietErrors quiet;
    for (const std::string& directory : directories) {
        const std::string candidate = directory + symbol + ".txt";
        if (TOV_Access(candidate.c_str()) > 0) file = candidate;
    }
    if (TOV_Access(file.c_str()) < 0) {
        const int handle = TOV_Open(file.c_str(), TOV_MODE_CREATE);
        if (handle >= 1) TOV_Close(handle);
    }
    if (previous) KillNotepad(previous);
    return StartNotepad(file.c_str());
}
