// The maintenance tasks on real files: what each changes, what it keeps, and
// the broadcasts another process receives afterwards.
#include "tasks/maintenance.h"
#include "platform/profile/profile.h"
#include "platform/suiteio/files.h"
#include "tests/support/listener.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

namespace {

using lltest::Bar;
using lltest::FakeHost;
using lltest::Listener;

// The defaults must be filled in first, as the initializer would otherwise overwrite the four
// fields set here. Jobs are given the address of the result, so callers keep it in a named
// variable that outlives the job.
TicTaskStruct Task(int mode, const char* symbols, const char* lists, uint32_t classes) {
    TicTaskStruct task;
    InitialzeTaskStructure(&task);
    task.mode = mode;
    task.symbols = symbols;
    task.lists = lists;
    task.classFilter = classes;
    return task;
}

class Maintenance : public lltest::SuiteHomeTest {
protected:
    Maintenance() { db.Equity({"eq/"}).Groups("grp/").Markets("mkt/").Master(); }

    lltest::TestDb db{home()};

    // A ticker of n days of one price ending on last.
    void Ending(const char* symbol, ClassType type, short last, int active = 1, int days = 5) {
        // Both ends count, hence the + 1: five days ending on day 100 start on day 96.
        db.Bars(symbol, type, static_cast<short>(last - days + 1), std::vector<Bar>(days, Bar{10, 11, 9, 10, 100}),
                active);
    }

    static bool Listed(const char* symbol) {
        MasterList list(1, "master", GetEquityPaths());
        SymDesc record{};
        std::strcpy(record.ticker, symbol);
        return list.FindTicker(&record) != 0;
    }

    // Gives one entry per link to the symbol, so a stock under both the top L1 and its group G1
    // yields both names. FindNextSymbol goes on from the link found last, which is why the same
    // variable is passed through the loop. An empty result means no link was found.
    static std::vector<std::string> Parents(const char* stem, const char* symbol) {
        UserList list(stem, 1, GetProjectPath());
        std::vector<std::string> parents;
        NODEKEEPER link{};
        for (int found = list.FindSymbol(symbol, link); found; found = list.FindNextSymbol(link))
            parents.emplace_back(link.parent);
        return parents;
    }

    // Opens the ticker anew, so the value comes from the file and not from an object the job used.
    // The text is copied into a string before the ticker is destroyed. A ticker that cannot be
    // opened gives "?", which differs from an empty field.
    static std::string Field(const char* symbol, const char* (Ticker::*get)()) {
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_READ, ctUndefined));
        return t ? ((*t).*get)() : "?";
    }

    FakeHost host;
};

TEST_F(Maintenance, NonTradingStocksGoFromTheDataTheMasterListAndEveryList) {
    const short cutoff = static_cast<short>(GetDosDate() - 20);
    // Pins the boundary: a last date equal to the cut-off is deleted, while DD1, one day later, is
    // kept.
    Ending("AA1", ctStock, cutoff);  // last date the cut-off itself
    for (const char* s : {"BB1", "BB2", "BB3"}) Ending(s, ctStock, static_cast<short>(cutoff - 5));
    Ending("CC1", ctStock, static_cast<short>(cutoff - 9), 0);  // inactive
    Ending("DD1", ctStock, static_cast<short>(cutoff + 1));     // traded after it
    // The index and the fund ended well before the cut-off and still stay, because the job deletes
    // stocks only.
    Ending("IX1", ctIndex, static_cast<short>(cutoff - 30));
    Ending("MF1", ctMutualFund, static_cast<short>(cutoff - 30));
    // AA1 stands under the top and again under G1, so removing just the first link found would
    // fail the check on its parents below.
    db.List("L1", {{"L1", "AA1"}, {"L1", "G1"}, {"G1", "AA1"}, {"G1", "BB2"}, {"L1", "DD1"}});
    db.List("L2", {{"L2", "CC1"}, {"L2", "IX1"}});
    db.List("L3", {{"L3", "DD1"}, {"L3", "MF1"}});
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    // Started before the job so that it hears the broadcasts; 3 is the number of messages it waits
    // for.
    Listener listener(output, ready, 3);
    TicTaskStruct task = Task(0, "", "", 0);
    DeleteOldTickers job(&task, 0, 1);
    job.StartDeleteTickers(nullptr, cutoff, 1);
    ASSERT_EQ(listener.finish(), 0);
    // L1 loses three links but is announced once, and L3, whose members all stay, is not
    // announced.
    EXPECT_EQ(lltest::readFile(output), "0 OTHER\n2 OTHER L1\n2 OTHER L2\n");
    for (const char* gone : {"AA1", "BB1", "BB2", "BB3", "CC1"}) {
        EXPECT_FALSE(Listed(gone)) << gone;
        EXPECT_LT(TOV_Access((db.EquityPath() + gone + ".dta").c_str()), 0) << gone;
    }
    for (const char* kept : {"DD1", "IX1", "MF1"}) EXPECT_TRUE(Listed(kept)) << kept;
    EXPECT_TRUE(Parents("L1", "AA1").empty());
    EXPECT_TRUE(Parents("L1", "BB2").empty());
    EXPECT_EQ(Parents("L1", "DD1"), std::vector<std::string>{"L1"});
    EXPECT_TRUE(Parents("L2", "CC1").empty());
    EXPECT_EQ(job.tickerError, 0);
    // The job writes into the caller's structure: mode went in as 0 and comes back as 2, with the
    // task's name filled in.
    EXPECT_EQ(task.mode, 2);
    EXPECT_STREQ(task.name, "Deleting Non-Trading Stocks");
}

