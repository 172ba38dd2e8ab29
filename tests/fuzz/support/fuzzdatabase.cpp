// The data model in the fuzz home: the demo database copied in, or a bare one
// (the data folders in the profile and an empty master list).
#include "market/attach.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "platform/suiteio/files.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lltest {
namespace {

// The paths are relative and rely on FuzzHome having made the home the current directory.
constexpr const char* kBareProfile =
    "[PATHS]\r\nEquityPath=./data/equity/\r\nMarketPath=./data/market/\r\nGroupPath=./data/group/\r\n"
    "NotePath=./data/notes/\r\nReportPath=./data/reports/\r\nProfitPath=./data/profit/\r\n"
    "NewsPath=./data/news/\r\n";

}  // namespace

void OpenFuzzDatabase() {
    // The static runs this body once, however often the function is called. FuzzHome goes first
    // because it sets TOV_HOME and the current directory that the later steps depend on.
    static const bool opened = [] {
        const std::string& home = FuzzHome();
        const char* demo = std::getenv("LL_FUZZ_DEMO");
        std::error_code ec;
        if (demo && *demo) {
            std::filesystem::copy(
                demo, home,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
        } else {
            // The same seven folders that kBareProfile names; a folder added to one list belongs
            // in the other too.
            for (const char* folder : {"equity", "market", "group", "notes", "reports", "profit", "news"})
                std::filesystem::create_directories(home + "data/" + folder, ec);
            WriteFuzzFile(home + "tov32.ini", reinterpret_cast<const uint8_t*>(kBareProfile),
                          std::char_traits<char>::length(kBareProfile));
        }
        // Only now is the profile in place, copied or written, for the data model to load its
        // settings from.
        AttachMarketLibrary();
        TOV_SetAutoLibErrors(0);
        const char* equity = FirstLocalPath(GetEquityPaths());
        // Done only when no master list exists, so one copied from the demo stays. The temporary
        // object is made just for the file it leaves behind.
        if (TOV_Access((std::string(equity) + "master.adf").c_str()) < 0) MasterList(4, "master", equity);
        return true;
    }();
    (void)opened;
}

}  // namespace lltest
