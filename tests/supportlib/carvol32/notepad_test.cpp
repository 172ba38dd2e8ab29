// The notes editor: the program named in the settings, else by $VISUAL or
// $EDITOR, started on the file as its one argument and asked to end by
// KillNotepad; a file name over 119 characters starts nothing.
#include "support/carvol32/appmanager.h"

#include "platform/profile/profile.h"
#include "tests/supportlib/carvol32/standins.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

class NotepadTest : public lltest::AppManagerTest {
protected:
    NotepadTest() : path_("PATH", standinsFirstOnPath().c_str()) {}

    static std::string standinsFirstOnPath() {
        const char* path = std::getenv("PATH");
        return std::string(LL_STANDIN_DIR) + ":" + (path ? path : "");
    }

    static void configure(const char* editor) {
        ASSERT_NE(WritePrivateProfileString("AppManager", "Editor", editor, "tov32.ini"), 0);
    }

private:
    lltest::ScopedEnv path_;
};

struct EditorCase {
    const char* label;
    const char* configured;  // tov32.ini [AppManager] Editor, or none
    const char* visual;
    const char* editor;
    bool starts;
};

class EditorChoiceTest : public NotepadTest, public ::testing::WithParamInterface<EditorCase> {};

TEST_P(EditorChoiceTest, StartsTheChosenEditorOnTheFile) {
    const EditorCase& c = GetParam();
    if (c.configured) configure(c.configured);
    lltest::ScopedEnv visual("VISUAL", c.visual), editor("EDITOR", c.editor);
    const std::string file = homeFile("IBM.txt");

    WinApp* record = StartNotepad(file.c_str());
    if (!c.starts) {
        EXPECT_EQ(record, nullptr);
        return;
    }
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->exeName, "carvoltwo");
    EXPECT_EQ(arguments(), standinPath("carvoltwo") + "\n" + file + "\n");
    EXPECT_EQ(started("carvoltwo"), std::vector<pid_t>{static_cast<pid_t>(record->processId)});
}

const std::string kStandinTwo = std::string(LL_STANDIN_DIR) + "/carvoltwo";

INSTANTIATE_TEST_SUITE_P(
    Sources, EditorChoiceTest,
    ::testing::Values(EditorCase{"SettingOnPath", "carvoltwo", "/nonexistent/visual", nullptr, true},
                      EditorCase{"SettingByPath", kStandinTwo.c_str(), nullptr, nullptr, true},
                      EditorCase{"Visual", nullptr, kStandinTwo.c_str(), "/nonexistent/editor", true},
                      EditorCase{"EditorWhenVisualEmpty", nullptr, "", "carvoltwo", true},
                      EditorCase{"MissingSettingWins", "/nonexistent/editor", kStandinTwo.c_str(), nullptr, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NotepadTest, KillNotepadEndsTheEditorOnce) {
    configure("carvoltwo");
    WinApp* record = StartNotepad("notes.txt");
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(arguments().empty());  // it has started
    // It answers on its control socket once its window is up, which on a
    // loaded machine may be a while after it wrote its arguments.
    for (int tries = 0; tries < 100 && !record->IsValid(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(record->IsValid());
    EXPECT_EQ(GetAppObject("carvolone.exe"), nullptr);  // a later lookup leaves the record alone
    EXPECT_TRUE(record->IsValid());

    EXPECT_EQ(KillNotepad(record), 1);
    EXPECT_TRUE(lltest::EndsSoon(static_cast<pid_t>(record->processId)));
    EXPECT_FALSE(record->IsValid());
    EXPECT_EQ(KillNotepad(record), 0);
    EXPECT_EQ(KillNotepad(nullptr), 0);
}

TEST_F(NotepadTest, RefusesAFileNameOver119Characters) {
    configure("carvoltwo");
    EXPECT_EQ(StartNotepad(std::string(120, 'n').c_str()), nullptr);
    EXPECT_EQ(StartNotepad(nullptr), nullptr);
    EXPECT_TRUE(started("carvoltwo").empty());

    const std::string longest(119, 'n');
    ASSERT_NE(StartNotepad(longest.c_str()), nullptr);
    EXPECT_EQ(arguments(), standinPath("carvoltwo") + "\n" + longest + "\n");
}

}  // namespace
