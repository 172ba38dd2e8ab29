// The shared settings: "sendar.ini" in the suite home stays readable by its
// owner alone whoever made it, and the scrambling key is read only when it is
// nine capitals.
#include "platform/profile/suitesettings.h"
#include "platform/profile/profile.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>

namespace {

using lltest::readFile;
using lltest::writeFile;

class SuiteSettings : public lltest::SuiteHomeTest {
protected:
    // The mask drops the file type bits, leaving a value that compares directly with 0600. If stat
    // fails, the zeroed struct gives 0, so a missing file fails the comparison too.
    mode_t modeOf(const std::string& name) const {
        struct stat st {};
        stat(homeFile(name).c_str(), &st);
        return st.st_mode & 07777;
    }
};

TEST_F(SuiteSettings, TheCommunicationsFileIsCreatedAndKeptOwnerOnly) {
    EXPECT_EQ(CommSettingsFile(), homeFile("sendar.ini"));
    ASSERT_NE(WriteCommSetting("VARD32", "password", "\"PUS\""), 0);
    EXPECT_EQ(modeOf("sendar.ini"), 0600u);
    EXPECT_EQ(readFile(homeFile("sendar.ini")), "[VARD32]\r\npassword=\"PUS\"\r\n");

    writeFile(homeFile("sendar.ini"), "[config]\r\nservice=VARD32\r\n");
    // Opened to other readers on purpose: the next write has to narrow the mode of a file it did
    // not create, and keep the section already there.
    chmod(homeFile("sendar.ini").c_str(), 0644);
    ASSERT_NE(WriteCommSetting("kindor32", "filename", "capture.bin"), 0);
    EXPECT_EQ(modeOf("sendar.ini"), 0600u);
    EXPECT_EQ(readFile(homeFile("sendar.ini")), "[config]\r\nservice=VARD32\r\n[kindor32]\r\nfilename=capture.bin\r\n");
}

TEST_F(SuiteSettings, AnOldFileOfAnotherCaseIsTheOneWritten) {
    writeFile(homeFile("SENDAR.INI"), "[config]\r\n");
    chmod(homeFile("SENDAR.INI").c_str(), 0664);
    ASSERT_NE(WriteCommSetting("config", "driver", "KINDOR32"), 0);
    EXPECT_EQ(modeOf("SENDAR.INI"), 0600u);
    EXPECT_EQ(readFile(homeFile("SENDAR.INI")), "[config]\r\ndriver=KINDOR32\r\n");
    struct stat st;
    // The lower-case name must not exist, or the write would have made a second file beside the
    // old one. This relies on a file system that tells case apart.
    EXPECT_NE(stat(homeFile("sendar.ini").c_str(), &st), 0);
}

TEST_F(SuiteSettings, TheKeyIsNineCapitalsOrNone) {
    EXPECT_EQ(GetScrambleKey(), "");
    // The refused values each break one rule: lower case, eight characters, ten characters, and
    // '@', the character just before 'A' in ASCII.
    const std::pair<const char*, const char*> cases[] = {
        {"QWPMZRTUV", "QWPMZRTUV"}, {"ABCDEFGHI", "ABCDEFGHI"}, {"qwpmzrtuv", ""},
        {"QWPMZRTU", ""},           {"QWPMZRTUVW", ""},         {"QWPMZRTU@", ""},
    };
    // All rows overwrite the same setting, so a bad value that follows a good one also shows that
    // the earlier key is not still returned.
    for (const auto& [setting, key] : cases) {
        SCOPED_TRACE(setting);
        ASSERT_NE(WritePrivateProfileString("Security", "ScrambleKey", setting, "tov32.ini"), 0);
        EXPECT_EQ(GetScrambleKey(), key);
    }
}

TEST_F(SuiteSettings, SettingUpWritesTheFirstKeyOnlyWhereNoneIsSet) {
    EXPECT_NE(SetUpScrambleKey(), 0);
    EXPECT_EQ(GetScrambleKey(), "QWPMZRTUV");
    WritePrivateProfileString("Security", "ScrambleKey", "ABCDEFGHI", "tov32.ini");
    EXPECT_NE(SetUpScrambleKey(), 0);
    EXPECT_EQ(GetScrambleKey(), "ABCDEFGHI");
    // A malformed key counts as set: setting up reports failure and does not replace it, so
    // reading still gives no key.
    WritePrivateProfileString("Security", "ScrambleKey", "bad", "tov32.ini");
    EXPECT_EQ(SetUpScrambleKey(), 0);
    EXPECT_EQ(GetScrambleKey(), "");
}

}  // namespace
