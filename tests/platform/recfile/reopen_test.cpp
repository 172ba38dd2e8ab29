// Opening a table again after its objects closed: whatever happened to its
// files meanwhile (another program's changes, a new table made or installed in
// their place, bytes copied over them, a delete) shows at the next open, and a
// closed table holds no sharing lock.
#include "platform/recfile/dbase.h"
#include "platform/recfile/tbtree.h"
#include "platform/suiteio/files.h"
#include "tests/platform/recfile/recfixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace lltest;

namespace {

class RecfileReopen : public lltest::SuiteHomeTest {
protected:
    // A stock table made as MakeStockTable does, holding these records.
    void makeTable(const char* name, const std::vector<std::string>& tickers) {
        MakeStockTable(home(), name);
        DBASE t(name, NDX_READWRITE, home().c_str());
        for (const std::string& ticker : tickers) ASSERT_TRUE(AddStock(t, Stock(ticker, 1, 'A')));
    }

    // The tickers of the table in index order, or the failed open's status.
    std::vector<std::string> tickers(int& status, const char* name = "stock") {
        DBASE t(name, NDX_READ, home().c_str());
        status = t.status;
        std::vector<std::string> found;
        int index = t.OpenIndex("ticker");
        for (int ok = t.DbFirst(index); ok; ok = t.DbNext(index)) found.push_back(TickerOf(Current(t)));
        return found;
    }
};

// Runs body in another process: true when it succeeded there.
bool InAnotherProgram(const std::function<bool()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each case changes its own table, so that all of them can be made before
// the files are left to settle.
TEST_F(RecfileReopen, WhatHappenedToAClosedTableShowsAtTheNextOpen) {
    struct Case {
        const char* what;
        std::function<bool(const std::string& table)> change;
        int status;
        std::vector<std::string> tickers;
    } cases[] = {
        {"another program adds a record",
         [this](const std::string& table) {
             return InAnotherProgram([&] {
                 DBASE t(table.c_str(), NDX_READWRITE, home().c_str());
                 return AddStock(t, Stock("C", 1, 'A'));
             });
         },
         NDX_OK,
         {"A", "B", "C"}},
        // Made by the same calls, so only its creation tells the new file from
        // the old one.
        {"another program makes the table afresh",
         [this](const std::string& table) {
             return InAnotherProgram([&] {
                 makeTable(table.c_str(), {"X", "Y"});
                 return !::testing::Test::HasFailure();
             });
         },
         NDX_OK,
         {"X", "Y"}},
        {"a new table is installed over both files",
         [this](const std::string& table) {
             makeTable("scratch", {"N"});
             return TOV_Install(homeFile("scratch.adf").c_str(), homeFile(table + ".adf").c_str()) == 0 &&
                    TOV_Install(homeFile("scratch.ndx").c_str(), homeFile(table + ".ndx").c_str()) == 0;
         },
         NDX_OK,
         {"N"}},
        {"another table's files are copied over both in place",
         [this](const std::string& table) {
             makeTable("other", {"P", "Q"});
             lltest::writeFile(homeFile(table + ".adf"), lltest::readFile(homeFile("other.adf")));
             lltest::writeFile(homeFile(table + ".ndx"), lltest::readFile(homeFile("other.ndx")));
             return true;
         },
         NDX_OK,
         {"P", "Q"}},
        {"another table's index half is copied over it in place",
         [this](const std::string& table) {
             makeTable("other", {"A", "B"});
             lltest::writeFile(homeFile(table + ".ndx"), lltest::readFile(homeFile("other.ndx")));
             return true;
         },
         NDX_EBADFILE,
         {}},
        {"both files are deleted",
         [this](const std::string& table) {
             return TOV_Delete(homeFile(table + ".adf").c_str()) > 0 &&
                    TOV_Delete(homeFile(table + ".ndx").c_str()) > 0;
         },
         NDX_ENOFILE,
         {}},
    };
    // Files just written, and files whose times lie seconds in the past, so
    // that an open may take an untouched file's header as it was.
    for (bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "files settled" : "files just written");
        auto tableOf = [](std::size_t i) { return "case" + std::to_string(i); };
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            std::filesystem::remove(homeFile(tableOf(i) + ".adf"));
            std::filesystem::remove(homeFile(tableOf(i) + ".ndx"));
            makeTable(tableOf(i).c_str(), {"A", "B"});
        }
        if (settled) std::this_thread::sleep_for(std::chrono::milliseconds(3200));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            for (const char* name : {"scratch", "other"}) {
                std::filesystem::remove(homeFile(std::string(name) + ".adf"));
                std::filesystem::remove(homeFile(std::string(name) + ".ndx"));
            }
            int status = -1;
            ASSERT_EQ(tickers(status, tableOf(i).c_str()), (std::vector<std::string>{"A", "B"}));
            ASSERT_EQ(tickers(status, tableOf(i).c_str()), (std::vector<std::string>{"A", "B"}));  // taken back
            ASSERT_TRUE(c.change(tableOf(i)));
            EXPECT_EQ(tickers(status, tableOf(i).c_str()), c.tickers);
            EXPECT_EQ(status, c.status);
        }
    }
}

