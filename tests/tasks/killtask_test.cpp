// Tasks killed at every step of their writes: afterwards every list, data
// file and the master list opens, and each holds its old or its new state,
// never a mix within a list or a day.
#include "tasks/alllists.h"
#include "tasks/datachk.h"
#include "tasks/maintenance.h"
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include <dirent.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

using lltest::Bar;
using lltest::FakeHost;
using lltest::KillCall;

using ListState = std::vector<std::tuple<std::string, std::string, int, int>>;

// Tests here share one cycle: Fresh builds the files, CountCalls runs the work and tells how many
// calls of one kind it makes, then for each chosen n the files are built again and the work is
// killed at call n.
class KilledTask : public lltest::SuiteHomeTest {
protected:
    KilledTask() { db.Equity({"eq/"}).Groups("grp/").Markets("mkt/"); }

    lltest::TestDb db{home()};

    // Empties the suite home's data and lists, then builds the fixture anew.
    void Fresh(const std::function<void()>& build) {
        namespace fs = std::filesystem;
        for (const char* dir : {"eq", "grp", "mkt"})
            for (const auto& entry : fs::directory_iterator(homeFile(dir))) fs::remove_all(entry.path());
        for (const auto& entry : fs::directory_iterator(homeFile("")))
            if (entry.path().extension() == ".lis") fs::remove(entry.path());
        // The master list lies in the equity directory just emptied, so it must exist again before
        // build adds tickers.
        db.Master();
        build();
    }

    // Flattens a list, depth first from its top, into (parent, child, active, order) rows, so that
    // two states compare with ==. A over S and Z, with X under S, gives rows for A-S, S-X and A-Z.
    // A list that does not open fails the test and gives no rows.
    static ListState Links(const char* stem) {
        UserList list(stem, 1, GetProjectPath());
        ListState links;
        EXPECT_EQ(list.status, 0) << stem;
        NODEKEEPER top{};
        if (list.status != 0 || !list.TopSymbol(top)) return links;
        std::set<std::string> seen;
        std::function<void(const std::string&)> walk = [&](const std::string& parent) {
            // A group listed under two parents is expanded once, though both links to it are
            // recorded. This also ends the recursion should a list contain a loop.
            if (!seen.insert(parent).second) return;
            for (const NODEKEEPER& c : list.Children(parent.c_str())) {
                links.emplace_back(parent, c.symbol, c.active, c.order);
                walk(c.symbol);
            }
        };
        walk(top.symbol);
        return links;
    }

    static void ExpectMasterOpens() {
        MasterList master(1, "master", GetEquityPaths());
        EXPECT_EQ(master.status, 0);
    }

    // The steps to kill at: every one when few, else an even spread.
    static std::vector<int> Steps(int count) {
        std::vector<int> steps;
        // The stride is kept at 1 or more, as 0 would never end the loop. A count of 79 gives
        // stride 1 and 79 steps; 200 gives stride 5 and the 40 steps 1, 6, up to 196. The last
        // call may be passed over.
        const int stride = std::max(1, count / 40);
        for (int n = 1; n <= count; n += stride) steps.push_back(n);
        return steps;
    }

    // With its default settings this host never cancels or quits, so the kill is the only
    // interruption.
    FakeHost host;
};

// A rebuild must not change what a list says, so the one right state is that read before the work.
TEST_F(KilledTask, RebuildingAllListsLeavesEachListWhole) {
    const auto build = [this] {
        db.List("A", {{"A", "S"}, {"S", "G"}, {"G", "X"}, {"G", "Y"}, {"A", "Z"}});
        db.List("B", {{"B", "X"}, {"B", "Y"}});
        db.List("C", {{"C", "Q"}});
    };
    Fresh(build);
    const ListState a = Links("A"), b = Links("B"), c = Links("C");
    const auto work = [] {
        CRebuildUserLists rebuild(nullptr, 1);
        rebuild.StartRebuild();
    };
    for (KillCall kind : {KillCall::Pwrite, KillCall::Rename, KillCall::Fsync}) {
        Fresh(build);
        const int count = lltest::CountCalls(kind, work);
        // With no calls the loop below would check nothing and still pass.
        ASSERT_GT(count, 0);
        for (int n : Steps(count)) {
            Fresh(build);
            ASSERT_TRUE(lltest::RunKilledAt(kind, n, work).killed) << n;
            EXPECT_EQ(Links("A"), a) << n;
            EXPECT_EQ(Links("B"), b) << n;
            EXPECT_EQ(Links("C"), c) << n;
        }
    }
}

