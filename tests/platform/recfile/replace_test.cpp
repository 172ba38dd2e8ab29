// Replacing a table by a scratch table: whole or not at all, refused while
// the table is in use, and an open of the table in another process while the
// replacement runs waits for it and then finds the new table.
#include "platform/recfile/dbase.h"
#include "tests/platform/recfile/recfixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace lltest;

namespace {

class RecfileReplace : public lltest::SuiteHomeTest {
protected:
    void SetUp() override {
        MakeTable("stock", {"IBM"});
        MakeTable("fresh", {"MSFT", "AAPL"});
    }
    void MakeTable(const char* name, std::initializer_list<const char*> tickers) {
        MakeStockTable(home(), name);
        DBASE t(name, NDX_READWRITE, home().c_str());
        for (const char* ticker : tickers) ASSERT_TRUE(AddStock(t, Stock(ticker, 1, 'A')));
    }
    // The tickers of the stock table in ticker order, or "unopened".
    std::vector<std::string> Tickers() const {
        DBASE t("stock", NDX_READ, home().c_str());
        if (t.status) return {"unopened"};
        std::vector<std::string> seen;
        const int index = t.OpenIndex("ticker");
        for (int ok = t.DbFirst(index); ok; ok = t.DbNext(index)) seen.push_back(TickerOf(Current(t)));
        return seen;
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(home()))
            if (e.is_regular_file()) names.insert(e.path().filename().string());
        return names;
    }
};

TEST_F(RecfileReplace, TheScratchTableTakesTheTablesPlaceWholeOrNotAtAll) {
    EXPECT_EQ(ll::ReplaceTable(home().c_str(), "fresh", "stock", [](const char*) { return false; }), 0);
    EXPECT_EQ(Tickers(), (std::vector<std::string>{"IBM"}));
    EXPECT_EQ(Names(), (std::set<std::string>{"fresh.adf", "fresh.ndx", "stock.adf", "stock.ndx"}));

    // The old table, moved aside, is still there to read while the new one waits.
    std::vector<std::string> aside;
    auto readAside = [&](const char* name) {
        DBASE old(name, NDX_READ, home().c_str());
        aside.push_back(old.status ? "unopened" : std::to_string(old.GetNumRecords()));
        return true;
    };
    EXPECT_EQ(ll::ReplaceTable(home().c_str(), "fresh", "stock", readAside), 1);
    EXPECT_EQ(aside, std::vector<std::string>{"1"});
    EXPECT_EQ(Tickers(), (std::vector<std::string>{"AAPL", "MSFT"}));
    EXPECT_EQ(Names(), (std::set<std::string>{"stock.adf", "stock.ndx"}));
    EXPECT_EQ(ll::ReplaceTable(home().c_str(), "fresh", "stock", nullptr), 0);  // no scratch table
}

TEST_F(RecfileReplace, ATableInUseIsNotReplaced) {
    DBASE held("stock", NDX_READ, home().c_str());
    ASSERT_EQ(held.status, NDX_OK);
    EXPECT_EQ(ll::ReplaceTable(home().c_str(), "fresh", "stock", nullptr), 0);
    EXPECT_EQ(Names(), (std::set<std::string>{"fresh.adf", "fresh.ndx", "stock.adf", "stock.ndx"}));
    EXPECT_EQ(held.GetNumRecords(), 1);
}

TEST_F(RecfileReplace, AWriterOfAnotherProcessWaitsForTheNewTable) {
    pid_t writer = -1;
    auto startWriter = [&](const char*) {
        writer = fork();
        if (writer == 0) {
            DBASE t("stock", NDX_READWRITE, home().c_str());
            _exit(t.status == NDX_OK && AddStock(t, Stock("ADDED", 1, 'B')) ? 0 : 1);
        }
        // Its open finds no table while this one is out of the way.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
    };
    ASSERT_EQ(ll::ReplaceTable(home().c_str(), "fresh", "stock", startWriter), 1);
    int status = -1;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Tickers(), (std::vector<std::string>{"AAPL", "ADDED", "MSFT"}));
}

}  // namespace