// Each open of a table or list taken back from those closed before holds its
// files as the first did: neither half is deleted or renamed while it is open,
// and both are free again once it closes.
TEST_F(RecfileReopen, EveryOpenAgainHoldsItsSharingLocks) {
    makeTable("stock", {"A"});
    { TBtree list("order.lis", NDX_CREATE, home().c_str()); }
    const std::string adf = homeFile("stock.adf"), ndx = homeFile("stock.ndx"), lis = homeFile("order.lis");
    const std::string moved = homeFile("moved");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            DBASE t("stock", round == 1 ? NDX_READWRITE : NDX_READ, home().c_str());
            TBtree list("order.lis", NDX_READ, home().c_str());
            ASSERT_EQ(t.status, NDX_OK);
            ASSERT_EQ(list.status, NDX_OK);
            for (const std::string& file : {adf, ndx, lis}) {
                EXPECT_LT(TOV_Delete(file.c_str()), 0) << file;
                EXPECT_LT(TOV_Rename(file.c_str(), moved.c_str()), 0) << file;
                EXPECT_FALSE(InAnotherProgram([&] { return TOV_Delete(file.c_str()) > 0; })) << file;
            }
            EXPECT_EQ(DBASE("stock", NDX_CREATE, home().c_str()).status, NDX_EINUSE);
        }
        for (const std::string& file : {adf, ndx, lis}) {
            ASSERT_EQ(TOV_Rename(file.c_str(), moved.c_str()), 0) << file;  // closed: free
            ASSERT_EQ(TOV_Rename(moved.c_str(), file.c_str()), 0) << file;
        }
    }
}

// A closed table keeps a descriptor of its file; when that goes while the file
// is open here under another spelling of its path, the open's locks stay: a
// write run under way keeps other programs' writers waiting.
TEST_F(RecfileReopen, ADescriptorKeptByAClosedTableNeverTakesAnOpensLocks) {
    makeTable("stock", {"A"});
    { DBASE parked("stock", NDX_READ, home().c_str()); }
    const std::string other = home() + "./";  // the same folder, spelt otherwise
    DBASE writer("stock", NDX_READWRITE, other.c_str());
    ASSERT_EQ(writer.status, NDX_OK);
    TBtree::WriteRun run(writer);
    ASSERT_TRUE(AddStock(writer, Stock("B", 1, 'A')));
    // Enough other files closed after it to push the first out of the pool.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "list" + std::to_string(i) + ".lis";
        { TBtree made(name.c_str(), NDX_CREATE, home().c_str()); }
        TBtree reopened(name.c_str(), NDX_READ, home().c_str());
    }
    // Another program would find the writer's reserved lock (SQLite's byte
    // after its pending byte at 1 GiB) free when this process had lost it.
    EXPECT_FALSE(InAnotherProgram([&] {
        const int fd = ::open(homeFile("stock.adf").c_str(), O_RDWR | O_CLOEXEC);
        struct flock reserved {};
        reserved.l_type = F_WRLCK;
        reserved.l_whence = SEEK_SET;
        reserved.l_start = 0x40000001;
        reserved.l_len = 1;
        return fd >= 0 && fcntl(fd, F_GETLK, &reserved) == 0 && reserved.l_type == F_UNLCK;
    }));
}

