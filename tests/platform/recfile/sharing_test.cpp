// Several objects and programs on one file: concurrent writers lose nothing,
// a writer killed mid-work leaves every record it finished, a walk never
// returns what another writer removed, an open file is not deleted or
// emptied under its users, and a read run lets go of the file for writes.
#include "platform/recfile/dbase.h"
#include "platform/recfile/tbtree.h"
#include "platform/suiteio/files.h"
#include "tests/platform/recfile/recfixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace lltest;

namespace {

class RecfileSharing : public lltest::SuiteHomeTest {
protected:
    void SetUp() override { MakeStockTable(home()); }

    // Runs body in a child process; its exit status is body's result.
    template <typename Body>
    pid_t spawn(Body body) {
        pid_t pid = fork();
        if (pid == 0) _exit(body() ? 0 : 1);
        return pid;
    }

    static int exitStatus(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A record rewritten by the object a test holds (over the one it finds
    // for the ticker, or over its current record), or by another program.
    enum Who { Here, Elsewhere, HereInPlace };
    struct Rewrite {
        Who who;
        const char* ticker;
        std::string record;
    };
    struct RewriteCase {
        const char* name;
        std::vector<Rewrite> changes;
    };

    static bool RewriteFound(DBASE& t, const char* ticker, const std::string& record) {
        char key[NDX_MAXKEY];
        const int index = t.OpenIndex("ticker");
        t.MakeKey(index, key, "s", ticker);
        return t.DbSearch(index, key, NDX_EXACT) && t.PutRawBuffer(record.data(), kStockLength) && t.DbUpdate();
    }

    bool apply(DBASE& here, const std::string& table, const Rewrite& change) {
        if (change.who == HereInPlace) return here.PutRawBuffer(change.record.data(), kStockLength) && here.DbUpdate();
        if (change.who == Here) return RewriteFound(here, change.ticker, change.record);
        return exitStatus(spawn([&] {
                   DBASE other(table.c_str(), NDX_READWRITE, home().c_str());
                   return other.status == NDX_OK && RewriteFound(other, change.ticker, change.record);
               })) == 0;
    }

    static std::string ticker(char prefix, int i) {
        std::string digits = std::to_string(100000 + i % 100000);
        return prefix + digits.substr(1);
    }

    // A writer in another process adds K00000, K00001, ... (keeping its
    // journal when asked), reporting each once it is in; it is killed once
    // `atLeast` are reported. The last reported, or -1 when it did not die
    // by the kill.
    int addUntilKilled(int atLeast, bool keepJournal) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return -1;
        pid_t child = spawn([&] {
            close(pipeFds[0]);
            DBASE t("stock", NDX_READWRITE, home().c_str());
            std::optional<TBtree::KeptJournal> kept;
            if (keepJournal) kept.emplace(t);
            for (int i = 0; !t.status; ++i) {
                if (!AddStock(t, Stock(ticker('K', i), 1, 'A'))) return false;
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) return false;  // finished: reported
            }
            return false;
        });
        close(pipeFds[1]);
        int finished = -1, i;
        while (finished < atLeast && read(pipeFds[0], &i, sizeof i) == sizeof i) finished = i;
        kill(child, SIGKILL);
        while (read(pipeFds[0], &i, sizeof i) == sizeof i) finished = i;
        close(pipeFds[0]);
        return exitStatus(child) == -1 ? finished : -1;
    }
};

TEST_F(RecfileSharing, TwoProcessesAddingAtOnceLoseNothing) {
    constexpr int kEach = 10000;
    auto writer = [&](char prefix) {
        return [&, prefix] {
            DBASE t("stock", NDX_READWRITE, home().c_str());
            if (t.status) return false;
            for (int i = 0; i < kEach; ++i)
                if (!AddStock(t, Stock(ticker(prefix, i), static_cast<int16_t>(i), 'A'))) return false;
            return true;
        };
    };
    pid_t a = spawn(writer('A')), b = spawn(writer('B'));
    EXPECT_EQ(exitStatus(a), 0);
    EXPECT_EQ(exitStatus(b), 0);

    DBASE t("stock", NDX_READ, home().c_str());
    ASSERT_EQ(t.status, NDX_OK);
    EXPECT_EQ(t.GetNumRecords(), 2 * kEach);
    int byTicker = t.OpenIndex("ticker");
    int n = 0;
    std::string last;
    for (int ok = t.DbFirst(byTicker); ok; ok = t.DbNext(byTicker), ++n) {
        std::string record = Current(t);
        std::string expected = ticker(n < kEach ? 'A' : 'B', n % kEach);
        ASSERT_EQ(TickerOf(record), expected);
        ASSERT_EQ(Hex(record), Hex(Stock(expected, static_cast<int16_t>(n % kEach), 'A')));
    }
    EXPECT_EQ(n, 2 * kEach);
}

TEST_F(RecfileSharing, AKilledWriterLeavesEveryRecordItFinished) {
    const int finished = addUntilKilled(300, false);
    ASSERT_GE(finished, 300);

    DBASE t("stock", NDX_READ, home().c_str());
    ASSERT_EQ(t.status, NDX_OK);
    int byTicker = t.OpenIndex("ticker");
    char key[NDX_MAXKEY];
    for (int k = 0; k <= finished; ++k) {
        t.MakeKey(byTicker, key, "s", ticker('K', k).c_str());
        ASSERT_NE(t.DbSearch(byTicker, key, NDX_EXACT), 0) << ticker('K', k);
    }
    // The index holds exactly the records there are: at most one more than
    // reported, committed just before the kill.
    long records = t.GetNumRecords();
    int indexed = 0;
    for (int ok = t.DbFirst(byTicker); ok; ok = t.DbNext(byTicker)) ++indexed;
    EXPECT_EQ(indexed, records);
    EXPECT_LE(records, finished + 2);
}

TEST_F(RecfileSharing, AWriterThatDiedMidCommitIsUndoneByTheNextReader) {
    constexpr int kRecords = 3000;
    {
        DBASE t("stock", NDX_READWRITE, home().c_str());
        for (int i = 0; i < kRecords; ++i) ASSERT_TRUE(AddStock(t, Stock(ticker('R', i), 1, 'A')));
    }
    std::string adf = homeFile("stock.adf"), before = lltest::readFile(adf);
    // A writer that has already overwritten part of the file when it dies
    // (with a tiny page cache its changes spill into the file before commit),
    // leaving the journal behind: the child exits without commit or close.
    pid_t dying = spawn([&] {
        sqlite3* db = nullptr;
        return sqlite3_open(adf.c_str(), &db) == SQLITE_OK &&
               sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; DELETE FROM ll_record; DELETE FROM ll_key", nullptr,
                            nullptr, nullptr) == SQLITE_OK;
    });
    ASSERT_EQ(exitStatus(dying), 0);
    ASSERT_TRUE(std::filesystem::exists(adf + "-journal"));
    ASSERT_NE(lltest::readFile(adf), before);

