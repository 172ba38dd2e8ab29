// A task that opens its tickers: what reaches the log and the error boxes
// when a ticker, a list or the master list cannot be opened, what cancel
// does, and the TickerChanged broadcast as another process receives it.
#include "tasks/tictask.h"

#include "market/classtype.h"
#include "market/market.h"
#include "platform/suiteio/log.h"
#include "tests/support/listener.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using lltest::FakeHost;
using lltest::Listener;

// Records each symbol with the ticker it was handed (open or not).
class OpenProbe : public CTictask {
public:
    explicit OpenProbe(TicTaskStruct* task) : CTictask(task, 0) {}
    void DoTask() override {
        seen.push_back(current.tickerName);
        opened.push_back(ticker != nullptr && std::string(ticker->GetName()) == current.tickerName);
    }
    std::vector<std::string> seen;
    std::vector<bool> opened;
};

TicTaskStruct Task(int mode, const char* symbols, const char* lists = "") {
    TicTaskStruct task;
    InitialzeTaskStructure(&task);
    task.mode = mode;
    task.symbols = symbols;
    task.lists = lists;
    task.classFilter = TASK_STOCK;
    std::strcpy(task.name, "Probe");
    return task;
}

class TaskRun : public lltest::SuiteHomeTest {
protected:
    TaskRun() { db.Equity({"eq/"}).Groups("grp/").Markets("mkt/"); }

    lltest::TestDb db{home()};

    FakeHost host;
};

TEST_F(TaskRun, TickersAreOpenedForTheTaskAndMissingOnesLogged) {
    db.Master();
    db.NewTicker("AAA", ctStock);
    db.Listed("ZZZ", ctStock);  // listed, but no data file
    db.NewTicker("CCC", ctStock);
    TicTaskStruct task = Task(0, "AAA;ZZZ;CCC");
    OpenProbe probe(&task);
    probe.StartTask(nullptr, 0);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"AAA", "CCC"}));
    EXPECT_EQ(probe.opened, (std::vector<bool>{true, true}));
    EXPECT_EQ(probe.ticker, nullptr);
    EXPECT_EQ(probe.tickerError, 1);
    EXPECT_EQ(probe.stopped, 0);
    EXPECT_EQ(lltest::LogLines(), std::vector<std::string>{"ZZZ - Ticker not found"});
    EXPECT_TRUE(host.boxes.empty());
}

// What a task is handed for each symbol: the class and description of the
// ticker opened, or "none".
class OutcomeProbe : public CTictask {
public:
    explicit OutcomeProbe(TicTaskStruct* task) : CTictask(task, 0) {}
    void DoTask() override { outcomes.push_back(Outcome(ticker)); }
    static std::string Outcome(Ticker* t) {
        if (!t) return "none";
        return std::string(dynamic_cast<Market*>(t) ? "market " : "ticker ") + ClassToString(t->isA()) + " " +
               t->GetDescription();
    }
    std::vector<std::string> outcomes;
};

// A walk opens each ticker from the master record it holds, and gets what
// the factory gives for the symbol: the record's directory, a Market for a
// market, nothing for a name that cannot be a file, a read-only file refused.
TEST_F(TaskRun, TickersOpenFromTheirRecordsAsTheFactoryOpensThem) {
    db.Master();
    const std::string second = homeFile("eq2/");
    mkdir(second.c_str(), 0755);
    auto make = [&](const char* symbol, ClassType type, const std::string& dir) {
        Ticker* t = type == ctMarket ? new Market(symbol, "SPX", "NYSEBRD", "NYSECMP", 1)
                                     : new Ticker(symbol, TICKER_CREATE, type, dir.c_str(), 0);
        t->SetDescription((std::string("made in ") + (dir == second ? "eq2" : "home")).c_str());
        t->SetActiveStatus(1);
        delete t;
    };
    make("AAA", ctStock, db.EquityPath());
    make("FAR", ctStock, second);           // its record says where
    make("SPX", ctIndex, db.EquityPath());  // the market's index
    make("NYSE", ctMarket, homeFile("mkt/"));
    make("RO", ctStock, db.EquityPath());
    chmod((db.EquityPath() + "RO.dta").c_str(), 0444);
    db.Listed("..", ctStock);
    TicTaskStruct task = Task(0, "AAA;FAR;NYSE;RO;..");
    task.tickerOpenMode = TICKER_READWRITE;
    OutcomeProbe probe(&task);
    probe.StartTask(nullptr, 0);
    std::vector<std::string> factory;
    for (const char* symbol : {"AAA", "FAR", "NYSE"}) {
        Ticker* t = GetTicker(symbol, TICKER_READWRITE, ctUndefined);
        factory.push_back(OutcomeProbe::Outcome(t));
        delete t;
    }
    EXPECT_EQ(probe.outcomes, factory);
    EXPECT_EQ(factory, (std::vector<std::string>{"ticker Stock made in home", "ticker Stock made in eq2",
                                                 "market Market made in home"}));
    EXPECT_EQ(lltest::LogLines(), (std::vector<std::string>{"RO - Symbol is read only", ".. - Ticker not found"}));
}

