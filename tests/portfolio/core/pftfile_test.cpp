// Portfolio files through the core's reader and writer: what a header alone,
// a closed position and a 'K' record become on disk, a book saved again
// without new prices, files that are not of this format (refused, kept), and
// saves that fail or are cut off (the old file kept).
#include "portfolio/core/pftfile.h"
#include "portfolio/core/bookfile.h"
#include "tests/portfolio/core/portfoliohome.h"
#include "tests/support/killpoint/killpoint.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace lltest;
using namespace std::string_literals;

class PortfolioFileTest : public PortfolioHome {
protected:
    std::string path = PortfolioFilePath("ACCT");

    int Read(TransBook& book, AcctRecord& account, int* changed = nullptr) {
        return ReadPortfolio(path.c_str(), account, book, kNoDate, 0, 1, 5, changed);
    }

    // A closed long of 40 shares and its journal row, as a full close leaves them.
    static void AddClosed(TransBook& book, float open, float close) {
        Transaction t{};
        book.NewRecord(t);
        t.InitLong("NONE", 100, open, 40, 0, 1);
        t.SetClosed(120, close, 40, 8);
        ASSERT_TRUE(book.Add(t));
        ASSERT_TRUE(book.AddJournal(t));
    }

    // Saves a book of `rows` deposits and gives the file's bytes.
    std::string SaveDeposits(TransBook& book, int rows) {
        for (int i = 0; i < rows; ++i) book.Add(Cash('+', 1.0f + i, db.Day(0, 1)));
        SaveBook(path, book);
        return readFile(path);
    }

    // Every file of the profit directory, so a test sees no scratch file left.
    std::vector<std::string> ProfitFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(homeFile("prf")))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(PortfolioFileTest, AHeaderAloneOpensWithNoRowsAndKeepsItsAccount) {
    std::string account(kAcctRecordSize, '\0');
    account.replace(0, 8, "ACCT\0xyz"s);  // bytes after the name's NUL
    account.replace(9, 11, "Retirement\0"s);
    account.replace(82, 4, "\x00\x00\x48\x42"s);  // cash balance 50
    writeFile(path, "\x05\x50"s + account);

    TransBook book;
    AcctRecord read{};
    EXPECT_EQ(Read(book, read), kPortfolioReadable);
    EXPECT_EQ(book.rows.count, 0);
    std::string bytes(kAcctRecordSize, '\0');
    EncodeAcctRecord(read, reinterpret_cast<uint8_t*>(bytes.data()));
    EXPECT_EQ(bytes, account);

    // Saved again, the header takes the book's cash (none) and nothing else changes.
    ASSERT_EQ(WritePortfolio(path.c_str(), read, book), 1);
    EXPECT_EQ(readFile(path), "\x05\x50"s + account.substr(0, 82) + "\0\0\0\0"s);
}

TEST_F(PortfolioFileTest, AClosedPositionSavesOneRecordAndReadsBackWithItsJournalRow) {
    TransBook book;
    AddClosed(book, 20, 25);
    ASSERT_EQ(book.rows.count, 2);
    book.ComputeTotals();
    SaveBook(path, book);
    EXPECT_EQ(readFile(path).size(), 722u);

    TransBook back;
    AcctRecord account{};
    ASSERT_EQ(Read(back, account), kPortfolioReadable);
    EXPECT_EQ(back.rows.count, 2);
    EXPECT_EQ(back.closedCount, 1);
    EXPECT_EQ(back.cashCount, 1);  // the journal row
    EXPECT_EQ(back.rows.items[1].status, 'J');
    EXPECT_EQ(account.cashBalance, 192.0f);  // 40 x 25 - 8 in, 40 x 20 out
}

TEST_F(PortfolioFileTest, KindKIsWrittenAsDAndStaysKInMemory) {
    TransBook book;
    Transaction t{};
    book.NewRecord(t);
    t.InitLong("NONE", 100, 10, 5, 0, 1);
    t.kind = 'K';
    ASSERT_TRUE(book.Add(t));
    SaveBook(path, book);
    EXPECT_EQ(readFile(path)[kPortfolioHeaderSize + 5], 'D');
    EXPECT_EQ(book.rows.items[0].kind, 'K');
}

