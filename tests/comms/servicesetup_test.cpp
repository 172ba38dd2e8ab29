// The set-up dialogs of both service drivers on the headless dialog host:
// the user ID as typed, the password upper case, scrambled with the
// library's scrambler and confirmed when it changed.
#include "tests/comms/servicedriver.h"

#include "platform/winmsg/dialogform.h"
#include "platform/winmsg/dialoghost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The module name is lower case because it becomes part of a file name, while the section in
// sendar.ini is upper case.
struct Driver {
    const char* name;
    const char* section;
    const char* caption;
};

class ServiceSetupTest : public lltest::ServiceDriverTest, public ::testing::WithParamInterface<Driver> {
protected:
    // GetParam is static in the test framework, so it can be used here although the parameter base
    // is constructed after ServiceDriverTest.
    ServiceSetupTest() : ServiceDriverTest(GetParam().name) {
        const std::string library = std::string(std::getenv("LL_BIN_DIR")) + "/libtamrix32.so";
        tamrix_ = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        crypto_ = tamrix_ ? reinterpret_cast<CryptoFunction>(dlsym(tamrix_, LL_NAME_Crypto)) : nullptr;
        // Taking also empties the host's records, so dialogs and messages of an earlier test are
        // not counted in this one.
        TakeHeadlessDialogs();
        TakeHeadlessMessages();
    }
    ~ServiceSetupTest() override {
        if (tamrix_) dlclose(tamrix_);
    }

    std::string section() const { return std::string("[") + GetParam().section + "]\r\n"; }
    void writeSettings(const std::string& keys) { lltest::writeFile(homeFile("sendar.ini"), section() + keys); }
    std::string settings() const { return lltest::readFile(homeFile("sendar.ini")); }
    int setup() { return driver.setup(nullptr, crypto_); }

    static std::string shown(const HeadlessDialog& d, int id) {
        for (const HeadlessControl& c : d.shown)
            if (c.id == id) return c.text;
        return "<none>";
    }

private:
    void* tamrix_ = nullptr;
    CryptoFunction crypto_ = nullptr;
};

// "ABC" scrambled with the home's key.
const char kScrambledAbc[] = "password=\"PUS\"";

TEST_P(ServiceSetupTest, AnUnchangedPasswordIsWrittenAgainWithoutConfirmation) {
    // No dialog is scripted, so the host presses OK by itself on what the driver filled in.
    writeSettings("userid=JOE\r\npassword=\"PUS\"\r\n");
    EXPECT_EQ(setup(), 1);
    const std::vector<HeadlessDialog> dialogs = TakeHeadlessDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, GetParam().caption);
    EXPECT_EQ(shown(dialogs[0], 1000), "JOE");
    // The stored "PUS" comes back as "ABC" under the key that the ServiceDriverTest constructor
    // writes to tov32.ini.
    EXPECT_EQ(shown(dialogs[0], 1001), "ABC");
    EXPECT_NE(settings().find(kScrambledAbc), std::string::npos) << settings();
    struct stat st {};
    ASSERT_EQ(stat(homeFile("sendar.ini").c_str(), &st), 0);
    // Only the owner may read or write the file that holds the password.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_P(ServiceSetupTest, ANewPasswordIsConfirmedAndStoredUpperCase) {
    // Scripts are used in the order the dialogs open: this one drives the set-up dialog, the next
    // one the confirmation that its OK brings up.
    ScriptDialog({{DialogStep::Type, 1000, "joe"}, {DialogStep::Type, 1001, "abc"}, {DialogStep::Click, IDOK, ""}});
    ScriptDialog({{DialogStep::Type, 1001, "abc"}, {DialogStep::Click, IDOK, ""}});
    EXPECT_EQ(setup(), 1);
    const std::vector<HeadlessDialog> dialogs = TakeHeadlessDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    // Dialogs are listed in the order they end, and the confirmation ends while the set-up dialog
    // is still open, so it comes first.
    EXPECT_EQ(dialogs[0].caption, "Confirm Password");
    EXPECT_EQ(shown(dialogs[1], 1000), "") << "a missing section starts empty";
    EXPECT_EQ(shown(dialogs[1], 1001), "");
    EXPECT_NE(settings().find("userid=JOE"), std::string::npos);
    EXPECT_NE(settings().find(kScrambledAbc), std::string::npos) << settings();
}

