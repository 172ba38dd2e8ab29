// The DOS list converter over DOS files written from their layout: a root
// with "VOSK/VOSK.EXE" and "TOVPARMS.IDX", a "GRPLIST.DAT", tag lists and
// "TICLIST.DAT"; the lists made, the group files changed, the settings.
#include "tasks/dosconvert.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "platform/winmsg/dialogform.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include <set>

namespace {

using lltest::FakeHost;

// One group of the DOS list as a test writes it down; GroupList turns it into a record.
struct Group {
    std::string symbol;
    char kind;
    std::vector<std::string> members;
};

// The 512-byte records of "GRPLIST.DAT".
std::string GroupList(const std::vector<Group>& groups) {
    // Each record starts as zero bytes, so unused fields and member slots stay empty. The symbol
    // is at offset 0, the kind at 40, and the members follow from 90 in slots of 8 bytes, so the
    // fourth begins at 114. Nothing is checked here: a member of more than 8 characters runs into
    // the next slot, and 52 whole slots fit before the record ends.
    std::string bytes;
    for (const Group& g : groups) {
        std::string record(512, '\0');
        record.replace(0, g.symbol.size(), g.symbol);
        record[40] = g.kind;
        for (std::size_t i = 0; i < g.members.size(); ++i)
            record.replace(90 + 8 * i, g.members[i].size(), g.members[i]);
        bytes += record;
    }
    return bytes;
}

// Each test gets a suite database and a small DOS installation beside it. The group list is left
// out on purpose, because its content is what the tests vary: they write it themselves, mostly
// through Convert, and then read the resulting lists back with Links.
class DosConverter : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    DosConverter() {
        db.Equity({"eq/"}).Groups("grp/").Markets("mkt/").Master();
        dos = homeFile("dosroot/");
        // The parents come first, because mkdir makes one level at a time.
        for (const char* dir : {"dosroot", "dosroot/vosk", "dosroot/vosk/grp", "dosroot/vosk/tic"})
            mkdir(homeFile(dir).c_str(), 0755);
        lltest::writeFile(dos + "vosk/vosk.exe", "MZ");
        std::string parameters(512, '\0');
        // Both paths are exactly 12 characters long, so replacing 12 bytes keeps the record at 512
        // and the second offset valid. They name drive C, while the files lie below dosroot in
        // lower case, so the converter has to map them.
        parameters.replace(35, 12, "C:\\VOSK\\TIC\\");
        parameters.replace(95, 12, "C:\\VOSK\\GRP\\");
        lltest::writeFile(dos + "vosk/TOVPARMS.IDX", parameters);
        lltest::writeFile(dos + "vosk/tic/TICLIST.DAT", std::string(128, '\0'));
    }

    // Writes the group list and converts it, with tag lists only on request. The paths are handed
    // over as writable buffers, so they are local strings and not the fixture's own.
    int Convert(const std::vector<Group>& groups, bool tags = false) {
        lltest::writeFile(dos + "vosk/grp/GRPLIST.DAT", GroupList(groups));
        std::string g = dos + "vosk/grp/", t = dos + "vosk/tic/";
        return ConvertGroupListFromDosVOSK(nullptr, g.data(), 1, t.data(), 1, tags ? 1 : 0);
    }

    // Flattens a list into parent and child pairs, depth first from the stem: a child's own links
    // follow directly after the link to it. Siblings come in the order Children gives.
    static std::vector<std::pair<std::string, std::string>> Links(const char* stem) {
        UserList list(stem, 1, GetProjectPath());
        std::vector<std::pair<std::string, std::string>> links;
        std::set<std::string> seen;
        std::function<void(const std::string&)> walk = [&](const std::string& parent) {
            // A parent is expanded once only. A group that occurs again still gets its link, but
            // the walk does not repeat its members, and a cycle comes to an end.
            if (!seen.insert(parent).second) return;
            for (const NODEKEEPER& c : list.Children(parent.c_str())) {
                links.emplace_back(parent, c.symbol);
                walk(c.symbol);
            }
        };
        walk(stem);
        return links;
    }

    // Reads the class letter at offset 40 of the group's file; a file too short to hold it gives a
    // question mark, which matches no expected letter.
    std::string ClassLetter(const char* symbol) {
        const std::string bytes = lltest::readFile(homeFile(std::string("grp/") + symbol + ".idd"));
        return bytes.size() > 40 ? bytes.substr(40, 1) : "?";
    }

    std::string dos;
    FakeHost host;
};

TEST_F(DosConverter, TheInstallationIsFoundBelowItsRootWithoutRegardToCase) {
    std::string groups, tickers;
    lltest::writeFile(dos + "vosk/grp/GRPLIST.DAT", "");
    // The first root has no installation, so the search must go on to the second.
    ASSERT_TRUE(FindDosPaths({homeFile("nothing/"), dos}, groups, tickers));
    EXPECT_TRUE(lltest::readFile(TOV_ResolvePath((groups + "GRPLIST.DAT").c_str())).empty());
    EXPECT_EQ(TOV_ResolvePath(groups.c_str()), dos + "vosk/grp/");
    EXPECT_EQ(TOV_ResolvePath(tickers.c_str()), dos + "vosk/tic/");
    EXPECT_FALSE(FindDosPaths({homeFile("nothing/")}, groups, tickers));
}

// AAA and BBB contain each other, so neither is a root from which a list could be named.
TEST_F(DosConverter, GroupsThatAreAllMembersGiveNoList) {
    EXPECT_EQ(Convert({{"AAA", 'G', {"BBB"}}, {"BBB", 'G', {"AAA"}}}), 0);
    EXPECT_EQ(host.boxes, std::vector<std::string>{"Invalid DOS Group List"});
}