    DBASE t("stock", NDX_READ, home().c_str());  // a read-only open still rolls the journal back
    ASSERT_EQ(t.status, NDX_OK);
    EXPECT_EQ(t.GetNumRecords(), kRecords);
    int byTicker = t.OpenIndex("ticker"), walked = 0;
    for (int ok = t.DbFirst(byTicker); ok; ok = t.DbNext(byTicker)) ++walked;
    EXPECT_EQ(walked, kRecords);
    EXPECT_FALSE(std::filesystem::exists(adf + "-journal"));
}

TEST_F(RecfileSharing, AWalkSeesWhatOthersChangedAhead) {
    DBASE walker("stock", NDX_READWRITE, home().c_str());
    for (const char* name : {"A", "B", "C", "D", "E"}) ASSERT_TRUE(AddStock(walker, Stock(name, 1, 'A')));
    int byTicker = walker.OpenIndex("ticker");
    ASSERT_NE(walker.DbFirst(byTicker), 0);  // reads ahead past "A"

    pid_t other = spawn([&] {
        DBASE t("stock", NDX_READWRITE, home().c_str());
        char key[NDX_MAXKEY];
        int index = t.OpenIndex("ticker");
        t.MakeKey(index, key, "s", "C");
        return t.DbSearch(index, key, NDX_EXACT) && t.DbDelete() && AddStock(t, Stock("CC", 1, 'A'));
    });
    ASSERT_EQ(exitStatus(other), 0);

    std::vector<std::string> rest;
    while (walker.DbNext(byTicker)) rest.push_back(TickerOf(Current(walker)));
    EXPECT_EQ(rest, (std::vector<std::string>{"B", "CC", "D", "E"}));
}

