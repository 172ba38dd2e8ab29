// Where the suite home is and what time it is: both come from the environment
// (or a test's setting) at every call.
#include "platform/suiteio/clock.h"
#include "platform/suiteio/home.h"
#include "platform/suiteio/launch.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets or unsets an environment variable for one scope.
class EnvSetting {
public:
    // A nullopt value means the variable is absent, while an empty string sets it to empty; the
    // tests rely on telling the two apart. The old value is copied into a string before the
    // change, since setenv or unsetenv may invalidate the pointer getenv returned.
    EnvSetting(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Puts the variable back as it was, unsetting it if it did not exist before rather than
    // leaving it empty. Nested or neighbouring settings are undone in reverse order of
    // construction.
    ~EnvSetting() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a pointer, not a copy, so the name must outlive the object; the callers here pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

class SuiteIoHome : public lltest::SuiteHomeTest {};

struct HomeCase {
    // Three states each: nullopt leaves the variable unset, an empty string sets it to empty, and
    // other text becomes a path under the test's root.
    std::optional<std::string> tovHome, dataHome, userHome;  // below the test's folder
    std::string expected;
};

TEST_F(SuiteIoHome, ComesFromTheEnvironmentEndsWithSlashAndExists) {
    const std::optional<std::string> unset;
    const HomeCase cases[] = {
        {"suite", "data", "user", "suite/"},
        {"deep/er/suite/", unset, unset, "deep/er/suite/"},
        {unset, "data", "user", "data/ledgerline/"},
        {"", "data", "user", "data/ledgerline/"},
        {unset, unset, "user", "user/.local/share/ledgerline/"},
        {unset, "", "user", "user/.local/share/ledgerline/"},
    };
    for (const HomeCase& c : cases) {
        lltest::TempDir root;
        // Passes unset and empty through unchanged. Joining an empty string to the root would
        // yield a real folder path and lose the case where a variable is set but empty.
        auto below = [&](const std::optional<std::string>& p) -> std::optional<std::string> {
            if (!p) return p;
            return p->empty() ? *p : root / *p;
        };
        EnvSetting tov("TOV_HOME", below(c.tovHome)), data("XDG_DATA_HOME", below(c.dataHome)),
            user("HOME", below(c.userHome));
        SCOPED_TRACE(c.expected);
        // For unset, "data", "user" the variables hold root/data and root/user, and the data
        // folder wins: root/data/ledgerline/. An empty variable counts as unset, so "", "data",
        // "user" gives the same answer.
        EXPECT_EQ(TOV_SuiteHome(), root / c.expected);
        // The folder was not there before the call, which has to make each missing level, as for
        // deep/er/suite/.
        struct stat st;
        EXPECT_TRUE(stat((root / c.expected).c_str(), &st) == 0 && S_ISDIR(st.st_mode));
        EXPECT_EQ(TOV_HomePath("tov32.ini"), root / c.expected + "tov32.ini");
    }
}

// A home made by the call starts with the scrambling key; a home that was
// there already, and its settings, are left as they are.
TEST_F(SuiteIoHome, ANewHomeGetsTheScramblingKeyAndAnOldOneIsLeftAlone) {
    lltest::TempDir root;
    {
        EnvSetting tov("TOV_HOME", root / "new");
        EXPECT_EQ(lltest::readFile(TOV_SuiteHome() + "tov32.ini"), "[Security]\r\nScrambleKey=QWPMZRTUV\r\n");
        // Replaces the generated settings, so a second call that wrote the key again would show in
        // the comparison below.
        lltest::writeFile(root / "new/tov32.ini", "[PATHS]\r\n");
        TOV_SuiteHome();
        EXPECT_EQ(lltest::readFile(root / "new/tov32.ini"), "[PATHS]\r\n");
    }
    // The temporary folder itself already exists, so the call must treat it as an old home and add
    // no settings file.
    EnvSetting tov("TOV_HOME", root.path());
    TOV_SuiteHome();
    struct stat st;
    EXPECT_NE(stat((root / "tov32.ini").c_str(), &st), 0);
}

TEST_F(SuiteIoHome, TheProgramFolderIsTheEnvironmentsElseTheLibrarysOwn) {
    {
        EnvSetting folder("TOV_PROGRAM_DIR", "/opt/suite");
        EXPECT_EQ(ProgramFolder(), "/opt/suite");
    }
    EnvSetting folder("TOV_PROGRAM_DIR", std::nullopt);
    // The test run must set LL_BIN_DIR: building a string from a null pointer is undefined.
    const std::string bin = std::getenv("LL_BIN_DIR");
    EXPECT_EQ(ProgramFolder(), bin);
    struct stat st;
    EXPECT_EQ(stat((ProgramFolder() + "/libdrumel32.so").c_str(), &st), 0);
}

TEST_F(SuiteIoHome, ADriverNameOnlyEverPicksAModuleOfTheProgramFolder) {
    EnvSetting folder("TOV_PROGRAM_DIR", "/opt/suite");
    // An empty result means refused. Accepted names are lowercased and wrapped in "lib" and ".so",
    // which is why "..." is harmlessly lib....so, while separators of either kind, "." and ".."
    // are turned down. The last name has 12 characters against the 11 passed below.
    const std::pair<const char*, const char*> cases[] = {
        {"KINDOR32", "/opt/suite/libkindor32.so"},
        {"SerialIO", "/opt/suite/libserialio.so"},
        {"...", "/opt/suite/lib....so"},
        {"../x", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {"", ""},
        {".", ""},
        {"..", ""},
        {"TWELVECHARSX", ""},
    };
    for (const auto& [name, path] : cases) EXPECT_EQ(DriverModulePath(name, 11), path) << name;
}

class SuiteIoClock : public lltest::SuiteHomeTest {
protected:
    // The fixed time outlives a single call, so it is cleared here even when a test stops early;
    // otherwise it would carry over into the next test.
    void TearDown() override { TOV_SetNow(0); }
    // Allows five seconds either way, since the clock moves on between the two readings.
    static bool nearSystemClock(int64_t t) { return std::llabs(t - static_cast<int64_t>(std::time(nullptr))) <= 5; }
};

TEST_F(SuiteIoClock, SetNowFixesTheClockAndZeroReturnsToTheSystem) {
    TOV_SetNow(1700000000);
    EXPECT_EQ(TOV_Now(), 1700000000);
    // The expected fields come from localtime_r, so the check holds in whatever time zone the test
    // runs.
    std::time_t fixed = 1700000000;
    std::tm expected{};
    localtime_r(&fixed, &expected);
    std::tm local = TOV_LocalNow();
    EXPECT_EQ(std::mktime(&local), std::mktime(&expected));
    TOV_SetNow(0);
    EXPECT_TRUE(nearSystemClock(TOV_Now()));
}

TEST_F(SuiteIoClock, TheEnvironmentFixesLocalTimeUnlessMalformed) {
    {
        EnvSetting clock("TOV_CLOCK", "2024-03-15 10:20:30");
        std::tm t = TOV_LocalNow();
        // std::tm counts years from 1900 and months from 0, so 2024 reads as 124 and March as 2.
        EXPECT_EQ(t.tm_year, 124);
        EXPECT_EQ(t.tm_mon, 2);
        EXPECT_EQ(t.tm_mday, 15);
        EXPECT_EQ(t.tm_hour, 10);
        EXPECT_EQ(t.tm_min, 20);
        EXPECT_EQ(t.tm_sec, 30);
        TOV_SetNow(1700000000);  // a test's own setting comes first
        EXPECT_EQ(TOV_Now(), 1700000000);
        TOV_SetNow(0);
    }
    // A missing time, a month 13, a trailing character, plain words and an empty value are each
    // ignored as a whole, and the system clock is used.
    for (const char* malformed : {"2024-03-15", "2024-13-01 00:00:00", "2024-03-15 10:20:30x", "noon", ""}) {
        SCOPED_TRACE(malformed);
        EnvSetting clock("TOV_CLOCK", malformed);
        EXPECT_TRUE(nearSystemClock(TOV_Now()));
    }
}

}  // namespace