TEST_F(DosConverter, RootGroupsBecomeNamedListsWithTheirMembers) {
    // These groups already exist as sector tickers, so the test can see BAG removed and the class
    // letters of SUB and ALLU set.
    for (const char* g : {"SUB", "BAG", "ALLU"}) db.NewTicker(g, ctSector);
    ASSERT_EQ(Convert({{"$ABC", 'G', {"IBM"}},
                       {"XYZ", 'G', {"SUB", "CONXX", "../x"}},
                       {"SUB", 'A', {"BAG", "MSFT"}},
                       {"BAG", 'B', {"T1", "T2"}},
                       {"ZALL", 'U', {"ALLU"}},
                       {"ALLU", 'U', {"QQ"}}}),
              1);
    EXPECT_EQ(Links("PFTABC"), (std::vector<std::pair<std::string, std::string>>{{"PFTABC", "$ABC"}, {"$ABC", "IBM"}}));
    // CONXX arrives as CON, and the member with a path in it gets no link. BAG is gone, and its
    // members T1 and T2 hang directly below SUB.
    EXPECT_EQ(Links("LSTXYZ"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"LSTXYZ", "XYZ"}, {"XYZ", "CON"}, {"XYZ", "SUB"}, {"SUB", "MSFT"}, {"SUB", "T1"}, {"SUB", "T2"}}));
    EXPECT_EQ(Links("DOSSP500"), (std::vector<std::pair<std::string, std::string>>{
                                     {"DOSSP500", "ZALL"}, {"ZALL", "ALLU"}, {"ALLU", "QQ"}}));
    EXPECT_LT(TOV_Access(homeFile("grp/BAG.idd").c_str()), 0);  // dissolved into its parent
    EXPECT_EQ(ClassLetter("SUB"), "G");                         // kind "A"
    EXPECT_EQ(ClassLetter("ALLU"), "G");                        // kind "U"
    // The member with the path must not have led to a list file outside the project folder.
    EXPECT_LT(TOV_Access(homeFile("x.lis").c_str()), 0);
    char list[16];
    GetPrivateProfileString("Dorvan", "List", "", list, sizeof list, "tov32.ini");
    EXPECT_STREQ(list, "DOSSP500");
}

TEST_F(DosConverter, TagListsTakeTheFirstCharactersOfEachLine) {
    db.NewTicker("AAA", ctStock);
    // The last line has no line end and must still be read. LONGSYMBOLNAME is cut to its first 8
    // characters, LONGSYMB, and the rest must not turn up as a second symbol.
    lltest::writeFile(dos + "vosk/tic/WATCH.LST", "AAA\r\nLONGSYMBOLNAME\r\nBBB");
    std::string g = dos + "vosk/grp/", t = dos + "vosk/tic/";
    // No group list exists in this test, so group conversion is switched off and only the tags are
    // converted.
    ASSERT_EQ(ConvertGroupListFromDosVOSK(nullptr, g.data(), 0, t.data(), 0, 1), 1);
    EXPECT_EQ(Links("WATCH"),
              (std::vector<std::pair<std::string, std::string>>{
                  {"WATCH", "AAA"}, {"WATCH", "BBB"}, {"WATCH", "LONGSYMB"}}));  // one symbol of a long line
    UserList list("WATCH", 1, GetProjectPath());
    NODEKEEPER link{};
    ASSERT_TRUE(list.FindSymbol("BBB", link));
    EXPECT_EQ(link.active, 0);  // no such ticker
    ASSERT_TRUE(list.FindSymbol("AAA", link));
    EXPECT_EQ(link.active, 1);
}

TEST_F(DosConverter, TheDialogAsksWhatToConvertAndChecksThePaths) {
    lltest::writeFile(dos + "vosk/grp/GRPLIST.DAT", "");
    char groups[82], tickers[82];
    int convertGroups = 0, convertTags = 0;
    // Both boxes off: refused; Cancel ends it.
    ScriptDialog({{DialogStep::Click, 1004, ""}, {DialogStep::Click, 1005, ""}, {DialogStep::Click, IDOK, ""}});
    EXPECT_EQ(ConvertAllGroupsBelow({dos}, groups, tickers, &convertGroups, &convertTags), 0);
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.boxes[0], "No Task Chosen!");
    std::vector<HeadlessDialog> shown = TakeHeadlessDialogs();
    // One dialog is recorded for the whole script, so the refused OK left it open instead of
    // starting another.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Convert DOS Ravelin Group/Tag Lists to Windows Format");
    // Emptied so that the first box seen below belongs to the next run.
    host.boxes.clear();
    // A group path without its list is refused; the found paths pass.
    ScriptDialog({{DialogStep::Type, 1231, homeFile("nothing")}, {DialogStep::Click, IDOK, ""}});
    EXPECT_EQ(ConvertAllGroupsBelow({dos}, groups, tickers, &convertGroups, &convertTags), 0);
    EXPECT_EQ(host.boxes[0], "Group Data Path not found.");
    TakeHeadlessDialogs();
    // Only the tag box is cleared, so the dialog accepts the paths it found and reports groups on
    // and tags off.
    ScriptDialog({{DialogStep::Click, 1005, ""}, {DialogStep::Click, IDOK, ""}});
    ASSERT_EQ(ConvertAllGroupsBelow({dos}, groups, tickers, &convertGroups, &convertTags), 1);
    EXPECT_EQ(convertGroups, 1);
    EXPECT_EQ(convertTags, 0);
    EXPECT_EQ(TOV_ResolvePath(groups), dos + "vosk/grp/");
    TakeHeadlessDialogs();
}

}  // namespace
