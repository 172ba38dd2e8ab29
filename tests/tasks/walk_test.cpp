// Which (list, parent, ticker) a task is handed, and in what order, in each
// mode with class filters, status filter and depth limits. The fixture lists
// are made through the data model; the probe task opens no tickers.
#include "tasks/tictask.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include <string>
#include <vector>

namespace {

struct Visit {
    std::string list, parent, ticker;
    bool operator==(const Visit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Visit& v) {
    return out << "(" << v.list << ", " << v.parent << ", " << v.ticker << ")";
}

class ProbeTask : public CTictask {
public:
    explicit ProbeTask(TicTaskStruct* task) : CTictask(task, 0) {}
    void DoTask() override {
        visits.push_back({current.listName, current.parentName, current.tickerName});
        EXPECT_STREQ(current.record.ticker, current.tickerName);
    }
    std::vector<Visit> visits;
};

TicTaskStruct Struct(int mode, uint32_t filter, int activeOnly = 1) {
    TicTaskStruct task;
    InitialzeTaskStructure(&task);
    task.mode = mode;
    task.classFilter = filter;
    task.activeOnly = activeOnly;
    task.tickerOpenMode = -1;
    return task;
}

// The list "deep": a chain of sectors C1..C6 below the top, and below the top
// and each Cd a sector C(d+1), a group G(d+1) and a stock T(d+1), in that
// order. The list "small" has a member GHOST missing from the master list,
// with AAA below it, and the inactive BBB and the warrant WWW.
class TaskWalk : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    TaskWalk() {
        db.Equity({"eq/"}).Groups("grp/").Markets("mkt/").Master();
        db.Listed("DEEP", ctGroup);
        std::vector<std::pair<std::string, std::string>> links;
        for (int d = 1; d <= 6; ++d) {
            const std::string n = std::to_string(d);
            const std::string parent = d == 1 ? "DEEP" : "C" + std::to_string(d - 1);
            for (const char* kind : {"C", "G", "T"}) links.emplace_back(parent, kind + n);
            db.Listed(("C" + n).c_str(), ctSector);
            db.Listed(("G" + n).c_str(), ctGroup);
            db.Listed(("T" + n).c_str(), ctStock);
        }
        db.List("DEEP", links);
        db.Listed("AAA", ctStock);
        db.Listed("BBB", ctStock, 0);
        db.Listed("WWW", ctWarrant);
        db.Listed("III", ctIndex);
        db.List("SMALL", {{"SMALL", "GHOST"}, {"GHOST", "AAA"}, {"SMALL", "BBB"}, {"SMALL", "WWW"}});
    }

    std::vector<Visit> Run(TicTaskStruct task, int limitDepth = 0) {
        ProbeTask probe(&task);
        probe.StartTask(nullptr, limitDepth);
        EXPECT_EQ(probe.stopped, 0);
        EXPECT_EQ(probe.tickerCount, static_cast<int>(probe.visits.size()));
        return probe.visits;
    }