TEST_F(Maintenance, AStockThatCannotBeDeletedKeepsItsLinks) {
    const short cutoff = static_cast<short>(GetDosDate() - 20);
    Ending("HELD", ctStock, cutoff);
    db.List("L1", {{"L1", "HELD"}});
    // The open handle makes the deletion fail, so it is held until the job has ended. The links
    // must then survive too, or the lists would lose a stock that the master list still holds.
    const int handle = TOV_Open((db.EquityPath() + "HELD.dta").c_str(), 1);  // another user of the file
    ASSERT_GT(handle, 0);
    TicTaskStruct task = Task(0, "", "", 0);
    DeleteOldTickers job(&task, 0, 1);
    job.StartDeleteTickers(nullptr, cutoff, 1);
    TOV_Close(handle);
    EXPECT_TRUE(Listed("HELD"));
    EXPECT_EQ(Parents("L1", "HELD"), std::vector<std::string>{"L1"});
    EXPECT_EQ(lltest::LogLines(), std::vector<std::string>{"HELD - Unable to Delete Ticker"});
    EXPECT_EQ(job.tickerError, 1);
}

TEST_F(Maintenance, RSTickersAreTheParentsTheMembersAreListedUnder) {
    for (auto [s, type] : {std::pair{"S", ctSector}, {"G", ctGroup}, {"X", ctStock}}) db.NewTicker(s, type);
    db.List("L", {{"L", "S"}, {"S", "G"}, {"G", "X"}});
    {
        // The inner scope closes the ticker before the job has to write to it. The old value shows
        // that S, which stands directly under the list's top, has its field cleared and not merely
        // left alone or set to L.
        std::unique_ptr<Ticker> s(GetTicker("S", TICKER_READWRITE, ctUndefined));
        s->SetRSTicker("OLD");
    }
    TicTaskStruct task = Task(1, "", "L", 0);
    SetRSTickers job(&task, 0, 1);
    job.StartRSChanges(nullptr, 0);
    EXPECT_EQ(Field("S", &Ticker::GetRSTicker), "");
    EXPECT_EQ(Field("G", &Ticker::GetRSTicker), "S");
    EXPECT_EQ(Field("X", &Ticker::GetRSTicker), "G");
}

// X is the selected ticker and Y the unselected one. Kind 0 sets X and leaves Y, kind 1 leaves an
// index that X already has, kind 2 sets X and clears Y, and kind 3 clears both.
TEST_F(Maintenance, RSIndexKindsSetClearOrKeep) {
    struct Case {
        int kind;
        const char* stored;  // the selected ticker's RS index before
        const char* after;   // its stored field after (read with the default setting emptied)
        const char* other;   // the unselected ticker's after
    } cases[] = {
        {0, "", "OEX", "DJI"},    {1, "", "", "DJI"},  // the default setting counts as an index
        {1, "NDX", "NDX", "DJI"}, {2, "NDX", "OEX", ""}, {3, "NDX", "", ""},
    };
    db.NewTicker("X", ctStock);
    db.NewTicker("Y", ctStock);
    for (const Case& c : cases) {
        // Passing a null value deletes the key, so the default setting applies while the job runs.
        // This also undoes the empty value that the previous case wrote.
        WritePrivateProfileString("Dorvan", "RSIndex", nullptr, GetProfileName());
        // Both tickers are stored again for each case, since the one before may have changed them.
        for (auto [s, value] : {std::pair{"X", c.stored}, {"Y", "DJI"}}) {
            std::unique_ptr<Ticker> t(GetTicker(s, TICKER_READWRITE, ctUndefined));
            t->SetRSMarket(value);
        }
        TicTaskStruct task = Task(0, "X", "", 0);
        SetRSIndexes job(&task, 0, 1);
        job.StartRSIChanges(nullptr, c.kind, "OEX");
        // With the setting emptied, the getter shows what is really stored. Otherwise a blank
        // field would read as the default, and the kind 1 case that expects an empty field could
        // not be checked.
        WritePrivateProfileString("Dorvan", "RSIndex", "", GetProfileName());
        EXPECT_EQ(Field("X", &Ticker::GetRSMarket), c.after) << c.kind;
        EXPECT_EQ(Field("Y", &Ticker::GetRSMarket), c.other) << c.kind;
    }
}

