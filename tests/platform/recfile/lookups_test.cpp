// Exact searches one key after another: each finds what the file holds at
// that moment, whatever another program or the same object changed between
// them, with the table kept open or closed and opened again between them.
#include "platform/recfile/dbase.h"
#include "tests/platform/recfile/recfixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

using namespace lltest;

namespace {

class RecfileLookups : public lltest::SuiteHomeTest {
protected:
    void SetUp() override {
        lltest::SuiteHomeTest::SetUp();
        MakeStockTable(home());
        DBASE t("stock", NDX_READWRITE, home().c_str());
        for (const char* ticker : {"A", "B", "C", "D", "E", "F"}) ASSERT_TRUE(AddStock(t, Stock(ticker, 1, 'A')));
    }

    // The record of ticker found by an exact search, or "" when none is.
    static std::string Find(DBASE& t, const std::string& ticker) {
        const int index = t.OpenIndex("ticker");
        char key[NDX_MAXKEY];
        t.MakeKey(index, key, "s", ticker.c_str());
        return t.DbSearch(index, key, NDX_EXACT) ? Current(t) : std::string();
    }

    // Changes the table in another process: true when that succeeded.
    bool InAnotherProgram(const std::function<bool(DBASE&)>& change) {
        const pid_t pid = fork();
        if (pid == 0) {
            DBASE t("stock", NDX_READWRITE, home().c_str());
            _exit(t.status == NDX_OK && change(t) ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    static bool Reprice(DBASE& t, const std::string& ticker, double price) {
        return !Find(t, ticker).empty() && t.PutRawBuffer(Stock(ticker, 1, 'A', price).data(), kStockLength) &&
               t.DbUpdate();
    }
    static bool Remove(DBASE& t, const std::string& ticker) { return !Find(t, ticker).empty() && t.DbDelete(); }
};

TEST_F(RecfileLookups, EachSearchSeesTheFileAsItIsThen) {
    for (bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "opened again for each search" : "kept open");
        auto t = std::make_unique<DBASE>("stock", NDX_READ, home().c_str());
        auto next = [&]() -> DBASE& {
            if (reopen) t = std::make_unique<DBASE>("stock", NDX_READ, home().c_str());
            return *t;
        };
        ASSERT_EQ(Find(*t, "A"), Stock("A", 1, 'A'));
        ASSERT_TRUE(InAnotherProgram([&](DBASE& w) { return Reprice(w, "B", reopen ? 7.0 : 3.0); }));
        EXPECT_EQ(Find(next(), "B"), Stock("B", 1, 'A', reopen ? 7.0 : 3.0));
        ASSERT_TRUE(InAnotherProgram([&](DBASE& w) { return Remove(w, "C"); }));
        EXPECT_EQ(Find(next(), "C"), "");
        EXPECT_EQ(Find(next(), "D"), Stock("D", 1, 'A'));
        ASSERT_TRUE(InAnotherProgram([&](DBASE& w) { return AddStock(w, Stock("C", 1, 'A', 9.0)); }));
        EXPECT_EQ(Find(next(), "C"), Stock("C", 1, 'A', 9.0));
        EXPECT_EQ(Find(next(), "E"), Stock("E", 1, 'A'));
        t.reset();
        ASSERT_TRUE(InAnotherProgram([&](DBASE& w) { return Remove(w, "C") && AddStock(w, Stock("C", 1, 'A')); }));
    }
}

TEST_F(RecfileLookups, ASearchSeesTheObjectsOwnChanges) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    ASSERT_EQ(Find(t, "A"), Stock("A", 1, 'A'));
    ASSERT_TRUE(Reprice(t, "C", 4.0));
    EXPECT_EQ(Find(t, "B"), Stock("B", 1, 'A'));
    EXPECT_EQ(Find(t, "C"), Stock("C", 1, 'A', 4.0));
    ASSERT_TRUE(Remove(t, "D"));
    EXPECT_EQ(Find(t, "D"), "");
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "a run that commits" : "a run that ends without its commit");
        {
            TBtree::WriteRun run(t);
            ASSERT_TRUE(Reprice(t, "E", 5.0));
            EXPECT_EQ(Find(t, "E"), Stock("E", 1, 'A', 5.0));  // inside the run, before its end
            EXPECT_EQ(Find(t, "F"), Stock("F", 1, 'A'));
            if (commit) {
                ASSERT_TRUE(run.commit());
            }
        }
        const std::string e = commit ? Stock("E", 1, 'A', 5.0) : Stock("E", 1, 'A');
        EXPECT_EQ(Find(t, "E"), e);
        DBASE again("stock", NDX_READ, home().c_str());
        EXPECT_EQ(Find(again, "E"), e);
        EXPECT_EQ(Find(again, "F"), Stock("F", 1, 'A'));
    }
}