TEST_P(ServiceSetupTest, AMismatchKeepsTheDialogWithTheUserIdWritten) {
    writeSettings("password=\"PUS\"\r\n");
    ScriptDialog({{DialogStep::Type, 1000, "JOE"}, {DialogStep::Type, 1001, "NEW1"}, {DialogStep::Click, IDOK, ""}});
    ScriptDialog({{DialogStep::Type, 1001, "NEW2"}, {DialogStep::Click, IDOK, ""}});
    // The host's own OK at the script's end confirms wrongly again, and its Cancel ends the dialog.
    ScriptDialog({{DialogStep::Type, 1001, "NEW3"}, {DialogStep::Click, IDOK, ""}});
    EXPECT_EQ(setup(), 0);
    const std::vector<HeadlessMessage> boxes = TakeHeadlessMessages();
    // One box for NEW1 against NEW2, and a second for NEW1 against NEW3 after the host's own OK.
    // The Cancel that follows is why setup gives 0, although the user ID has been written by then.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Bad Password");
    EXPECT_EQ(boxes[0].text, "Password does not confirm. Please re-enter your password.");
    // The type also carries the choice of buttons, so the mask leaves just the icon to compare.
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<unsigned>(MB_ICONEXCLAMATION));
    const std::vector<HeadlessDialog> dialogs = TakeHeadlessDialogs();
    ASSERT_FALSE(dialogs.empty());
    // After a mismatch the password field has the focus again, ready for a new entry.
    EXPECT_EQ(dialogs.back().focus, 1001);
    EXPECT_NE(settings().find("userid=JOE"), std::string::npos);
    EXPECT_NE(settings().find(kScrambledAbc), std::string::npos) << "the password stays as it was";
}

TEST_P(ServiceSetupTest, ASixteenCharacterPasswordComesBackWhole) {
    const std::string password = "ABCDEFGHIJKLMNOP";
    ScriptDialog({{DialogStep::Type, 1001, password}, {DialogStep::Click, IDOK, ""}});
    ScriptDialog({{DialogStep::Type, 1001, password}, {DialogStep::Click, IDOK, ""}});
    ASSERT_EQ(setup(), 1);
    // Drops the dialogs of the first round, so that the count below covers the second set-up
    // alone.
    TakeHeadlessDialogs();
    EXPECT_EQ(settings().find(password), std::string::npos) << "never stored in clear";
    // Runs without a script on what the first round stored: had a character been lost in
    // scrambling or in the file, the text shown would differ from the password.
    EXPECT_EQ(setup(), 1);
    const std::vector<HeadlessDialog> dialogs = TakeHeadlessDialogs();
    ASSERT_EQ(dialogs.size(), 1u) << "unchanged: no confirmation";
    EXPECT_EQ(shown(dialogs[0], 1001), password);
}

TEST_P(ServiceSetupTest, CancelWritesNothing) {
    ScriptDialog({{DialogStep::Type, 1000, "JOE"}, {DialogStep::Click, IDCANCEL, ""}});
    EXPECT_EQ(setup(), 0);
    // The test makes no settings file itself, so finding one here would mean that the cancelled
    // dialog had written it.
    EXPECT_FALSE(std::filesystem::exists(homeFile("sendar.ini")));
}

INSTANTIATE_TEST_SUITE_P(Drivers, ServiceSetupTest,
                         ::testing::Values(Driver{"vard32", "VARD32", "Dial/Data Setup"},
                                           Driver{"lumb32", "LUMB32", "IDC Setup"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
