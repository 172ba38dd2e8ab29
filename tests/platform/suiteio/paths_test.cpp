// Suite paths on a file system that keeps case: resolution of missing
// components without regard to case, new names as the caller wrote them, and
// directory searches in the order the suite's file system listed names.
#include "platform/suiteio/files.h"
#include "tests/support/testhome.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using lltest::writeFile;

class SuiteIoPaths : public lltest::SuiteHomeTest {
protected:
    void SetUp() override {
        // The folder comes first, since a file is written into it. The mixed spellings give the
        // tests names that differ from what they ask for only in case.
        mkdir(homeFile("DATA").c_str(), 0755);
        writeFile(homeFile("TOVrpts.ini"), "");
        writeFile(homeFile("DATA/IBM.dta"), "");
    }
};

TEST_F(SuiteIoPaths, MissingComponentsResolveIgnoringCase) {
    // A backslash separates like a slash. A last name that does not exist keeps the caller's
    // spelling under the folder found, and below a missing folder the rest stays as written.
    // Trailing and doubled slashes are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"TOVRpts.INI", "TOVrpts.ini"},
        {"data/ibm.DTA", "DATA/IBM.dta"},
        {"data\\ibm.dta", "DATA/IBM.dta"},
        {"DATA/IBM.dta", "DATA/IBM.dta"},
        {"data/NEW.dta", "DATA/NEW.dta"},
        {"Other/Sub/x.DTA", "Other/Sub/x.DTA"},
        {"data/", "DATA/"},
        {"Data//Ibm.Dta", "DATA//IBM.dta"},
    };
    for (const auto& [written, resolved] : cases) {
        SCOPED_TRACE(written);
        EXPECT_EQ(TOV_ResolvePath((home() + written).c_str()), home() + resolved);
    }
}

TEST_F(SuiteIoPaths, RelativePathsResolveFromTheCurrentDirectory) {
    lltest::InDirectory inHome(home());
    // The answer stays relative: no folder is put in front, and a leading ".\" only becomes "./".
    EXPECT_EQ(TOV_ResolvePath("tovrpts.INI"), "TOVrpts.ini");
    EXPECT_EQ(TOV_ResolvePath(".\\data\\ibm.dta"), "./DATA/IBM.dta");
    EXPECT_GT(TOV_Access("Data\\Ibm.Dta"), 0);
}

TEST_F(SuiteIoPaths, OfSeveralSpellingsTheExactOneElseTheFirstListedWins) {
    mkdir(homeFile("many").c_str(), 0755);
    for (const char* name : {"abc", "Abc", "ABC"}) writeFile(homeFile("many/") + name, name);
    // With no exact match for aBc, the names are taken in byte order, where capitals precede small
    // letters: ABC, Abc, abc. So ABC wins, whatever order the files were made in.
    const std::pair<const char*, const char*> cases[] = {
        {"many/abc", "many/abc"}, {"many/Abc", "many/Abc"}, {"many/aBc", "many/ABC"}, {"MANY/abC", "many/ABC"}};
    for (const auto& [written, resolved] : cases) {
        SCOPED_TRACE(written);
        EXPECT_EQ(TOV_ResolvePath((home() + written).c_str()), home() + resolved);
    }
}

TEST_F(SuiteIoPaths, NewFilesKeepTheCallersSpellingUnderAnExistingFolder) {
    int h = TOV_Open((home() + "data\\Fresh.DTA").c_str(), TOV_MODE_CREATE);
    ASSERT_GE(h, 1);
    TOV_Close(h);
    EXPECT_EQ(access(homeFile("DATA/Fresh.DTA").c_str(), F_OK), 0);
    // The file went into DATA; a new folder spelled "data" would have split the suite's files
    // between two places.
    EXPECT_NE(access(homeFile("data").c_str(), F_OK), 0);
}

