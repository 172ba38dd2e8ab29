// Writing profile strings: the exact bytes a write leaves, line by line, in
// files with mixed line ends, and where a bare name puts its file.
#include "platform/profile/profile.h"
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using lltest::readFile;
using lltest::writeFile;

// The base class gives each test its home() directory. That directory already holds an entry named
// "run" before a test writes anything, so the expected name sets below list it beside the profile
// files.
class ProfileWrite : public lltest::SuiteHomeTest {
protected:
    // The names in the suite home, to see that no scratch file is left behind.
    std::set<std::string> homeNames() const {
        // A set compares by content, so the order in which the directory is listed does not
        // matter. The listing stays at the top level and does not go into "run".
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

// One write and the whole file text on both sides of it. A null value deletes the key and a null
// key deletes the section; section is null in no case, since the trace message builds a string
// from it.
struct EditCase {
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// The first line ends with LF alone, section B with CR LF.
#define BASE "; top comment\n[A]\nx=1\n\n; note in A\n[B]\r\ny = 2\r\n"

TEST_F(ProfileWrite, EditsTouchOnlyTheirOwnLines) {
    // The expected texts fix where a line goes and how it ends. NEW lands after the last key of
    // [A], before the blank line and the note. A replaced line keeps its own end, so y=3 stays CR
    // LF, but the appended [C] ends in LF although the line before it ends in CR LF. An empty file
    // gets CR LF. Deleting a section takes its notes with it, and every section of that name in
    // any case; deleting a key likewise takes both k and K.
    const EditCase cases[] = {
        {BASE, "A", "x", "9", "; top comment\n[A]\nx=9\n\n; note in A\n[B]\r\ny = 2\r\n"},
        {BASE, "a", "NEW", "v", "; top comment\n[A]\nx=1\nNEW=v\n\n; note in A\n[B]\r\ny = 2\r\n"},
        {BASE, "b", "Y", "3", "; top comment\n[A]\nx=1\n\n; note in A\n[B]\r\ny=3\r\n"},
        {BASE, "C", "k", "v", BASE "[C]\nk=v\n"},
        {BASE, "A", "x", nullptr, "; top comment\n[A]\n\n; note in A\n[B]\r\ny = 2\r\n"},
        {BASE, "a", nullptr, nullptr, "; top comment\n[B]\r\ny = 2\r\n"},
        {BASE, "A", "absent", nullptr, BASE},
        {BASE, "Absent", nullptr, nullptr, BASE},
        {"[A]\r\nx=1", "A", "y", "v", "[A]\r\nx=1\r\ny=v\r\n"},  // last line without its end
        {"[A]\r\nx=1", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"[E]\n; c\n", "e", "k", "v", "[E]\nk=v\n; c\n"},  // section without keys
        {"[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n", "A", nullptr, nullptr, "[B]\nk=2\n"},
        {"[A]\nk=1\nK=2\nj=3\n", "A", "k", nullptr, "[A]\nj=3\n"},
        {"", "S", "k", " padded ", "[S]\r\nk= padded \r\n"},
        {BASE, " A ", " x ", "9", "; top comment\n[A]\nx=9\n\n; note in A\n[B]\r\ny = 2\r\n"},
        {"", " S ", " k ", "v", "[S]\r\nk=v\r\n"},
    };
    for (const EditCase& c : cases) {
        // The null key of a section delete is replaced by a text here, because appending a null
        // pointer to a std::string is undefined.
        SCOPED_TRACE(std::string(c.before) + " / " + c.section + "/" + (c.key ? c.key : "(null)"));
        // Every case rewrites the same file first, so no case depends on the one before it.
        writeFile(homeFile("edit.ini"), c.before);
        // Non-zero means success, also for the cases that delete a key or section the file does
        // not have.
        EXPECT_NE(WritePrivateProfileString(c.section, c.key, c.value, "edit.ini"), 0);
        EXPECT_EQ(readFile(homeFile("edit.ini")), c.after);
        // Comparing the full set of names makes a leftover scratch file of any name fail the case.
        EXPECT_EQ(homeNames(), (std::set<std::string>{"edit.ini", "run"}));
    }
}

// A batch leaves the bytes its writes leave one after another, or, when one
// of them would be refused, the file as it was.
TEST_F(ProfileWrite, ABatchWritesWhatItsWritesInTurnWouldOrNothing) {
    // Later entries build on earlier ones: "c" must find the section "C" that the same batch has
    // just added, x must be there again after its delete, and deleting Absent must not stop the
    // next entry from creating it.
    const std::vector<ProfileEntry> batches[] = {
        {{"A", "x", "9"}, {"a", "NEW", "v"}, {"C", "k", "v"}, {"c", "j", "w"}, {"B", nullptr, nullptr}},
        {{"A", "x", nullptr}, {"A", "x", "back"}, {"B", "y", "3"}},
        {{"Absent", nullptr, nullptr}, {"Absent", "k", "v"}},
        {{"A", "x", "9"}, {"A", "k\r\n[B]", "v"}},  // refused as a whole
        {{"A", "x", "9"}, {nullptr, "k", "v"}},
    };
    for (const std::vector<ProfileEntry>& batch : batches) {
        SCOPED_TRACE(batch.size());
        writeFile(homeFile("one.ini"), BASE);
        // The single writes carry on after a refusal, so one.ini can hold the accepted part of a
        // refused batch: in the fourth batch x=9 is written and the second entry is not. That is
        // why a refused batch is compared with BASE below and not with one.ini.
        bool refused = false;
        for (const ProfileEntry& e : batch)
            refused |= WritePrivateProfileString(e.section, e.key, e.value, "one.ini") == 0;
        writeFile(homeFile("batch.ini"), BASE);
        // The batch must succeed exactly when none of its entries was refused on its own.
        EXPECT_EQ(WritePrivateProfileStrings(batch.data(), static_cast<unsigned>(batch.size()), "batch.ini") != 0,
                  !refused);
        EXPECT_EQ(readFile(homeFile("batch.ini")), refused ? std::string(BASE) : readFile(homeFile("one.ini")));
    }
    // The delete comes first and has no file to work on. It must neither fail the batch nor leave
    // an [A] header, and both later entries must share one [Paths] section.
    const ProfileEntry fresh[] = {{"A", "k", nullptr}, {"Paths", "EquityPath", "./"}, {"Paths", "NewsPath", "./"}};
    ASSERT_NE(WritePrivateProfileStrings(fresh, 3, "fresh.ini"), 0);
    EXPECT_EQ(readFile(homeFile("fresh.ini")), "[Paths]\r\nEquityPath=./\r\nNewsPath=./\r\n");
    // A batch of deletes has nothing to store, so it succeeds without creating the file.
    const ProfileEntry deletes[] = {{"A", "k", nullptr}, {"B", nullptr, nullptr}};
    EXPECT_NE(WritePrivateProfileStrings(deletes, 2, "none.ini"), 0);
    EXPECT_FALSE(std::filesystem::exists(homeFile("none.ini")));
}

TEST_F(ProfileWrite, NewFileIsWrittenWithCrLfAndReadsBack) {
    ASSERT_NE(WritePrivateProfileString("Paths", "EquityPath", "./", "tov32.ini"), 0);
    // The quotes are part of the stored bytes and are taken off on reading: the file holds "./" in
    // quotes, while the read below returns the two characters alone.
    ASSERT_NE(WritePrivateProfileString("Paths", "MarketPath", "\"./\"", "tov32.ini"), 0);
    EXPECT_EQ(readFile(homeFile("tov32.ini")), "[Paths]\r\nEquityPath=./\r\nMarketPath=\"./\"\r\n");
    char out[16];
    // Section and key are asked for in another case than they were written in, and must still
    // match.
    GetPrivateProfileString("PATHS", "marketpath", "", out, sizeof out, "tov32.ini");
    EXPECT_STREQ(out, "./");
}

TEST_F(ProfileWrite, DeletingFromNoFileSucceedsAndCreatesNothing) {
    EXPECT_NE(WritePrivateProfileString("A", "k", nullptr, "none.ini"), 0);
    EXPECT_NE(WritePrivateProfileString("A", nullptr, nullptr, "none.ini"), 0);
    // A null section names nothing to write to, so this is refused, unlike the two deletes above,
    // and creates no file either.
    EXPECT_EQ(WritePrivateProfileString(nullptr, "k", "v", "none.ini"), 0);
    EXPECT_EQ(homeNames(), std::set<std::string>{"run"});
}

TEST_F(ProfileWrite, ExistingFileKeepsItsNameAndMode) {
    writeFile(homeFile("TOVRpts.INI"), "[R]\nk=1\n");
    // New text reaches the file by a rename of a scratch file, so the mode has to be carried over
    // to the scratch file; without that the file would take on whatever mode the scratch file was
    // created with.
    chmod(homeFile("TOVRpts.INI").c_str(), 0640);
    ASSERT_NE(WritePrivateProfileString("R", "k", "2", "tovrpts.ini"), 0);
    // A full path is matched without regard to case just as a bare name is. Both writes must land
    // in TOVRpts.INI, or a second file would show up in the names below.
    ASSERT_NE(WritePrivateProfileString("R", "j", "3", (home() + "TOVRPTS.ini").c_str()), 0);
    EXPECT_EQ(homeNames(), (std::set<std::string>{"TOVRpts.INI", "run"}));
    EXPECT_EQ(readFile(homeFile("TOVRpts.INI")), "[R]\nk=2\nj=3\n");
    struct stat st;
    ASSERT_EQ(stat(homeFile("TOVRpts.INI").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions to
    // compare.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProfileWrite, WinIniFormsUseWinIniOfTheSuiteHome) {
    ASSERT_NE(WriteProfileString("intl", "sDate", "-"), 0);
    EXPECT_EQ(readFile(homeFile("win.ini")), "[intl]\r\nsDate=-\r\n");
    // Removing the one section takes its header along with its key, so no text is left in the
    // file.
    ASSERT_NE(WriteProfileString("intl", nullptr, nullptr), 0);
    EXPECT_EQ(readFile(homeFile("win.ini")), "");
}

TEST_F(ProfileWrite, LineBreaksInNamesOrValuesAreRefused) {
    const char kBefore[] = "[PATHS]\r\nEquityPath=./\r\n";
    writeFile(homeFile("tov32.ini"), kBefore);
    // Written as it stands, this value would end its line early and add a second key, netadmin, to
    // [PATHS].
    EXPECT_EQ(WritePrivateProfileString("PATHS", "EquityPath", "./\r\nnetadmin=1", "tov32.ini"), 0);
    // The same holds for names: this key would open a section [X], and the section name below
    // would close its own header and start another [PATHS].
    EXPECT_EQ(WritePrivateProfileString("PATHS", "k\n[X]", "v", "tov32.ini"), 0);
    EXPECT_EQ(WritePrivateProfileString("A]\r\n[PATHS", "k", "v", "tov32.ini"), 0);
    // One comparison after all three attempts is enough, since each of them has to leave the file
    // alone.
    EXPECT_EQ(readFile(homeFile("tov32.ini")), kBefore);
}

TEST_F(ProfileWrite, WriteIntoMissingDirectoryFails) {
    // Missing directories are not created on the way; the write reports failure instead.
    EXPECT_EQ(WritePrivateProfileString("A", "k", "v", (home() + "no/such/dir/x.ini").c_str()), 0);
}

// A writer killed just before its new text takes the file's place leaves its
// scratch file; the first write of the next process sweeps it.
TEST_F(ProfileWrite, AScratchFileOfAWriterThatDiedIsSweptByTheNextProcess) {
    writeFile(homeFile("tov32.ini"), "[A]\r\nk=1\r\n");
    // The result of the write is dropped here, so the proof that it worked is the file's bytes,
    // checked at the end.
    auto write = [] { WritePrivateProfileString("A", "k", "2", "tov32.ini"); };
    // Dying at the first rename means the new text is complete in the scratch file but has not
    // replaced the old one, so the profile must still read k=1.
    ASSERT_TRUE(lltest::RunKilledAt(lltest::KillCall::Rename, 1, write).killed);
    EXPECT_EQ(readFile(homeFile("tov32.ini")), "[A]\r\nk=1\r\n");
    // Three names are the profile, "run" and the scratch file left behind. Its own name is not
    // fixed here, just that it exists.
    EXPECT_EQ(homeNames().size(), 3u);
    // The write does not reach a thousandth rename, so this run goes to its end and exits with 0.
    // It has to both sweep the old scratch file and complete its own write.
    EXPECT_EQ(lltest::RunKilledAt(lltest::KillCall::Rename, 1000, write).exitStatus, 0);
    EXPECT_EQ(homeNames(), (std::set<std::string>{"tov32.ini", "run"}));
    EXPECT_EQ(readFile(homeFile("tov32.ini")), "[A]\r\nk=2\r\n");
}

}  // namespace
