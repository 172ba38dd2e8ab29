// The suite home of a demo run, its folders and its [PATHS] settings. The
// demo's own folders are the only ones --force empties.
#include "tools/mkdemo/home.h"

#include "market/attach.h"
#include "market/calendar.h"
#include "market/paths.h"
#include "platform/profile/suitesettings.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/home.h"
#include "tools/mkdemo/fundplan.h"
#include "tools/mkdemo/universe.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

struct DemoFolder {
    const char* path;
    int (*set)(const char*);
    bool holdsDatabase;  // emptied by --force
};

const DemoFolder kFolders[] = {
    {"./data/equity/", SetEquityPaths, true},  {"./data/market/", SetMarketPaths, true},
    {"./data/group/", SetGroupPaths, true},    {"./data/notes/", SetNotePaths, false},
    {"./data/profit/", SetProfitPaths, false}, {"./data/reports/", SetReportPaths, false},
    {"./data/news/", SetNewsPaths, false},
};

// The suite's buffers for the project directory hold 80 characters.
constexpr size_t kMaxHomeLength = 79;

bool HasMasterList(const std::string& directory) { return TOV_Access((directory + "master.adf").c_str()) > 0; }

void DeleteFilesIn(const std::string& directory) {
    std::vector<std::string> names;
    char state[TOV_FIND_STATE_SIZE];
    for (const char* name = TOV_FindFirst((directory + "*").c_str(), state); name; name = TOV_FindNext(state))
        names.emplace_back(name);
    for (const std::string& name : names)
        if (name != "." && name != ".." &&
            std::filesystem::is_regular_file(TOV_ResolvePath((directory + name).c_str())))
            TOV_Delete((directory + name).c_str());
}

// Empties what a demo run writes: the database folders, the lists, the
// fundamentals settings and the rating's report.
void ClearDemoDatabase() {
    for (const DemoFolder& folder : kFolders)
        if (folder.holdsDatabase) DeleteFilesIn(folder.path);
    for (const char* list : {kSectorListName, kWatchListName, kStrategyName})
        TOV_Delete((std::string(GetProjectPath()) + list + ".lis").c_str());
    TOV_Delete((std::string(GetProjectPath()) + "rivozev.ini").c_str());
    TOV_Delete((std::string("./") + kStrategyName + ".FRT").c_str());
}

// The program's report files, which the preferences copy into a new report
// folder: the report layout settings.
bool WriteReportCopies() {
    std::error_code ec;
    std::filesystem::create_directories("rptcopy", ec);
    std::ofstream out("rptcopy/TOVrpts.ini", std::ios::binary);
    out << "[Margins]\r\nTop=100\r\nBottom=100\r\nLeft=100\r\nRight=100\r\n";
    return static_cast<bool>(out.flush());
}

}  // namespace

std::string DemoHome() { return TOV_SuiteHome(); }

bool PrepareDemoHome(const DemoOptions& options, std::string& error) {
    std::error_code ec;
    if (!options.home.empty()) {
        std::string home = std::filesystem::absolute(options.home, ec).lexically_normal().string();
        if (home.empty() || home.back() != '/') home += '/';
        std::filesystem::create_directories(home, ec);
        setenv("TOV_HOME", home.c_str(), 1);
    }
    const std::string home = TOV_SuiteHome();
    if (home.size() > kMaxHomeLength) {
        error = "the suite home's path is longer than 79 characters: " + home;
        return false;
    }
    if (!std::filesystem::is_directory(home, ec) || chdir(home.c_str()) != 0) {
        error = "cannot use the suite home " + home;
        return false;
    }
    // The settings the library read at load time were those of the home named
    // before --home took effect.
    AttachMarketLibrary();
    ResetHolidayCache();

    const std::string current = FirstLocalPath(GetEquityPaths());
    if (HasMasterList(current) || HasMasterList(kFolders[0].path)) {
        if (!options.force) {
            error = "the suite home " + home + " already holds a database; --force replaces it";
            return false;
        }
        ClearDemoDatabase();
    }
    for (const DemoFolder& folder : kFolders) {
        if (!std::filesystem::create_directories(folder.path, ec) && ec) {
            error = std::string("cannot make the folder ") + folder.path;
            return false;
        }
        if (!folder.set(folder.path)) {
            error = "cannot write the settings tov32.ini";
            return false;
        }
    }
    if (!WriteReportCopies()) {
        error = "cannot write the report files of rptcopy/";
        return false;
    }
    if (!SetUpScrambleKey()) {
        error = "cannot write the scrambling key into tov32.ini";
        return false;
    }
    ReadTovParms();
    return true;
}