// A folder's names are kept once searched: every later change, through the
// file services or behind their back, shows in the next lookup at once.
TEST_F(SuiteIoPaths, KeptNamesFollowEveryChangeOfTheFolder) {
    auto resolve = [&](const char* written) { return TOV_ResolvePath((home() + written).c_str()); };
    auto create = [&](const char* written) {
        const int h = TOV_Open((home() + written).c_str(), TOV_MODE_CREATE);
        EXPECT_GE(h, 1) << written;
        TOV_Close(h);
    };
    // This first lookup searches the folder, so the steps below run against names that may already
    // be kept.
    EXPECT_EQ(resolve("data/ibm.DTA"), homeFile("DATA/IBM.dta"));

    writeFile(homeFile("DATA/Plain.dta"), "");  // not through the file services
    EXPECT_EQ(resolve("data/PLAIN.dta"), homeFile("DATA/Plain.dta"));
    std::remove(homeFile("DATA/Plain.dta").c_str());
    // Once the file is gone its spelling must be forgotten too, and the name comes back as the
    // caller wrote it.
    EXPECT_EQ(resolve("data/PLAIN.dta"), homeFile("DATA/PLAIN.dta"));

    create("data/Made.DTA");
    // Creating under another case opens and empties Made.DTA, so no file spelled MADE.dta may
    // appear.
    create("data/MADE.dta");  // the same file, not a second one
    EXPECT_EQ(access(homeFile("DATA/MADE.dta").c_str(), F_OK), -1);
    EXPECT_EQ(lltest::readFile(homeFile("DATA/Made.DTA")), "");

    // A rename changes two entries: the new name must be found in any case, and the old one must
    // no longer resolve to Made.DTA.
    ASSERT_EQ(TOV_Rename((home() + "data/made.dta").c_str(), (home() + "data/Renamed.dta").c_str()), 0);
    EXPECT_EQ(resolve("data/RENAMED.DTA"), homeFile("DATA/Renamed.dta"));
    EXPECT_EQ(resolve("data/made.dta"), homeFile("DATA/made.dta"));
    ASSERT_GT(TOV_Delete((home() + "data/renamed.DTA").c_str()), 0);
    // The deleted file was spelled Renamed.dta. If that name were still kept, the new file would
    // get the old spelling instead of the one asked for.
    create("data/RENAMED.dta");
    EXPECT_EQ(access(homeFile("DATA/RENAMED.dta").c_str(), F_OK), 0);

    // A folder replaced by another of the same name.
    ASSERT_EQ(rename(homeFile("DATA").c_str(), homeFile("OLD").c_str()), 0);
    // The path is the same but the directory is another one, so names kept for the path alone
    // would be stale. IBM.dta now lies in OLD, and asking for ibm.DTA gives back the caller's
    // spelling.
    mkdir(homeFile("DATA").c_str(), 0755);
    writeFile(homeFile("DATA/Other.dta"), "");
    EXPECT_EQ(resolve("data/OTHER.dta"), homeFile("DATA/Other.dta"));
    EXPECT_EQ(resolve("data/ibm.DTA"), homeFile("DATA/ibm.DTA"));
}

// Searches run in a folder of their own: the home also holds the runtime folder.
class SuiteIoFind : public lltest::SuiteHomeTest {
protected:
    void SetUp() override { mkdir(dir().c_str(), 0755); }
    std::string dir() const { return homeFile("find/"); }
    // Runs a whole walk: the first call fills the state, each further call moves it on, and null
    // ends it. Every name is copied into the list before the next call.
    static std::vector<std::string> findAll(const std::string& pattern) {
        std::vector<std::string> names;
        alignas(8) unsigned char state[TOV_FIND_STATE_SIZE];
        for (const char* n = TOV_FindFirst(pattern.c_str(), state); n; n = TOV_FindNext(state)) names.emplace_back(n);
        return names;
    }
    void makeFiles(const std::vector<std::string>& names) {
        for (const auto& n : names) writeFile(dir() + n, "");
    }
};

using Names = std::vector<std::string>;