// A glance keeps the file's change counter for the calls inside it, yet a
// write of another object of this process inside it shows at once, and
// another program's commit inside it shows at the first search after it.
TEST_F(RecfileLookups, ASearchInAGlanceSeesWritesOfThisProcess) {
    DBASE t("stock", NDX_READ, home().c_str());
    DBASE w("stock", NDX_READWRITE, home().c_str());
    {
        TBtree::Glance glance(t);
        ASSERT_EQ(Find(t, "B"), Stock("B", 1, 'A'));
        ASSERT_TRUE(Reprice(w, "B", 8.0));
        EXPECT_EQ(Find(t, "B"), Stock("B", 1, 'A', 8.0));
        ASSERT_TRUE(Remove(w, "C"));
        EXPECT_EQ(Find(t, "C"), "");
    }
    {
        TBtree::Glance glance(t);
        ASSERT_EQ(Find(t, "D"), Stock("D", 1, 'A'));
        ASSERT_TRUE(InAnotherProgram([&](DBASE& o) { return Reprice(o, "D", 5.0); }));
    }
    EXPECT_EQ(Find(t, "D"), Stock("D", 1, 'A', 5.0));
}

// Inside a read run, an own write ends the run's transaction and lets other
// programs commit: a search after it sees their change, not the entries kept.
TEST_F(RecfileLookups, ASearchInARunSeesWhatOthersCommittedAfterAnOwnWrite) {
    DBASE t("stock", NDX_READWRITE, home().c_str());
    TBtree::ReadRun run(t);
    ASSERT_EQ(Find(t, "A"), Stock("A", 1, 'A'));
    ASSERT_TRUE(Reprice(t, "B", 2.0));
    ASSERT_TRUE(InAnotherProgram([&](DBASE& w) { return Reprice(w, "D", 6.0); }));
    EXPECT_EQ(Find(t, "D"), Stock("D", 1, 'A', 6.0));
    EXPECT_EQ(Find(t, "B"), Stock("B", 1, 'A', 2.0));
}

// A search found in the entries kept stands on its entry for the walk on.
TEST_F(RecfileLookups, AWalkGoesOnFromAKeptSearch) {
    {
        DBASE first("stock", NDX_READ, home().c_str());
        ASSERT_EQ(Find(first, "A"), Stock("A", 1, 'A'));
    }
    DBASE t("stock", NDX_READ, home().c_str());
    const int index = t.OpenIndex("ticker");
    char key[NDX_MAXKEY];
    t.MakeKey(index, key, "s", "C");
    ASSERT_TRUE(t.DbSearch(index, key, NDX_EXACT));
    EXPECT_EQ(TickerOf(Current(t)), "C");
    ASSERT_TRUE(t.DbNext(index));
    EXPECT_EQ(TickerOf(Current(t)), "D");
}

// Another program cuts the open table's files to nothing between two
// searches: the second is answered (with nothing found), and the process
// does not fault reading the header of a file shorter than what SQLite
// mapped of it.
TEST_F(RecfileLookups, AFileShortenedInPlaceBetweenSearchesIsAnswered) {
    const pid_t pid = fork();
    if (pid == 0) {
        DBASE t("stock", NDX_READ, home().c_str());
        if (Find(t, "A") != Stock("A", 1, 'A')) _exit(2);
        for (const char* file : {"stock.adf", "stock.ndx"})
            if (truncate(homeFile(file).c_str(), 0) != 0) _exit(3);
        _exit(Find(t, "B").empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