TEST_F(KilledTask, AStatusChangeLeavesTickersAndEachListOldOrNew) {
    const auto build = [this] {
        for (const char* s : {"X", "Y", "Z"})
            db.Bars(s, ctStock, static_cast<short>(GetDosDate() - 4), std::vector<Bar>(5, Bar{10, 11, 9, 10, 100}));
        db.List("A", {{"A", "X"}, {"A", "Y"}, {"A", "G"}, {"G", "Z"}});
        db.List("B", {{"B", "Z"}, {"B", "X"}});
    };
    const auto work = [] {
        TicTaskStruct task;
        InitialzeTaskStructure(&task);
        task.mode = 0;
        task.symbols = "X;Y;Z";
        ChangeStatus job(&task, 0, 1);
        job.StartStatusChanges(nullptr, 0);
    };
    Fresh(build);
    const int count = lltest::CountCalls(KillCall::Pwrite, work);
    ASSERT_GT(count, 0);
    for (int n : Steps(count)) {
        Fresh(build);
        ASSERT_TRUE(lltest::RunKilledAt(KillCall::Pwrite, n, work).killed) << n;
        ExpectMasterOpens();
        for (const char* s : {"X", "Y", "Z"}) {
            std::unique_ptr<Ticker> t(GetTicker(s, TICKER_READ, ctUndefined));
            ASSERT_TRUE(t && !t->isBad()) << s << " at " << n;
        }
        for (const char* stem : {"A", "B"}) {
            // Gathers the active flags of the links to X, Y and Z; G is not among the task's
            // symbols, so its link is left out. Flags 0, 1, 1 give two values and fail as a mix;
            // an unreadable list gives none and fails too. A and B may differ from each other.
            std::set<int> states;
            for (const auto& link : Links(stem))
                if (std::get<1>(link) != "G") states.insert(std::get<2>(link));
            EXPECT_EQ(states.size(), 1u) << stem << " at " << n;
        }
    }
}

TEST_F(KilledTask, ADataCheckWithRepairsLeavesEachDayOldOrNew) {
    // Twelve days from here run two past today. Days 1 to 4, counted from 0, carry a zero high, an
    // open below the low, a negative close and a negative volume.
    const short first = static_cast<short>(GetDosDate() - 9);
    const auto build = [&] {
        db.Bars("EDGE", ctStock, first,
                {{10, 11, 9, 10, 100},
                 {10, 0, 9, 9.5f, 100},
                 {9, 12, 10, 10.5f, 100},
                 {10, 11, 9, -1, 100},
                 {10, 11, 9, 10, -16},
                 {10, 11, 9, 10, 100},
                 {10, 11, 9, 10, 100},
                 {10, 11, 9, 10, 100},
                 {10, 11, 9, 10, 100},
                 {10, 11, 9, 10, 100},
                 {10, 11, 9, 10, 100},
                 {10, 11, 9, 10, 100}});
    };
    const auto records = [&] {
        std::vector<std::tuple<float, float, float, float, int>> out;
        std::unique_ptr<Ticker> t(GetTicker("EDGE", TICKER_READ, ctUndefined));
        EXPECT_TRUE(t && !t->isBad());
        if (!t) return out;
        for (int d = first; d < first + 12; ++d) {
            const tagPriceData r = t->GetPriceArray()[static_cast<short>(d)];
            out.emplace_back(r.open, r.high, r.low, r.close, r.volume);
        }
        return out;
    };
    const auto work = [] {
        TicTaskStruct task;
        InitialzeTaskStructure(&task);
        task.mode = 0;
        task.symbols = "EDGE";
        CheckStruct c{};
        c.checkRanges = c.fixOpens = c.reportMissing = c.fixZeroFields = c.checkNegative = c.checkEndDate = 1;
        DataChk check(&task, 0, 1);
        check.StartCheck(nullptr, &c);
    };
    Fresh(build);
    const auto before = records();
    const int count = lltest::CountCalls(KillCall::Pwrite, work);
    ASSERT_GT(count, 0);
    // Read before the next Fresh, while the files still hold what the counting run left: the
    // finished state.
    const auto after = records();
    ASSERT_NE(before, after);
    for (int n : Steps(count)) {
        Fresh(build);
        ASSERT_TRUE(lltest::RunKilledAt(KillCall::Pwrite, n, work).killed) << n;
        ExpectMasterOpens();
        const auto now = records();
        ASSERT_EQ(now.size(), before.size());
        // A day is compared as one tuple, so an old open with a new high matches neither side.
        // Neighbouring days may be on different sides.
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_TRUE(now[i] == before[i] || now[i] == after[i]) << "day " << i << " at " << n;
    }
}

}  // namespace
