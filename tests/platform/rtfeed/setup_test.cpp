// The service's set-up through the dialog host: it is due while the feed's
// settings are missing; its form offers what is set, refuses what cannot be
// served (with a message, keeping the form up) and writes what it accepts;
// Cancel writes nothing.
#include "platform/profile/profile.h"
#include "platform/rtfeed/rtservice.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/testhome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Gives the text a control held when the dialog came up, before the scripted steps changed it. An
// id the dialog lacks gives a marker, so a missing control is not taken for an empty one.
std::string Shown(const HeadlessDialog& dialog, int id) {
    for (const HeadlessControl& c : dialog.shown)
        if (c.id == id) return c.text;
    return "(no control)";
}

class FeedSetup : public lltest::SuiteHomeTest {
protected:
    // Empties both records of whatever an earlier test in this process left, since the tests count
    // the entries.
    void SetUp() override {
        TakeHeadlessDialogs();
        TakeHeadlessMessages();
    }
    // The default "(none)" tells an absent key from one that is present but empty, a difference
    // the tests rely on.
    std::string Setting(const char* key) {
        char value[256];
        GetPrivateProfileString("Feed", key, "(none)", value, sizeof value, "flinto.ini");
        return value;
    }
};

TEST_F(FeedSetup, IsDueWhileTheSettingsAreMissing) {
    EXPECT_NE(RTServiceShouldRunSetup(), 0);
    lltest::writeFile(homeFile("flinto.ini"), "[Feed]\nSource=simulate\nSpeed=1\n");
    EXPECT_NE(RTServiceShouldRunSetup(), 0);  // no seed yet
    lltest::writeFile(homeFile("flinto.ini"), "[Feed]\nSource=simulate\nSpeed=fast\nSeed=4\n");
    EXPECT_NE(RTServiceShouldRunSetup(), 0);  // a speed that is no number counts as missing
    // Zero is a number, so this speed counts as set, and with the seed present nothing is missing.
    lltest::writeFile(homeFile("flinto.ini"), "[Feed]\nSource=simulate\nSpeed=0\nSeed=4\n");
    EXPECT_EQ(RTServiceShouldRunSetup(), 0);
}

TEST_F(FeedSetup, RefusesWhatCannotBeServedAndWritesWhatItAccepts) {
    lltest::writeFile(homeFile("morning.txt"), "flinto-replay 1\n");
    // One dialog runs through all ten steps. Its first three OK clicks are refused for an empty
    // server, a file that does not exist and an empty user; the fourth is accepted.
    ScriptDialog({{DialogStep::Type, IDC_RTSETUP_SERVER, ""},
                  {DialogStep::Type, IDC_RTSETUP_USER, "ann"},
                  {DialogStep::Click, IDOK, ""},
                  {DialogStep::Type, IDC_RTSETUP_SERVER, "missing.txt"},
                  {DialogStep::Click, IDOK, ""},
                  {DialogStep::Type, IDC_RTSETUP_SERVER, "morning.txt"},
                  {DialogStep::Type, IDC_RTSETUP_USER, ""},
                  {DialogStep::Click, IDOK, ""},
                  {DialogStep::Type, IDC_RTSETUP_USER, "ann"},
                  {DialogStep::Click, IDOK, ""}});
    EXPECT_EQ(RTServiceSetup(nullptr), 1);
    const std::vector<HeadlessMessage> shown = TakeHeadlessMessages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Error - Enter \"simulate\" or the name of a recorded session file.");
    EXPECT_EQ(shown[1].text, "Error - The recorded session file cannot be found.");
    EXPECT_EQ(shown[2].text, "Error - Enter a user name.");
    EXPECT_EQ(shown[0].caption, "Real-Time Service Setup");
    EXPECT_EQ(Setting("Source"), "replay");
    EXPECT_EQ(Setting("Replay"), "morning.txt");
    EXPECT_EQ(Setting("User"), "ann");
    // The script never touches speed or seed, so set-up itself has to supply them; without both it
    // would still be due.
    EXPECT_EQ(Setting("Speed"), "1");
    EXPECT_EQ(Setting("Seed"), "1");
    EXPECT_EQ(RTServiceShouldRunSetup(), 0);

    // The next set-up offers what is set.
    TakeHeadlessDialogs();
    // No OK click is scripted: a form whose script runs out is accepted, as the result of 1 shows.
    ScriptDialog({{DialogStep::Type, IDC_RTSETUP_SERVER, "simulate"}});
    EXPECT_EQ(RTServiceSetup(nullptr), 1);
    const std::vector<HeadlessDialog> dialogs = TakeHeadlessDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, "Real-Time Service Setup");
    EXPECT_EQ(Shown(dialogs[0], IDC_RTSETUP_SERVER), "morning.txt");
    EXPECT_EQ(Shown(dialogs[0], IDC_RTSETUP_USER), "ann");
    EXPECT_EQ(Setting("Source"), "simulate");
    // The key stays with an empty value; had it been removed, this would read "(none)".
    EXPECT_EQ(Setting("Replay"), "");
}

TEST_F(FeedSetup, CancelWritesNothing) {
    ScriptDialog({{DialogStep::Click, IDCANCEL, ""}});
    EXPECT_EQ(RTServiceSetup(nullptr), 0);
    // The default comes back, so the key was never written.
    EXPECT_EQ(Setting("Source"), "(none)");
    EXPECT_NE(RTServiceShouldRunSetup(), 0);
}

}  // namespace
