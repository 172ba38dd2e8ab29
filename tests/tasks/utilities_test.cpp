// The library's utilities on real files and processes: the token taker, the
// name check with its error boxes, month steps on business days, the
// one-file copy and the process starter.
#include "tasks/utilities.h"
#include "market/datetext.h"
#include "platform/suiteio/files.h"
#include "tasks/dlgutil.h"
#include "tasks/internal/wholefile.h"
#include "tasks/taskstruct.h"
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using lltest::FakeHost;

// A success cuts the token and its separator out of the caller's buffer, so repeated calls walk
// the list: ";;AB;CD" gives "AB" and leaves "CD". A result of 0 leaves the list untouched, even
// the lone ";", so a caller's loop must stop on 0 rather than wait for an empty list.
TEST(TaskUtilGetToken, TakesOneTokenOffTheFront) {
    struct Case {
        const char* list;
        int result;
        const char* token;
        const char* rest;
    } cases[] = {
        {";;AB;CD", 1, "AB", "CD"},
        {"CD", 1, "CD", ""},
        {"ABCDEFGHI;X", 0, "", "ABCDEFGHI;X"},  // 9 characters: refused, list kept
        {"ABCDEFGH;X", 1, "ABCDEFGH", "X"},
        {"", 0, "", ""},
        {";", 0, "", ";"},
        {"A B;C", 1, "A B", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The limit of 8 passed below does not count the terminating zero, so token needs at least
        // 9 bytes.
        char list[32], token[10];
        std::strcpy(list, c.list);
        EXPECT_EQ(GetToken(token, list, 8), c.result);
        // On a refusal only the list is checked; the token's content is not part of what the test
        // pins down.
        if (c.result) {
            EXPECT_STREQ(token, c.token);
        }
        EXPECT_STREQ(list, c.rest);
    }
}

TEST(TaskUtilClasses, FilterBitsGroupsAndDepth) {
    // Indexed by the ClassType value: slot 3 is TASK_GROUP, slot 4 TASK_SECTOR. The values 0 and
    // 11 have no filter bit, so they map to 0, as does the out-of-range -1 below.
    const uint32_t bits[] = {0,           TASK_STOCK,      TASK_WARRANT,    TASK_GROUP,
                             TASK_SECTOR, TASK_INDEX,      TASK_MUTUALFUND, TASK_FUTURES,
                             TASK_MARKET, TASK_MFUNDGROUP, TASK_PORTFGROUP, 0};
    for (int type = 0; type <= 11; ++type) EXPECT_EQ(ClassFilterBit(type), bits[type]) << type;
    EXPECT_EQ(ClassFilterBit(-1), 0u);
    // 3, 4, 9 and 10 are the slots of TASK_GROUP, TASK_SECTOR, TASK_MFUNDGROUP and TASK_PORTFGROUP
    // in the table above. Renumbering ClassType breaks both loops.
    for (int type = 0; type <= 11; ++type)
        EXPECT_EQ(IsAGroupClass(static_cast<ClassType>(type)), type == 3 || type == 4 || type == 9 || type == 10);
    // The deepest class in the filter decides: TASK_MARKET alone needs 4, so adding TASK_GROUP,
    // which needs 3, still gives 4. An empty filter gives the smallest level, 2.
    struct Case {
        uint32_t filter;
        int level;
    } cases[] = {{0, 2},
                 {TASK_SECTOR, 2},
                 {TASK_GROUP, 3},
                 {TASK_PORTFGROUP, 3},
                 {TASK_MFUNDGROUP | TASK_SECTOR, 3},
                 {TASK_WARRANT, 4},
                 {TASK_MARKET | TASK_GROUP, 4},
                 {TASK_FUTURES, 4}};
    for (const Case& c : cases) {
        TicTaskStruct task;
        // Must come before the filter is set, because initialising puts classFilter back to 0.
        InitialzeTaskStructure(&task);
        task.classFilter = c.filter;
        EXPECT_EQ(DetermineMaxLevel(&task), c.level) << c.filter;
    }
}

TEST(TaskUtilStruct, InitialiseSetsTheDefaults) {
    // Each field starts with something other than its default, so one that the initialiser forgets
    // shows up as a failure.
    TicTaskStruct task{7, "old", "A;B", "L", 5, 2, 2, 0};
    InitialzeTaskStructure(&task);
    EXPECT_EQ(task.mode, -1);
    EXPECT_STREQ(task.name, "");
    EXPECT_EQ(task.symbols, "");
    EXPECT_EQ(task.lists, "");
    EXPECT_EQ(task.classFilter, 0u);
    EXPECT_EQ(task.tickerOpenMode, 1);
    EXPECT_EQ(task.listOpenMode, 1);
    EXPECT_EQ(task.activeOnly, 1);
}

TEST(TaskUtilCheckForSpaces, ShowsWhyANameIsRefused) {
    struct Case {
        const char* text;
        // kind picks both the noun in the message and the rules: 0 is a user list, 1 a ticker
        // symbol, 2 a pattern name. An underscore is refused for a list, while the symbol "BRK_B"
        // passes.
        int maxLength, kind, result;
        // The buffer is edited in place. Spaces around the names of a symbol list are trimmed, so
        // " IBM ; MSFT " passes as "IBM;MSFT", and a 9-character symbol under a limit of 8 is
        // dropped, leaving "" with result 1 and no box. Refused names keep their text.
        const char* after;
        std::vector<std::string> boxes;
    } cases[] = {
        {"My List", 20, 0, 0, "My List", {"A User List must not contain a space!"}},
        {"My_List", 20, 0, 0, "My_List", {"A User List must not contain a underscore character!"}},
        {"My List_2",
         20,
         0,
         0,
         "My List_2",
         {"A User List must not contain a space!", "A User List must not contain a underscore character!"}},
        {"BRK_B", 8, 1, 1, "BRK_B", {}},
        {"IB M", 8, 1, 0, "IB M", {"A Ticker symbol must not contain a space!"}},
        {"head shoulders", 20, 2, 0, "head shoulders", {"A Pattern Name must not contain a space!"}},
        {"ABCDEFGHI", 8, 1, 1, "", {}},
        {" IBM ; MSFT ", 8, 1, 1, "IBM;MSFT", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[64];
        std::strcpy(buffer, c.text);
        // Drops messages left by earlier cases or tests, so that the boxes collected below belong
        // to this call alone.
        TakeHeadlessMessages();
        EXPECT_EQ(CheckForSpaces(buffer, c.maxLength, c.kind), c.result);
        EXPECT_STREQ(buffer, c.after);
        std::vector<std::string> shown;
        for (const HeadlessMessage& m : TakeHeadlessMessages()) {
            EXPECT_EQ(m.caption, "Error");
            shown.push_back(m.text);
        }
        // Compares number and order too: "My List_2" breaks two rules and must show the space
        // message first, then the underscore one.
        EXPECT_EQ(shown, c.boxes);
    }
}

// Gives the month tests a home with its own market directory, so that the holiday set up there
// affects no real calendar.
class TaskUtilMonths : public lltest::SuiteHomeTest {
protected:
    TaskUtilMonths() { db.Equity({"eq/"}).Groups("grp/").Markets("mkt/"); }

    // Members are initialised before the constructor body runs, which is why the body can already
    // use db.
    lltest::TestDb db{home()};
};

TEST_F(TaskUtilMonths, StepsWholeMonthsOnTheSameDay) {
    auto bday = [](int d, int m, int y) { return ctbday(static_cast<short>(dmy_to_j(d, m, y))); };
    // 15 December 2023 made a holiday: the step lands on Monday 18 December.
    db.Holidays(2023, {{15, 12, "Test day"}});
    // A positive count steps back and a negative one forward. Days past a month's end carry over:
    // 31 May 2024 less 3 months is 31 February, and with 29 days in that month this becomes 2
    // March. Expected dates pass through the same bday conversion, so weekend dates compare as
    // business days.
    struct Case {
        const char* what;
        short from;
        int months;
        short expected;
    } cases[] = {
        {"0 months", bday(15, 1, 2024), 0, bday(15, 1, 2024)},
        {"back over a year end onto a holiday", bday(15, 1, 2024), 1, bday(18, 12, 2023)},
        {"forward", bday(15, 1, 2024), -1, bday(15, 2, 2024)},
        {"13 back", bday(15, 1, 2024), 13, bday(15, 12, 2022)},
        {"12 forward", bday(15, 3, 2024), -12, bday(14, 3, 2025)},  // 15 March 2025 is a Saturday
        {"a day the month lacks runs on", bday(31, 5, 2024), 3, bday(2, 3, 2024)},
        {"24 back", bday(10, 6, 2024), 24, bday(10, 6, 2022)},
    };
    for (const Case& c : cases) EXPECT_EQ(DateNMonthsBack(c.from, c.months), c.expected) << c.what;
}

// Source and target are separate directories under the test's home, so a stray or leftover file in
// the target can be seen by listing it.
class TaskUtilCopy : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    TaskUtilCopy() {
        db.Equity({"eq/"}).Groups("grp/").Markets("mkt/");
        mkdir(homeFile("from").c_str(), 0755);
        mkdir(homeFile("to").c_str(), 0755);
        from = homeFile("from/");
        to = homeFile("to/");
    }
    // Names in the target directory.
    std::vector<std::string> TargetNames() const {
        std::vector<std::string> names;
        // A directory that cannot be opened gives an empty list, the same answer as an empty
        // directory.
        if (DIR* d = opendir(to.c_str())) {
            while (const dirent* e = readdir(d))
                if (e->d_name[0] != '.') names.emplace_back(e->d_name);
            closedir(d);
        }
        // readdir promises no order, so the names are sorted to compare with fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Both end in a slash; file names are appended to them directly.
    std::string from, to;
};

// 1,300 bytes: two whole blocks and a part.
std::string Pattern() {
    std::string bytes;
    // The values run through all 256 bytes, zero included (i = 73 gives 512, which is 0 as a
    // byte), so a copy that treated the data as text would stop short.
    for (int i = 0; i < 1300; ++i) bytes += static_cast<char>(i * 7 + 1);
    return bytes;
}

TEST_F(TaskUtilCopy, CopiesWholeFilesUnderEitherExtensionSpelling) {
    lltest::writeFile(from + "tech.lis", Pattern());
    struct Case {
        const char* extension;
        const char* newName;
        const char* target;
    } cases[] = {{"lis", "", "tech.lis"}, {".lis", "", "tech.lis"}, {"lis", "tech2", "tech2.lis"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " " + c.newName);
        // Stale content goes in before each case. Without it the second case would find the first
        // one's result and pass even if nothing were copied.
        lltest::writeFile(to + c.target, "old");
        EXPECT_EQ(CopyFiles(from.c_str(), to.c_str(), "tech", c.extension, nullptr, c.newName), 1);
        EXPECT_EQ(lltest::readFile(to + c.target), Pattern());
    }
    EXPECT_EQ(TargetNames(), (std::vector<std::string>{"tech.lis", "tech2.lis"}));  // no scratch file left
}

TEST_F(TaskUtilCopy, AFailedCopyLeavesTheTargetAsItWas) {
    lltest::writeFile(to + "tech.lis", "old");
    lltest::writeFile(from + "tech.lis", Pattern());
    // Each refusal has its own cause. "none" is aimed at the existing tech.lis, so touching the
    // target before finding the source would show. "../from/tech" names a file that does exist, so
    // it is the path in the name that is refused, not a missing source.
    struct Case {
        const char* what;
        const char* toDirectory;
        const char* name;
        const char* newName;
    } cases[] = {
        {"missing source", nullptr, "none", "tech"},
        {"missing target directory", "nodir/", "tech", ""},
        {"name reaching another directory", nullptr, "../from/tech", "tech"},
        {"new name reaching another directory", nullptr, "tech", "../tech"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null toDirectory means the usual target. For "nodir/", which is never made, the checks
        // below still look at the usual target.
        const std::string target = c.toDirectory ? homeFile(c.toDirectory) : to;
        EXPECT_EQ(CopyFiles(from.c_str(), target.c_str(), c.name, "lis", nullptr, c.newName), 0);
        EXPECT_EQ(lltest::readFile(to + "tech.lis"), "old");
        EXPECT_EQ(TargetNames(), std::vector<std::string>{"tech.lis"});
    }
    EXPECT_EQ(lltest::readFile(from + "tech.lis"), Pattern());
}

TEST_F(TaskUtilCopy, ACancelledCopyIsCompleteButReportsFailure) {
    lltest::writeFile(from + "big.dta", Pattern());
    // Declared before the dialog so that the dialog is made under this host and destroyed before
    // it.
    FakeHost host;
    ModelessDlgUtil progress(nullptr);
    // Counted from the polls already made, so any poll during the dialog's creation does not shift
    // the moment of the cancel.
    host.cancelAtPoll = host.polls + 1;  // during the first block
    // A result of 0 therefore does not prove that no file was written: after a cancel the target
    // holds all the bytes.
    EXPECT_EQ(CopyFiles(from.c_str(), to.c_str(), "big", "dta", &progress, ""), 0);
    EXPECT_EQ(lltest::readFile(to + "big.dta"), Pattern());
    EXPECT_EQ(host.last->lines[1], "");  // the name line is cleared again
    // The dialog is used again, and its cancel has to be cleared before the next copy can report
    // success.
    progress.ResetCancel();
    EXPECT_EQ(CopyFiles(from.c_str(), to.c_str(), "big", "dta", &progress, "copy"), 1);
}

// A copy killed at any write leaves the target as it was and no name behind
// but a scratch file that the next scratch file made there sweeps away.
TEST_F(TaskUtilCopy, ACrashedCopyLeavesNothingTheSweepKeeps) {
    lltest::writeFile(from + "tech.lis", Pattern());
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "new");
        // Run again before every kill, so that each one starts from the same target: absent, or
        // holding "old".
        const auto setUp = [&] {
            std::remove((to + "tech.lis").c_str());
            if (replacing) lltest::writeFile(to + "tech.lis", "old");
        };
        const auto work = [&] { CopyFiles(from.c_str(), to.c_str(), "tech", "lis", nullptr, ""); };
        setUp();
        const int writes = lltest::CountCalls(lltest::KillCall::Write, work);
        // With no writes counted the loop below would be empty and the test would pass without
        // killing anything.
        ASSERT_GT(writes, 0);
        for (int n = 1; n <= writes; ++n) {
            setUp();
            ASSERT_TRUE(lltest::RunKilledAt(lltest::KillCall::Write, n, work).killed) << n;
            const std::vector<std::string> left = TargetNames();
            // A replacing copy may leave a scratch file beside the old target. A copy to a new
            // name must leave the directory empty, without even a scratch file.
            if (replacing) {
                EXPECT_EQ(lltest::readFile(to + "tech.lis"), "old") << n;
                // setUp removes only tech.lis, so scratch files of earlier kills may still be
                // here; names are judged by their form, not counted.
                for (const std::string& name : left) {
                    const bool scratch = name.starts_with("~tov") && name.ends_with(".tmp");
                    EXPECT_TRUE(name == "tech.lis" || scratch) << name;
                }
            } else {
                EXPECT_EQ(left, std::vector<std::string>{}) << n;
            }
        }
        // This process has made no scratch file in the folder yet: its first sweeps.
        EXPECT_EQ(CopyFiles(from.c_str(), to.c_str(), "tech", "lis", nullptr, ""), 1);
        EXPECT_EQ(TargetNames(), std::vector<std::string>{"tech.lis"});
        EXPECT_EQ(lltest::readFile(to + "tech.lis"), Pattern());
    }
}

// The whole file takes the target's name at its install only, replacing a
// file of that name in any case, also one made after the whole file was.
TEST_F(TaskUtilCopy, AWholeFileReplacesWhatHoldsItsNameAtTheInstall) {
    struct Case {
        const char* what;
        const char* before;  // a file there before the whole file is made
        const char* during;  // a file made while it is written
        const char* name;    // the name the new bytes end under
    } cases[] = {
        {"new", nullptr, nullptr, "tech.lis"},
        {"existing", "tech.lis", nullptr, "tech.lis"},
        {"existing in another case", "TECH.LIS", nullptr, "TECH.LIS"},
        {"made meanwhile", nullptr, "tech.lis", "tech.lis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case's result would otherwise count as a file that was there before.
        for (const std::string& name : TargetNames()) std::remove((to + name).c_str());
        if (c.before) lltest::writeFile(to + c.before, "old");
        {
            WholeFile file((to + "tech.lis").c_str());
            ASSERT_TRUE(file.ok());
            // The bytes go in as two writes so that the checks between them see the target while
            // the new file is half written.
            ASSERT_TRUE(file.Write("new ", 4));
            if (c.during) lltest::writeFile(to + c.during, "old");
            // Until the install the name shows what was there.
            if (const char* held = c.before ? c.before : c.during) {
                EXPECT_EQ(lltest::readFile(to + held), "old");
            } else {
                EXPECT_NE(access((to + "tech.lis").c_str(), F_OK), 0);
            }
            ASSERT_TRUE(file.Write("bytes", 5));
            EXPECT_TRUE(file.Install());
        }
        // Exactly one name may remain. In the "TECH.LIS" case the new bytes take over the existing
        // spelling, and no tech.lis appears beside it.
        EXPECT_EQ(TargetNames(), std::vector<std::string>{c.name});
        EXPECT_EQ(lltest::readFile(to + c.name), "new bytes");
    }
    {
        // Leaves its scope without Install, so its bytes are discarded and other.lis never
        // appears. The tech.lis found below is the one from the last case.
        WholeFile discarded((to + "other.lis").c_str());
        ASSERT_TRUE(discarded.Write("x", 1));
    }
    EXPECT_EQ(TargetNames(), std::vector<std::string>{"tech.lis"});
}

class TaskUtilRun : public lltest::SuiteHomeTest {};

TEST_F(TaskUtilRun, ReturnsTheProgramsExitCode) {
    struct Case {
        std::string line;
        // With wait set the result is the exit code; without it, a program still running gives
        // STILL_ACTIVE. An empty line or a program that cannot be found gives 0, which a caller
        // cannot tell from a program that ended with 0.
        int wait, expected;
    } cases[] = {
        {"sh -c \"exit 3\"", 1, 3},         {"true", 1, 0}, {"false", 1, 1},
        {"no-such-program-anywhere", 1, 0}, {"", 1, 0},     {"sh -c \"exec sleep 2 >/dev/null 2>&1\"", 0, STILL_ACTIVE},
    };
    for (const Case& c : cases) EXPECT_EQ(RunCmd(c.line.c_str(), 1, c.wait), c.expected) << c.line;
}

TEST_F(TaskUtilRun, NoShellReadsTheLine) {
    // Quotes group a word; '$', ';' and '>' reach the program as they are.
    const std::string line = "touch \"" + home() + "a b\" " + home() + "$HOME;x " + home() + ">out";
    EXPECT_EQ(RunCmd(line.c_str(), 1, 1), 0);
    // A shell would expand $HOME, end the command at ';' and take '>' as a redirection, so files
    // with these literal names exist only if the words arrived unchanged.
    for (const char* name : {"a b", "$HOME;x", ">out"}) EXPECT_EQ(access(homeFile(name).c_str(), F_OK), 0) << name;
}

TEST_F(TaskUtilRun, AProgramNotWaitedForThatHasEndedGivesItsCode) {
    // The first poll may come before the program ends; then it is still running.
    const int code = RunCmd("sh -c \"exit 5\"", 1, 0);
    // Which of the two comes back depends on scheduling, so both are accepted. A 0, the result for
    // a program that did not start, still fails.
    EXPECT_TRUE(code == 5 || code == STILL_ACTIVE) << code;
}

}  // namespace
