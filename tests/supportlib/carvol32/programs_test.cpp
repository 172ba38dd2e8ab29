// Suite programs by name, against stand-ins: a program is started once with
// its argument text as one argument, found whatever the case or folder of
// the name, brought forward, and closed unless it shows a dialog; records
// handed out stay put and turn invalid when the program ends.
#include "support/carvol32/appmanager.h"

#include "support/carvol32/internal/procfs.h"
#include "tests/supportlib/carvol32/standins.h"

#include <sys/wait.h>

#include <cerrno>

namespace {

using lltest::AppManagerTest;

TEST_F(AppManagerTest, StartsAProgramOnceWithTheArgumentTextAsOneArgument) {
    // A shell would split, expand or unquote parts of this text. Arriving unchanged on a single
    // line shows that it was passed on as it stands.
    const std::string text = "two  words \"quoted\" 'and' $HOME;* -x";
    ASSERT_EQ(ExecApplication("carvolone.exe", text.c_str()), 1);
    const std::vector<pid_t> pids = started("carvolone");
    ASSERT_EQ(pids.size(), 1u);
    const std::string expected = standinPath("carvolone") + "\n" + text + "\n";
    EXPECT_EQ(arguments(), expected);

    // A second start also reports 1, but the process ids stay the same and "again" never reaches
    // the argument file.
    EXPECT_EQ(ExecApplication("carvolone.exe", "again"), 1);
    EXPECT_EQ(started("carvolone"), pids);
    EXPECT_EQ(arguments(), expected);
}

// One spelling of a program name; the label becomes the suffix of the test's name. Null and empty
// argument texts are both covered, and both must yield no argument at all.
struct NameCase {
    const char* label;
    const char* name;
    const char* args;
};

class ProgramNameTest : public AppManagerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProgramNameTest, StartsAndFindsTheProgram) {
    const NameCase& c = GetParam();
    ASSERT_EQ(ExecApplication(c.name, c.args), 1);
    ASSERT_EQ(started("carvolone").size(), 1u);
    EXPECT_EQ(arguments(), standinPath("carvolone") + "\n");  // no argument
    WinApp* record = GetAppObject(c.name);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->exeName, "carvolone");
    EXPECT_EQ(ExecApplication(c.name, c.args), 1);
    EXPECT_EQ(started("carvolone").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Names, ProgramNameTest,
                         ::testing::Values(NameCase{"Bare", "carvolone", nullptr},
                                           NameCase{"UpperCaseExe", "CARVOLONE.EXE", nullptr},
                                           NameCase{"WindowsFolder", "C:\\TOV\\CarvolOne.Exe", ""},
                                           NameCase{"OtherFolder", "/elsewhere/carvolone.exe", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AppManagerTest, RefusesACommandLineOver511Characters) {
    // "carvolone.exe " takes 14 characters of the 511.
    for (std::size_t length : {498u, 600u})
        EXPECT_EQ(ExecApplication("carvolone.exe", std::string(length, 'x').c_str()), 0) << length;
    // The bare name is 9 characters and a space, so 508 in all, yet it is refused: the limit
    // counts the name as if ".exe" were there, which makes 512 again.
    EXPECT_EQ(ExecApplication("carvolone", std::string(498, 'x').c_str()), 0);
    EXPECT_TRUE(started("carvolone").empty());

    // The longest text that fits: 14 + 497 = 511.
    const std::string longest(497, 'x');
    EXPECT_EQ(ExecApplication("CARVOLONE.EXE", longest.c_str()), 1);  // its extension counts once
    EXPECT_EQ(arguments(), standinPath("carvolone") + "\n" + longest + "\n");
}

TEST_F(AppManagerTest, AProgramNotRunningIsNeitherFoundNorActivatedNorClosed) {
    EXPECT_EQ(GetAppObject("carvolone.exe"), nullptr);
    EXPECT_EQ(ActivateApplication("carvolone.exe"), 0);
    EXPECT_EQ(KillApplication("carvolone.exe"), 0);
    EXPECT_EQ(ExecApplication("carvolnone.exe", nullptr), 0);  // no such program in the folder
    EXPECT_EQ(ExecApplication(nullptr, nullptr), 0);
    EXPECT_EQ(GetAppObject(nullptr), nullptr);

    ASSERT_EQ(ExecApplication("carvolone.exe", nullptr), 1);
    EXPECT_EQ(ActivateApplication("CarvolOne.exe"), 1);
    EXPECT_EQ(GetAppObject("carvoltwo.exe"), nullptr);
}

TEST_F(AppManagerTest, AProgramShowingADialogIsBroughtForwardNotClosed) {
    ASSERT_EQ(ExecApplication("carvoltwo.exe", "dialog"), 1);
    EXPECT_EQ(KillApplication("carvoltwo.exe"), 0);
    WinApp* record = GetAppObject("carvoltwo.exe");
    ASSERT_NE(record, nullptr);
    // The refused close has left the process running.
    EXPECT_TRUE(record->IsValid());
    EXPECT_EQ(ActivateApplication("carvoltwo.exe"), 1);
}

TEST_F(AppManagerTest, RecordsOutliveLaterLookupsAndTurnInvalidWhenTheProgramEnds) {
    ASSERT_EQ(ExecApplication("carvolone.exe", nullptr), 1);
    ASSERT_EQ(ExecApplication("carvoltwo.exe", nullptr), 1);
    WinApp* one = GetAppObject("carvolone.exe");
    ASSERT_NE(one, nullptr);
    const pid_t pid = started("carvolone").at(0);
    WinApp* two = GetAppObject("carvoltwo.exe");
    WinApp* again = GetAppObject("carvolone.exe");
    ASSERT_NE(two, nullptr);
    ASSERT_NE(again, nullptr);
    // Each lookup hands out a record of its own, so a pointer kept by a caller is not refilled by
    // a later one.
    EXPECT_NE(again, one);
    EXPECT_EQ(one->processId, static_cast<std::uint32_t>(pid));
    // The field named threadId holds the start time of the process. Together with the process id
    // it identifies one particular run, as a process id alone can be used again.
    EXPECT_EQ(one->threadId, ll::ProcessStartTime(pid));
    EXPECT_STREQ(one->exeName, "carvolone");
    EXPECT_NE(two->processId, one->processId);
    EXPECT_TRUE(one->IsValid());

    WinApp reused = *two;  // a later process under the same pid started at another time
    reused.threadId += 1;
    EXPECT_FALSE(reused.IsValid());

    EXPECT_EQ(KillApplication("carvolone.exe"), 1);
    // The process may take a moment to end after the close call returns, so the test waits for it
    // before checking that the record is invalid.
    EXPECT_TRUE(lltest::EndsSoon(pid));
    EXPECT_FALSE(one->IsValid());
    EXPECT_EQ(GetAppObject("carvolone.exe"), nullptr);
    // Closing one program must leave the record of the other valid.
    EXPECT_TRUE(two->IsValid());
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // started programs are no children to reap
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