// A list rebuilt by the same calls has the old one's header but for its
// creation count.
TEST_F(RecfileReopen, AKeyFileMadeAfreshInPlaceShowsAtTheNextOpen) {
    auto make = [this](const char* key) {
        TBtree list("names.lis", NDX_CREATE, home().c_str());
        char k[NDX_MAXKEY];
        return list.CreateNdx("main", 1, 16) == 0 && list.MakeKey(0, k, "s", key) > 0 && list.Insert(0, k, 1) == 0;
    };
    auto first = [this] {
        TBtree list("names.lis", NDX_READ, home().c_str());
        char k[NDX_MAXKEY] = {};
        return list.Next(0) == 1 && list.CurrentKey(0, k) > 0 ? std::string(k + 1) : std::string();
    };
    ASSERT_TRUE(make("OLD"));
    ASSERT_EQ(first(), "OLD");
    ASSERT_TRUE(InAnotherProgram([&] { return make("NEW"); }));
    EXPECT_EQ(first(), "NEW");
}

TEST_F(RecfileReopen, AnIndexAnotherProgramMadeIsThereAtTheNextOpen) {
    MakeStockTable(home());
    const NDXINFO byActive = {"active", 1, {4, 0xFF}};
    EXPECT_EQ(DBASE("stock", NDX_READ, home().c_str()).OpenIndex("active"), -1);
    ASSERT_TRUE(InAnotherProgram([&] {
        DBASE t("stock", NDX_READWRITE, home().c_str());
        return t.MakeIndex(&byActive) != 0;
    }));
    EXPECT_GT(DBASE("stock", NDX_READ, home().c_str()).OpenIndex("active"), 0);
}

// An object that writes records keeps its list of indexes across its own
// writes, yet sees one that another program made before or after a write.
TEST_F(RecfileReopen, OwnWritesKeepNoIndexListThatAnotherProgramChanged) {
    MakeStockTable(home());
    const NDXINFO byActive = {"active", 1, {4, 0xFF}};
    DBASE t("stock", NDX_READWRITE, home().c_str());
    ASSERT_TRUE(AddStock(t, Stock("IBM", 1, 'A', 12.5, 1)));
    auto rewriteFirst = [&] {
        std::string record = Current(t);
        return t.DbFirst(0) && !(record = Current(t)).empty() && t.PutRawBuffer(record.data(), kStockLength) &&
               t.DbUpdate();
    };
    ASSERT_TRUE(rewriteFirst());
    EXPECT_EQ(t.OpenIndex("active"), -1);
    ASSERT_TRUE(InAnotherProgram([&] {
        DBASE other("stock", NDX_READWRITE, home().c_str());
        return other.MakeIndex(&byActive) != 0;
    }));
    ASSERT_TRUE(rewriteFirst());  // made before this write
    EXPECT_GT(t.OpenIndex("active"), 0);
    ASSERT_TRUE(rewriteFirst());
    ASSERT_TRUE(InAnotherProgram([&] {
        DBASE other("stock", NDX_READWRITE, home().c_str());
        return other.DeleteIndex("active") != 0;
    }));
    EXPECT_EQ(t.OpenIndex("active"), -1) << "removed after this object's last write";
}

TEST_F(RecfileReopen, AReopenedObjectStartsWithNothingCurrent) {
    MakeStockTable(home());
    {
        DBASE t("stock", NDX_READWRITE, home().c_str());
        ASSERT_TRUE(AddStock(t, Stock("A", 7, 'G', 9.5, 1)));
        ASSERT_NE(t.DbFirst(0), 0);
    }
    DBASE t("stock", NDX_READWRITE, home().c_str());
    ASSERT_EQ(t.status, NDX_OK);
    EXPECT_EQ(t.DbGetRecordNumber(), -1);
    EXPECT_EQ(t.GetRawBuffer(std::string(kStockLength, '#').data(), kStockLength), 0);
    EXPECT_EQ(t.Next(1), 1);  // an index not positioned stands before its first entry
    // A record put in part keeps the rest of a fresh, empty buffer.
    ASSERT_NE(t.PutRawBuffer("B", 2), 0);
    ASSERT_NE(t.DbAdd(), 0);
    EXPECT_EQ(Hex(Current(t)), Hex(std::string("B") + std::string(kStockLength - 1, '\0')));
}

}  // namespace