// A walk that read ahead keeps what it read past commits of this process
// that only rewrote records it has left behind; any other change (a record
// ahead, a key, another program's commit, even one that follows such a
// rewrite) shows as a fresh open of the table shows it.
TEST_F(RecfileSharing, AWalkReadAheadOutlivesOnlyRewritesBehindIt) {
    const std::string priceBehind = Stock("A", 1, 'A', 2.5);
    const RewriteCase cases[] = {
        {"a record behind", {{Here, "A", priceBehind}}},
        {"a record ahead", {{Here, "D", Stock("D", 1, 'A', 9)}}},
        {"behind, then another program ahead", {{Here, "A", priceBehind}, {Elsewhere, "E", Stock("E", 1, 'A', 7)}}},
        {"the same bytes behind, then another program ahead",
         {{Here, "A", Stock("A", 1, 'A')}, {Elsewhere, "E", Stock("E", 1, 'A', 7)}}},
        {"another program ahead, then behind", {{Elsewhere, "E", Stock("E", 1, 'A', 7)}, {Here, "A", priceBehind}}},
        {"behind, then a key ahead", {{Here, "A", priceBehind}, {Here, "F", Stock("FF", 1, 'A')}}},
        {"behind twice, then ahead",
         {{Here, "A", priceBehind}, {Here, "B", Stock("B", 2, 'A')}, {Here, "G", Stock("G", 3, 'C')}}},
    };
    int made = 0;
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "walk" + std::to_string(made++);
        MakeStockTable(home(), name.c_str());
        DBASE writer(name.c_str(), NDX_READWRITE, home().c_str());
        for (const char* t : {"A", "B", "C", "D", "E", "F", "G", "H"}) ASSERT_TRUE(AddStock(writer, Stock(t, 1, 'A')));
        DBASE walker(name.c_str(), NDX_READ, home().c_str());
        const int byTicker = walker.OpenIndex("ticker");
        ASSERT_NE(walker.DbFirst(byTicker), 0);  // reads ahead past "A"
        ASSERT_NE(walker.DbNext(byTicker), 0);
        ASSERT_EQ(TickerOf(Current(walker)), "B");
        for (const Rewrite& change : c.changes) ASSERT_TRUE(apply(writer, name, change));
        std::vector<std::string> rest, fresh;
        while (walker.DbNext(byTicker)) rest.push_back(Hex(Current(walker)));
        DBASE reader(name.c_str(), NDX_READ, home().c_str());
        const int index = reader.OpenIndex("ticker");
        for (int ok = reader.DbFirst(index); ok; ok = reader.DbNext(index))
            if (TickerOf(Current(reader)) > "B") fresh.push_back(Hex(Current(reader)));
        EXPECT_EQ(rest, fresh);
    }
}

// Searches answered from what an earlier search read ahead show each record
// as a fresh open does: as this object last rewrote it, and as other
// programs changed it before or after.
TEST_F(RecfileSharing, SearchesReadAheadShowRecordsAsRewritten) {
    const std::string priceA = Stock("A", 1, 'A', 2.5);
    const RewriteCase cases[] = {
        {"the searched record", {{Here, "A", priceA}}},
        {"two records in turn", {{Here, "A", priceA}, {Here, "B", Stock("B", 2, 'B')}}},
        {"another program, then here", {{Elsewhere, "C", Stock("C", 1, 'A', 7)}, {Here, "A", priceA}}},
        {"another program between the search and its rewrite",
         {{Elsewhere, "C", Stock("C", 1, 'A', 7)}, {HereInPlace, "A", priceA}}},
        {"here, then another program", {{Here, "A", priceA}, {Elsewhere, "C", Stock("C", 1, 'A', 7)}}},
        {"the same bytes, then another program",
         {{Here, "A", Stock("A", 1, 'A')}, {Elsewhere, "C", Stock("C", 1, 'A', 7)}}},
        {"a key", {{Here, "A", priceA}, {Here, "D", Stock("DD", 1, 'A')}}},
    };
    auto found = [](DBASE& t, const char* ticker) {
        char key[NDX_MAXKEY];
        const int index = t.OpenIndex("ticker");
        t.MakeKey(index, key, "s", ticker);
        return t.DbSearch(index, key, NDX_EXACT) ? Hex(Current(t)) : std::string("none");
    };
    int made = 0;
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "search" + std::to_string(made++);
        MakeStockTable(home(), name.c_str());
        DBASE searcher(name.c_str(), NDX_READWRITE, home().c_str());
        for (const char* t : {"A", "B", "C", "D", "E"}) ASSERT_TRUE(AddStock(searcher, Stock(t, 1, 'A')));
        ASSERT_NE(found(searcher, "A"), "none");  // reads ahead past "A"
        for (const Rewrite& change : c.changes) ASSERT_TRUE(apply(searcher, name, change));
        DBASE reader(name.c_str(), NDX_READ, home().c_str());
        for (const char* t : {"A", "B", "C", "D", "DD", "E"}) EXPECT_EQ(found(searcher, t), found(reader, t)) << t;
    }
}