TEST_F(Maintenance, InactiveMembersGoWithWhatIsListedBelowThem) {
    {
        UserList list("L", 4, GetProjectPath());
        list.SetParentChild("L", "G", 0, 1);  // inactive group over an active stock
        // X is active itself but hangs only under the inactive G, so it goes with its parent.
        // Below the active H just Y goes, and Z stays.
        list.SetParentChild("G", "X", 1, 1);
        list.SetParentChild("L", "H", 1, 2);  // active group over an inactive stock
        list.SetParentChild("H", "Y", 0, 1);
        list.SetParentChild("H", "Z", 1, 2);
    }
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    Listener listener(output, ready, 1);
    TicTaskStruct task = Task(0, "", "L", 0);
    RemoveInactiveTickers job(&task, 0, 1);
    job.StartRemoveInactiveTickers(nullptr);
    ASSERT_EQ(listener.finish(), 0);
    EXPECT_EQ(lltest::readFile(output), "2 OTHER L\n");
    EXPECT_TRUE(Parents("L", "G").empty());
    EXPECT_TRUE(Parents("L", "X").empty());
    EXPECT_TRUE(Parents("L", "Y").empty());
    EXPECT_EQ(Parents("L", "H"), std::vector<std::string>{"L"});
    EXPECT_EQ(Parents("L", "Z"), std::vector<std::string>{"H"});
}

TEST_F(Maintenance, StatusChangesReachInactiveTickersAndEveryList) {
    db.NewTicker("X", ctStock);
    {
        std::unique_ptr<Ticker> t(GetTicker("X", TICKER_READWRITE, ctUndefined));
        t->SetActiveStatus(0);
    }
    {
        UserList list("L", 4, GetProjectPath());
        list.SetParentChild("L", "X", 0, 1);
    }
    TicTaskStruct task = Task(0, "X", "", 0);
    // The ticker is inactive, so a job that obeyed this filter would skip it and could never make
    // it active again. The task names no list either, yet the link in L must change.
    task.activeOnly = 1;
    ChangeStatus job(&task, 0, 1);
    job.StartStatusChanges(nullptr, 1);
    std::unique_ptr<Ticker> t(GetTicker("X", TICKER_READ, ctUndefined));
    EXPECT_EQ(t->isActive(), 1);
    UserList list("L", 1, GetProjectPath());
    NODEKEEPER link{};
    ASSERT_TRUE(list.FindSymbol("X", link));
    EXPECT_EQ(link.active, 1);
}

TEST_F(Maintenance, StartDatesMoveAndAFailureIsLogged) {
    const short first = static_cast<short>(GetDosDate() - 9);
    db.Bars("X", ctStock, first, std::vector<Bar>(10, Bar{10, 11, 9, 10, 100}));
    db.Bars("Y", ctStock, first, std::vector<Bar>(10, Bar{10, 11, 9, 10, 100}));
    // Holding Y open makes its change fail, while X, in the same run, must still move its start by
    // four days.
    const int handle = TOV_Open((db.EquityPath() + "Y.dta").c_str(), 1);
    TicTaskStruct task = Task(0, "X;Y", "", 0);
    ChangeDates job(&task, 0, 1);
    job.StartDateChanges(nullptr, static_cast<short>(first + 4));
    TOV_Close(handle);
    std::unique_ptr<Ticker> x(GetTicker("X", TICKER_READ, ctUndefined)), y(GetTicker("Y", TICKER_READ, ctUndefined));
    EXPECT_EQ(x->GetFirstData(), first + 4);
    EXPECT_EQ(y->GetFirstData(), first);
    EXPECT_EQ(lltest::LogLines(), std::vector<std::string>{"Y - Unable to Change Start Date"});
    EXPECT_EQ(job.tickerError, 1);
}

}  // namespace
