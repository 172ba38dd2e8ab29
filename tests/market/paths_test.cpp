// Settings of the suite profile: what loading the library writes into an
// empty suite home (in this process and in a freshly started one), the data
// path lists with their cuts, and the smaller settings read beside them.
#include "market/paths.h"
#include "market/attach.h"
#include "market/colors.h"
#include "market/datetext.h"
#include "platform/profile/profile.h"
#include "tests/support/testhome.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <string>

// Checks the suite settings both in memory and in the profile file, which is compared byte for
// byte where its whole content matters. A newly started process shows what loading writes into an
// empty home; the other tests call the library here, where ReadTovParms or a setter brings memory
// and file together. The seven path lists share one table of getters and setters, so one loop
// covers them. The environment declared here is handed on to the started process.
extern char** environ;

namespace {

using lltest::readFile;
using lltest::writeFile;

class MarketPaths : public lltest::SuiteHomeTest {};

// Compared as a whole, so the order of keys, the line ends and the absence of blank lines all
// count.
const char kDefaultProfile[] =
    "[PATHS]\r\n"
    "EquityPath=./\r\nMarketPath=./\r\nGroupPath=./\r\nNotePath=./\r\n"
    "ReportPath=./\r\nProfitPath=./\r\nNewsPath=./\r\n"
    "[DEFAULT COLORS]\r\n"
    "Background=1\r\nScales/Text=9\r\nHiLo Bars=13\r\nCloses=16\r\nOpens=16\r\nGrids=2\r\n"
    "Bands=8\r\nPositive Barometer=3\r\nNegative Barometer=13\r\nNeutral Barometer=15\r\n"
    "Indicator Color 1=3\r\nIndicator Color 2=9\r\nIndicator Color 3=15\r\nTrendlines=3\r\n"
    "[DEFAULT PALETTE]\r\n"
    "1=0,0,0\r\n2=0,0,128\r\n3=0,128,0\r\n4=0,128,128\r\n5=128,0,0\r\n6=128,0,128\r\n"
    "7=128,128,0\r\n8=128,128,128\r\n9=192,192,192\r\n10=0,0,255\r\n11=0,255,0\r\n"
    "12=0,255,255\r\n13=255,0,0\r\n14=255,0,255\r\n15=255,255,0\r\n16=255,255,255\r\n";

// The setter gives nonzero on success; the getter gives the list held in memory.
struct ListAccess {
    const char* key;
    char* (*get)();
    int (*set)(const char*);
};
const ListAccess kLists[] = {
    {"EquityPath", GetEquityPaths, SetEquityPaths}, {"MarketPath", GetMarketPaths, SetMarketPaths},
    {"GroupPath", GetGroupPaths, SetGroupPaths},    {"NotePath", GetNotePaths, SetNotePaths},
    {"ProfitPath", GetProfitPaths, SetProfitPaths}, {"ReportPath", GetReportPaths, SetReportPaths},
    {"NewsPath", GetNewsPaths, SetNewsPaths},
};

std::string profileValue(const char* key) {
    char out[512];
    // Reads the file and not the library's copy. The default text tells a missing key from an
    // empty one, and the buffer is far longer than 237 characters, so an uncut value would show.
    GetPrivateProfileString("PATHS", key, "(absent)", out, sizeof out, GetProfileName());
    return out;
}

// Starts this very test program again, which loads the library in a process
// of its own; it only lists its tests and exits.
int loadInFreshProcess() {
    char self[PATH_MAX];
    // readlink adds no terminator, so one byte is held back for the one set below.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    self[n] = '\0';
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Keeps the child's list of tests out of this program's own output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char list[] = "--gtest_list_tests";
    char* argv[] = {self, list, nullptr};
    pid_t pid;
    int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The pid is only set when the start succeeded, so that is checked before waiting on it.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and counts as -1, which no normal exit can
    // give.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(MarketPaths, LoadingOnAnEmptyHomeWritesTheDefaultProfile) {
    // Has to come before the attach below, which would otherwise be the one to write the defaults.
    ASSERT_EQ(loadInFreshProcess(), 0);
    EXPECT_EQ(readFile(homeFile("tov32.ini")), kDefaultProfile);

    AttachMarketLibrary();  // reads back what the other process wrote
    EXPECT_EQ(readFile(homeFile("tov32.ini")), kDefaultProfile) << "nothing left to write";
    for (const ListAccess& list : kLists) EXPECT_STREQ(list.get(), "./") << list.key;
    EXPECT_EQ(GetProjectPath(), home());
    // Indexes start at 0 and the profile's palette keys at 1, so index 15 is the entry
    // "16=255,255,255".
    EXPECT_EQ(GetTOVColor(15), RGB(255, 255, 255));
    // The default "Background=1" leads to palette entry 1, which is black.
    EXPECT_EQ(GetTOVSysColor(0), RGB(0, 0, 0));
}

TEST_F(MarketPaths, PresentListsAreKeptAsWrittenAndOnlyEmptyOnesDefaulted) {
    const std::string longGroup(300, 'g');
    // The section name differs in case from the library's "PATHS" but must still be found, or a
    // second section would appear in the file.
    writeFile(homeFile("tov32.ini"),
              "[Paths]\r\nEquityPath=C:\\TOV\\DATA\\;D:\\NET\\\r\nMarketPath=\r\n"
              "GroupPath=" +
                  longGroup + "\r\n");
    EXPECT_EQ(ReadTovParms(), 1);
    EXPECT_STREQ(GetEquityPaths(), "C:\\TOV\\DATA\\;D:\\NET\\");
    EXPECT_STREQ(GetMarketPaths(), "./");
    // Only the copy in memory is cut to 237 characters; the file keeps all 300, as the comparison
    // below shows.
    EXPECT_EQ(GetGroupPaths(), longGroup.substr(0, 237));
    // The empty list is filled in where it stands, and the missing ones are added at the end of
    // the section.
    EXPECT_EQ(readFile(homeFile("tov32.ini")),
              "[Paths]\r\nEquityPath=C:\\TOV\\DATA\\;D:\\NET\\\r\nMarketPath=./\r\n"
              "GroupPath=" +
                  longGroup +
                  "\r\n"
                  "NotePath=./\r\nReportPath=./\r\nProfitPath=./\r\nNewsPath=./\r\n");
}

TEST_F(MarketPaths, SettersKeepAtMost237CharactersInMemoryAndProfile) {
    std::string text(300, 'p');
    // With a semicolon at every tenth place, character 237 falls inside an item, so the cut goes
    // by length and not back to the last separator.
    for (std::size_t i = 0; i < text.size(); i += 10) text[i] = ';';
    for (const ListAccess& list : kLists) {
        SCOPED_TRACE(list.key);
        EXPECT_NE(list.set(text.c_str()), 0);
        EXPECT_EQ(list.get(), text.substr(0, 237));
        EXPECT_EQ(profileValue(list.key), text.substr(0, 237));
        // A short list after a long one shows that nothing of the old text remains.
        EXPECT_NE(list.set("data/;more/"), 0);
        // The argument is the library's own buffer, so the setter must cope with source and
        // destination being the same memory.
        EXPECT_NE(list.set(list.get()), 0) << "its own list back";
        EXPECT_STREQ(list.get(), "data/;more/");
        EXPECT_EQ(profileValue(list.key), "data/;more/");
    }
}

// Empty and blank items are skipped and blanks around an item are dropped, so " ; later/" gives
// "later/". When no item is left, or the list is null, the answer is "./". A single overlong item
// is cut to 237 characters.
TEST_F(MarketPaths, FirstLocalPathTakesTheFirstDirectoryOrTheCurrentOne) {
    const std::string longItem(300, 'd');
    struct {
        const char* list;
        std::string first;
    } cases[] = {
        {"C:\\A\\;D:\\B\\", "C:\\A\\"},
        {"data/;more/", "data/"},
        {"only/", "only/"},
        {"", "./"},
        {";", "./"},
        {";later/", "later/"},
        {nullptr, "./"},
        {longItem.c_str(), longItem.substr(0, 237)},
        {" data/ ;more/", "data/"},
        {" ; later/", "later/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list ? std::string(c.list).substr(0, 20) : "(null)");
        EXPECT_EQ(FirstLocalPath(c.list), c.first);
    }
}

TEST_F(MarketPaths, NetAdminIsAnyNonzeroNumber) {
    struct {
        const char* value;
        int admin;
    } cases[] = {{nullptr, 0}, {"0", 0}, {"1", 1}, {"2", 1}, {"x", 0}, {"-1", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        // A null value removes the key, which makes the absent case. No ReadTovParms follows, so
        // the answer has to come from the profile at the time of the call.
        WritePrivateProfileString("PATHS", "netadmin", c.value, GetProfileName());
        EXPECT_EQ(IsUserNetAdmin(), c.admin);
    }
}

TEST_F(MarketPaths, LocalPathsAreNotRemote) {
    EXPECT_EQ(IsPathRemote(home().c_str()), 0);
    // A directory that does not exist yet still counts as local.
    EXPECT_EQ(IsPathRemote((home() + "not/made/yet/").c_str()), 0);
    EXPECT_EQ(IsPathRemote("relative/not/made/"), 0);
    EXPECT_EQ(IsPathRemote(nullptr), 0);
}

TEST_F(MarketPaths, ReadTovParmsAlsoReadsTheDateSettings) {
    // Day first with a point between. With 2 March both numbers are valid months, so only their
    // order tells the two forms apart.
    writeFile(homeFile("win.ini"), "[intl]\r\niDate=1\r\nsDate=.\r\n");
    ReadTovParms();
    EXPECT_STREQ(jdate2str(dmy_to_j(2, 3, 1999)), "02.03.99");
    // An emptied file brings back month first with slashes, which also keeps the changed form from
    // staying on in this process.
    writeFile(homeFile("win.ini"), "");
    ReadTovParms();
    EXPECT_STREQ(jdate2str(dmy_to_j(2, 3, 1999)), "03/02/99");
}

}  // namespace