TEST_F(PortfolioFileTest, OpeningAndSavingWithoutNewPricesChangesNoByte) {
    MakeCloses("AAA", db.Day(0, 10), {20, 21, 22, 21, 23, 24, 22, 23, 25, 24});
    MakeCloses("BBB", db.Day(0, 10), {50, 49, 48, 47, 49, 50, 51, 52, 50, 49});
    TransBook book;
    Transaction t = Cash('+', 10000, db.Day(0, 10));
    t.SetNumber(book.nextNumber, 0);
    book.Add(t);
    book.NewRecord(t);
    t.InitLong("AAA", db.Day(1, 10), 0, 100, 9.95f, 1);
    ASSERT_TRUE(t.FillFromTicker());
    t.SetFixedStop(19);
    ll::CopyText(t.note, "bought");
    std::memcpy(t.note + 7, "left over", 9);  // bytes after the note's NUL
    t.Update(0, 1, 5, kNoDate, 1);
    book.Add(t);
    book.NewRecord(t);
    t.InitShort("BBB", db.Day(2, 10), 0, 50, 5, 1);
    ASSERT_TRUE(t.FillFromTicker());
    t.Update(0, 1, 5, kNoDate, 1);
    book.Add(t);
    AddClosed(book, 20, 25);
    book.ComputeTotals();
    SaveBook(path, book);
    const std::string saved = readFile(path);

    TransBook again;
    AcctRecord account{};
    int changed = -1;
    ASSERT_EQ(Read(again, account, &changed), kPortfolioReadable);
    EXPECT_EQ(changed, 0);
    ASSERT_EQ(WritePortfolio(path.c_str(), account, again), 1);
    EXPECT_TRUE(readFile(path) == saved);
}

TEST_F(PortfolioFileTest, OtherFormatsAreUnreadableAndNeverSavedOver) {
    const std::string account(kAcctRecordSize, 'a');
    for (const std::string& bytes : {"\x04\x50"s + account + std::string(634, 'r'),  // an older format
                                     "\x05\x50"s + std::string(58, 'h'),             // a short header (60 bytes)
                                     "\x34\x12"s + account}) {
        writeFile(path, bytes);
        TransBook book;
        AcctRecord read{};
        EXPECT_EQ(Read(book, read), kPortfolioUnreadable);
        EXPECT_EQ(book.rows.count, 0);
        book.Add(Cash('+', 100, db.Day(0, 1)));
        EXPECT_EQ(WritePortfolio(path.c_str(), read, book), 0);
        EXPECT_TRUE(readFile(path) == bytes);
    }
}

TEST_F(PortfolioFileTest, MissingEmptyAndFragmentEndedFiles) {
    TransBook book;
    AcctRecord account{};
    EXPECT_EQ(Read(book, account), kPortfolioMissing);
    book.Add(Cash('+', 100, db.Day(0, 1)));
    EXPECT_EQ(WritePortfolio(path.c_str(), account, book), 0);
    EXPECT_FALSE(std::filesystem::exists(path));  // a missing file gets nothing

    writeFile(path, "");
    EXPECT_EQ(Read(book, account), kPortfolioEmpty);
    book.Add(Cash('+', 100, db.Day(0, 1)));
    ASSERT_EQ(WritePortfolio(path.c_str(), account, book), 1);
    writeFile(path, readFile(path) + std::string(633, 'x'));  // a fragment short of a record
    EXPECT_EQ(Read(book, account), kPortfolioReadable);
    EXPECT_EQ(book.rows.count, 1);
}

TEST_F(PortfolioFileTest, AFailedSaveKeepsTheOldFile) {
    TransBook book;
    const std::string saved = SaveDeposits(book, 200);
    book.Add(Cash('-', 5, db.Day(0, 1)));
    AcctRecord account{};

    // A write refused part way (the file-size limit), then a read-only file.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int written = WritePortfolio(path.c_str(), account, book);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(written, 0);
    EXPECT_TRUE(readFile(path) == saved);
    EXPECT_EQ(ProfitFiles(), std::vector<std::string>{"ACCT.pft"});

    chmod(path.c_str(), 0444);
    EXPECT_EQ(WritePortfolio(path.c_str(), account, book), 0);
    EXPECT_TRUE(readFile(path) == saved);
}

TEST_F(PortfolioFileTest, ASaveCutOffAtAnyStepLeavesTheOldFileOrTheNewOne) {
    TransBook book;
    const std::string saved = SaveDeposits(book, 100);
    book.Add(Cash('D', 7, db.Day(0, 1)));
    auto save = [&] {
        AcctRecord account{};
        WritePortfolio(path.c_str(), account, book);
    };
    for (KillCall call : {KillCall::Write, KillCall::Fsync, KillCall::Rename}) {
        const KillRun run = RunKilledAt(call, 1, save);
        ASSERT_TRUE(run.killed);
        EXPECT_TRUE(readFile(path) == saved) << static_cast<int>(call);
    }
    save();
    EXPECT_EQ(readFile(path).size(), saved.size() + kTransactionSize);
}

}  // namespace