TEST_F(TaskRun, OpenErrorsReachTheLogAndStopTheRun) {
    struct Case {
        const char* what;
        int mode;
        const char* lists;
        bool master;         // make a master list
        bool corruptMaster;  // garbage in its files
        const char* expected;
    } cases[] = {
        {"no master list", 0, "", false, false, "Master Ticker List not found."},
        {"a damaged master list", 2, "", true, true, "Unable to open Master Ticker List."},
        {"a missing list", 1, "GOOD;NOLIST;GOOD", true, false, "NOLIST - List Not Found"},
        {"a damaged list", 1, "BROKEN;GOOD", true, false, "BROKEN - Unable to Open List"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(TOV_LogPath().c_str());
        host.boxes.clear();
        std::remove((db.EquityPath() + "master.adf").c_str());
        std::remove((db.EquityPath() + "master.ndx").c_str());
        if (c.master) {
            db.Master();
            db.NewTicker("AAA", ctStock);
        }
        if (c.corruptMaster) {
            lltest::writeFile(db.EquityPath() + "master.adf", std::string(4096, 'x'));
            lltest::writeFile(db.EquityPath() + "master.ndx", std::string(4096, 'x'));
        }
        lltest::writeFile(homeFile("BROKEN.lis"), std::string(4096, 'x'));
        if (c.master && !c.corruptMaster) db.List("GOOD", {{"GOOD", "AAA"}});
        TicTaskStruct task = Task(c.mode, "AAA", c.lists);
        OpenProbe probe(&task);
        probe.StartTask(nullptr, 0);
        EXPECT_EQ(probe.stopped, 1);
        EXPECT_EQ(lltest::LogLines(), std::vector<std::string>{c.expected});
        EXPECT_EQ(host.boxes, std::vector<std::string>{c.expected});
        // A missing list ends the run: the lists after it are not tried.
        EXPECT_LE(probe.seen.size(), 1u);
    }
}

TEST_F(TaskRun, CancelEndsTheWalkAfterTheCurrentTicker) {
    db.Master();
    for (const char* s : {"AAA", "BBB", "CCC", "DDD", "EEE"}) db.NewTicker(s, ctStock);
    TicTaskStruct task = Task(2, "");
    OpenProbe probe(&task);
    host.cancelAtPoll = 3;
    probe.StartTask(nullptr, 0);
    EXPECT_EQ(probe.cancelled, 1);
    ASSERT_FALSE(probe.seen.empty());
    EXPECT_LT(probe.seen.size(), 5u);
    EXPECT_EQ(probe.ticker, nullptr);
    // The run's own dialog is gone and every ticker closed: each can be opened read/write.
    for (const char* s : {"AAA", "BBB"}) {
        std::unique_ptr<Ticker> t(GetTicker(s, TICKER_READWRITE, ctUndefined));
        EXPECT_TRUE(t && !t->IsReadOnly()) << s;
    }
}

TEST_F(TaskRun, RunsWithTheCallersDialogAndItsOwner) {
    db.Master();
    db.NewTicker("AAA", ctStock);
    lltest::FakeWindow window;
    ModelessDlgUtil dialog(window.handle());
    TicTaskStruct task = Task(0, "AAA");
    OpenProbe probe(&task);
    probe.StartTaskWithModelessDlg(&dialog, 0);
    EXPECT_EQ(probe.owner, window.handle());
    EXPECT_EQ(probe.progress, &dialog);
    EXPECT_EQ(probe.seen, std::vector<std::string>{"AAA"});
    EXPECT_EQ(host.last->lines[1], "");  // the ticker line is cleared after each ticker
    EXPECT_FALSE(window.isEnabled());    // still the caller's dialog
}

TEST_F(TaskRun, TickerChangedNamesTheSymbolsOfASmallRunOnly) {
    db.Master();
    std::string eleven, twelve, sparse;
    for (int i = 0; i < 12; ++i) {
        const std::string s = "S" + std::to_string(i);
        db.Listed(s.c_str(), ctStock);
        if (i < 11) eleven += s + ";";
        twelve += s + ";";
    }
    // Three listed symbols among many unlisted: few processed, but a text longer than a message holds.
    for (int i = 0; i < 30; ++i) sparse += "NO" + std::to_string(i) + ";";
    sparse += "S1;S2;S3";
    const std::string output = homeFile("listener.out"), ready = homeFile("listener.ready");
    lltest::Listener listener(output, ready, 4);
    ASSERT_EQ(access(ready.c_str(), F_OK), 0);
    for (const std::string* symbols : {&eleven, &twelve, &sparse}) {
        TicTaskStruct task = Task(0, symbols->c_str());
        task.tickerOpenMode = -1;
        OpenProbe probe(&task);
        probe.StartTask(nullptr, 0);
        probe.PostTOVTickerChangedMessage();
    }
    TicTaskStruct lists = Task(1, "S1", "");
    OpenProbe probe(&lists);
    probe.PostTOVTickerChangedMessage();
    ASSERT_EQ(listener.finish(), 0);
    EXPECT_EQ(lltest::readFile(output), "0 OTHER " + eleven + "\n0 OTHER\n0 OTHER\n0 OTHER\n");
}

}  // namespace