// A kept journal is emptied between commits, which other programs see at
// once, and goes at the end; a writer killed while it keeps one leaves every
// record it finished and an empty journal that the next commit removes.
TEST_F(RecfileSharing, AKeptJournalIsEmptiedBetweenCommitsAndGoesAtItsEnd) {
    const std::string journal = homeFile("stock.adf-journal");
    auto holds = [&](const char* name) {
        DBASE t("stock", NDX_READ, home().c_str());
        char key[NDX_MAXKEY];
        const int index = t.OpenIndex("ticker");
        t.MakeKey(index, key, "s", name);
        return t.DbSearch(index, key, NDX_EXACT) != 0;
    };
    {
        DBASE t("stock", NDX_READWRITE, home().c_str());
        TBtree::KeptJournal kept(t);
        for (const char* name : {"A", "B"}) {
            ASSERT_TRUE(AddStock(t, Stock(name, 1, 'A')));
            ASSERT_TRUE(std::filesystem::exists(journal));
            EXPECT_EQ(std::filesystem::file_size(journal), 0u);
            EXPECT_EQ(exitStatus(spawn([&] { return holds(name); })), 0) << name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(journal));

    const int finished = addUntilKilled(200, true);
    ASSERT_GE(finished, 200);
    for (int k = 0; k <= finished; ++k) ASSERT_TRUE(holds(ticker('K', k).c_str())) << k;
    {
        DBASE t("stock", NDX_READWRITE, home().c_str());
        EXPECT_EQ(t.GetNumRecords(), 2 + finished + 1 + (holds(ticker('K', finished + 1).c_str()) ? 1 : 0));
        ASSERT_TRUE(AddStock(t, Stock("Z", 1, 'A')));
    }
    EXPECT_FALSE(std::filesystem::exists(journal));
}

// A key file whose read runs a test can hold.
class RunTree : public TBtree {
public:
    using TBtree::ReadRun;
    using TBtree::TBtree;
};

TEST_F(RecfileSharing, AReadRunEndsItsTransactionForAWriteAndAtItsEnd) {
    const std::string first = Key({S("A")}), second = Key({S("B")}), third = Key({S("C")});
    RunTree tree("run.lis", NDX_CREATE, home().c_str());
    ASSERT_EQ(tree.status, NDX_OK);
    ASSERT_EQ(tree.CreateNdx("main", 1, 16), 0);
    ASSERT_EQ(tree.Insert(0, first.data(), 1), 0);
    auto holds = [&](const std::string& key, long value) {
        TBtree other("run.lis", NDX_READ, home().c_str());
        return other.status == NDX_OK && other.Locate(0, key.data(), NDX_EXACT) == value;
    };
    {
        RunTree::ReadRun run(tree);
        ASSERT_EQ(tree.Locate(0, first.data(), NDX_EXACT), 1);  // the run's transaction is open
        ASSERT_EQ(tree.Insert(0, second.data(), 2), 0);
        // Committed at once: another object and another program see it while
        // the run still lasts.
        EXPECT_TRUE(holds(second, 2));
        EXPECT_EQ(exitStatus(spawn([&] { return holds(second, 2); })), 0);
        EXPECT_EQ(tree.Next(0), 2);  // the next read takes a fresh transaction and sees the write
    }
    // The run is over, so its lock is gone: another program can commit.
    EXPECT_EQ(exitStatus(spawn([&] {
                  TBtree writer("run.lis", NDX_READWRITE, home().c_str());
                  return writer.status == NDX_OK && writer.Insert(0, third.data(), 3) == 0;
              })),
              0);
    EXPECT_EQ(tree.Locate(0, third.data(), NDX_EXACT), 3);
}

TEST_F(RecfileSharing, AnOpenTableIsNeitherDeletedNorEmptied) {
    std::string adf = homeFile("stock.adf");
    {
        DBASE open("stock", NDX_READ, home().c_str());
        ASSERT_EQ(open.status, NDX_OK);
        EXPECT_LT(TOV_Delete(adf.c_str()), 0);
        EXPECT_EQ(DBASE("stock", NDX_CREATE, home().c_str()).status, NDX_EINUSE);
        pid_t other = spawn([&] { return DBASE("stock", NDX_CREATE, home().c_str()).status == NDX_EINUSE; });
        EXPECT_EQ(exitStatus(other), 0);
        EXPECT_EQ(open.OpenIndex("ticker"), 1);
    }
    EXPECT_GT(TOV_Delete(adf.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(adf));
}

}  // namespace