TEST_F(SuiteIoFind, ListsMatchesIgnoringCaseInTheSuitesOrder) {
    makeFiles({"b.txt", "A.TXT", "c.Txt", "_x.txt", "ab.txt", "same.txt", "Same.txt", "a.dat", "noext"});
    // Folder entries "." and ".." are listed too. As "*.*" and "NOEXT.*" show, a name without a
    // dot matches a pattern that has one, and an empty pattern finds nothing.
    const std::pair<const char*, Names> cases[] = {
        // Upper-cased order puts '_' after the letters; equal names go by bytes.
        {"*.TXT", {"A.TXT", "ab.txt", "b.txt", "c.Txt", "Same.txt", "same.txt", "_x.txt"}},
        {"?.txt", {"A.TXT", "b.txt", "c.Txt"}},
        {"a*", {"a.dat", "A.TXT", "ab.txt"}},
        {"*.*", {".", "..", "a.dat", "A.TXT", "ab.txt", "b.txt", "c.Txt", "noext", "Same.txt", "same.txt", "_x.txt"}},
        {"NOEXT.*", {"noext"}},
        {"s*e.t?t", {"Same.txt", "same.txt"}},
        {"*.lis", {}},
        {"", {}},
    };
    for (const auto& [pattern, expected] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(findAll(dir() + pattern), expected);
    }
}

TEST_F(SuiteIoFind, FindsUpperCaseListFilesFromALowerCasePattern) {
    mkdir((dir() + "Lists").c_str(), 0755);
    makeFiles({"Lists/TECH.LIS", "Lists/tech.ndx", "Lists/Banks.lis"});
    // Results are bare names without the folder, sorted without regard to case, so Banks.lis comes
    // before TECH.LIS; tech.ndx fails the pattern.
    EXPECT_EQ(findAll(dir() + "lists\\*.lis"), (Names{"Banks.lis", "TECH.LIS"}));
    lltest::InDirectory inHome(dir() + "Lists");
    EXPECT_EQ(findAll("*.lis"), (Names{"Banks.lis", "TECH.LIS"}));
    EXPECT_EQ(findAll(".\\*.LIS"), (Names{"Banks.lis", "TECH.LIS"}));
}

TEST_F(SuiteIoFind, MissingFolderOrUnknownStateGivesNull) {
    makeFiles({"one.txt", "two.txt"});
    unsigned char state[TOV_FIND_STATE_SIZE];
    EXPECT_EQ(TOV_FindFirst((dir() + "nowhere/*.*").c_str(), state), nullptr);
    // A failed first call must not leave a state that looks like a walk in progress.
    EXPECT_EQ(TOV_FindNext(state), nullptr);

    // Neither filler was set up by a search. Such bytes must be recognised as unknown, not
    // followed as if they described a walk.
    std::memset(state, 0, sizeof state);
    EXPECT_EQ(TOV_FindNext(state), nullptr);
    std::memset(state, 0x5A, sizeof state);
    EXPECT_EQ(TOV_FindNext(state), nullptr);

    // A finished walk stays finished.
    ASSERT_NE(TOV_FindFirst((dir() + "one.txt").c_str(), state), nullptr);
    // Only one name matches, so the walk ends here; asking again must give null rather than start
    // over.
    EXPECT_EQ(TOV_FindNext(state), nullptr);
    EXPECT_EQ(TOV_FindNext(state), nullptr);
}

TEST_F(SuiteIoFind, ReusedStateRestartsAndAbandonedWalksAreBounded) {
    makeFiles({"one.txt", "two.txt"});
    std::string pattern = dir() + "*.txt";
    unsigned char state[TOV_FIND_STATE_SIZE];
    ASSERT_STREQ(TOV_FindFirst(pattern.c_str(), state), "one.txt");
    // Starting again on the same buffer drops the first walk: the list begins anew at one.txt, and
    // two.txt then comes once, followed by null.
    ASSERT_STREQ(TOV_FindFirst(pattern.c_str(), state), "one.txt");
    EXPECT_STREQ(TOV_FindNext(state), "two.txt");
    EXPECT_EQ(TOV_FindNext(state), nullptr);

    // Walks left unfinished do not pile up: the oldest are dropped, their
    // states give null, and the newest still walk.
    std::vector<std::array<unsigned char, TOV_FIND_STATE_SIZE>> states(1000);
    // Each walk stops after the first of two names, so two.txt is still due in all of them. A null
    // from the oldest therefore means it was dropped, not that it had finished.
    for (auto& s : states) ASSERT_STREQ(TOV_FindFirst(pattern.c_str(), s.data()), "one.txt");
    EXPECT_EQ(TOV_FindNext(states.front().data()), nullptr);
    EXPECT_STREQ(TOV_FindNext(states.back().data()), "two.txt");
}

}  // namespace