    // Visits of "DEEP" for names given as "parent/ticker".
    static std::vector<Visit> Deep(const std::vector<std::string>& pairs) {
        std::vector<Visit> visits;
        for (const std::string& p : pairs)
            visits.push_back({"DEEP", p.substr(0, p.find('/')), p.substr(p.find('/') + 1)});
        return visits;
    }
};

TEST_F(TaskWalk, ExplicitSymbolsIgnoreClassesButNotStatus) {
    TicTaskStruct task = Struct(0, 0);
    task.symbols = "AAA; TOOLONGNAME;III;BBB;NOPE;G1";
    EXPECT_EQ(Run(task), (std::vector<Visit>{{"", "", "AAA"}, {"", "", "III"}, {"", "", "G1"}}));
    task.activeOnly = 0;
    EXPECT_EQ(Run(task), (std::vector<Visit>{{"", "", "AAA"}, {"", "", "III"}, {"", "", "BBB"}, {"", "", "G1"}}));
}

TEST_F(TaskWalk, PlainListWalkIsPreOrderWithoutTheTop) {
    EXPECT_EQ(Run(Struct(1, TASK_STOCK | TASK_GROUP)), std::vector<Visit>{});  // no lists named
    TicTaskStruct task = Struct(1, TASK_STOCK | TASK_GROUP);
    task.lists = "DEEP";
    EXPECT_EQ(Run(task), Deep({"C5/G6", "C5/T6", "C4/G5", "C4/T5", "C3/G4", "C3/T4", "C2/G3", "C2/T3", "C1/G2", "C1/T2",
                               "DEEP/G1", "DEEP/T1"}));
}

TEST_F(TaskWalk, ListMembersBelowAnUnlistedGroupAreWalked) {
    TicTaskStruct task = Struct(1, TASK_STOCK | TASK_WARRANT);
    task.lists = "SMALL;;DEEP";
    std::vector<Visit> expected = {{"SMALL", "GHOST", "AAA"}, {"SMALL", "SMALL", "WWW"}};
    for (const Visit& v : Deep({"C5/T6", "C4/T5", "C3/T4", "C2/T3", "C1/T2", "DEEP/T1"})) expected.push_back(v);
    EXPECT_EQ(Run(task), expected);
    task.lists = "SMALL";
    task.activeOnly = 0;
    EXPECT_EQ(Run(task),
              (std::vector<Visit>{{"SMALL", "GHOST", "AAA"}, {"SMALL", "SMALL", "BBB"}, {"SMALL", "SMALL", "WWW"}}));
}

TEST_F(TaskWalk, DepthLimitFollowsTheDeepestAcceptedClass) {
    struct Case {
        uint32_t filter;
        std::vector<std::string> expected;  // depth 1 groups never; depths up to 3, 4 or 5
    } cases[] = {
        {TASK_SECTOR, {"C1/C2", "C2/C3"}},
        {TASK_GROUP, {"C3/G4", "C2/G3", "C1/G2"}},
        {TASK_STOCK, {"C4/T5", "C3/T4", "C2/T3", "C1/T2"}},
        {TASK_STOCK | TASK_SECTOR, {"C1/C2", "C2/C3", "C3/C4", "C4/C5", "C4/T5", "C3/T4", "C2/T3", "C1/T2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        TicTaskStruct task = Struct(1, c.filter);
        task.lists = "DEEP";
        std::vector<Visit> expected = Deep(c.expected);
        // T1 hangs at depth 1 and is no group, so it is processed.
        if (c.filter & TASK_STOCK) expected.push_back({"DEEP", "DEEP", "T1"});
        EXPECT_EQ(Run(task, 1), expected);
    }
}

TEST_F(TaskWalk, MasterListIsWalkedInTickerOrder) {
    std::vector<std::string> tickers;
    for (const Visit& v : Run(Struct(2, TASK_STOCK))) {
        EXPECT_EQ(v.list, "");
        EXPECT_EQ(v.parent, "");
        tickers.push_back(v.ticker);
    }
    EXPECT_EQ(tickers, (std::vector<std::string>{"AAA", "T1", "T2", "T3", "T4", "T5", "T6"}));
    tickers.clear();
    for (const Visit& v : Run(Struct(2, TASK_INDEX | TASK_WARRANT | TASK_STOCK, 0))) tickers.push_back(v.ticker);
    EXPECT_EQ(tickers, (std::vector<std::string>{"AAA", "BBB", "III", "T1", "T2", "T3", "T4", "T5", "T6", "WWW"}));
}

TEST_F(TaskWalk, OtherModesWalkNothing) {
    for (int mode : {-1, 3}) {
        TicTaskStruct task = Struct(mode, 0xFFFFFFFF);
        task.symbols = "AAA";
        task.lists = "DEEP";
        EXPECT_EQ(Run(task), std::vector<Visit>{});
    }
}

TEST_F(TaskWalk, ALongSymbolListIsReadUpToItsFirst511Characters) {
    // Longer than any fixed working buffer: nothing overruns, and the list is
    // read as the token normalisation cuts it.
    TicTaskStruct task = Struct(0, 0);
    task.symbols = "AAA;";
    for (int i = 0; i < 500; ++i) task.symbols += "NOPE;";
    task.symbols += "T6";
    EXPECT_EQ(Run(task), (std::vector<Visit>{{"", "", "AAA"}}));
}

TEST_F(TaskWalk, AListThatHoldsACycleEnds) {
    // Links written straight into the key file, as a damaged file holds them:
    // LOOP -> C1 -> T1 -> C1. Each symbol is walked below once on a path.
    { UserList create("LOOP", 4, GetProjectPath()); }
    {
        TBtree raw("LOOP.lis", 2, GetProjectPath());
        ASSERT_EQ(raw.status, 0);
        const char* links[][2] = {{"LOOP", "C1"}, {"C1", "T1"}, {"T1", "C1"}};
        for (const auto& link : links) {
            char down = 0, up = 1, key[NDX_MAXKEY];
            int16_t order = 1;
            raw.MakeKey(0, key, "csis", &down, link[0], &order, link[1]);
            ASSERT_EQ(raw.Insert(0, key, 0), 0);
            raw.MakeKey(0, key, "cssi", &up, link[1], link[0], &order);
            ASSERT_EQ(raw.Insert(0, key, 0), 0);
        }
    }
    TicTaskStruct task = Struct(1, TASK_STOCK | TASK_SECTOR);
    task.lists = "LOOP";
    EXPECT_EQ(Run(task), (std::vector<Visit>{{"LOOP", "LOOP", "C1"}, {"LOOP", "C1", "T1"}, {"LOOP", "T1", "C1"}}));
    EXPECT_EQ(Run(task, 1), (std::vector<Visit>{{"LOOP", "C1", "T1"}, {"LOOP", "T1", "C1"}}));
}

}  // namespace
