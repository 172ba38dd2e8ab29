// The transaction book: totals and gains worked out as the portfolio window
// shows them, the journal's running balance in cents, transaction numbers,
// the two sort orders, rows by view, purging a year, and a book larger than
// the lists of old could hold, through a save and a load.
#include "market/datetext.h"
#include "portfolio/core/bookfile.h"
#include "portfolio/core/pftfile.h"
#include "portfolio/core/transbook.h"
#include "tests/portfolio/core/portfoliohome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lltest;

// An open position numbered by the book, at a price with a last close.
Transaction Open(TransBook& book, char kind, const char* symbol, short day, float price, float shares, float fees,
                 float last) {
    Transaction t{};
    // The number comes from the book's nextNumber, which moves on when a row is added. A row
    // should therefore be added before the next one is built, or both get the same number.
    book.NewRecord(t);
    if (kind == 'S')
        t.InitShort(symbol, day, price, shares, fees, 1);
    else
        t.InitLong(symbol, day, price, shares, fees, 1);
    t.lastClose = last;
    t.SetClassLetter(ctStock);
    return t;
}

// A cash row numbered by the book.
Transaction CashRow(TransBook& book, char cashKind, float amount, short day) {
    Transaction t = Cash(cashKind, amount, day);
    t.SetNumber(book.nextNumber, 0);
    return t;
}

// Closes `shares` of the book's open record at `at`, as the Close command
// does: a partial close keeps the open row and numbers the closed one with a
// sub-number; each closed row brings its journal row.
void Close(TransBook& book, int at, short day, float price, float shares, float fees) {
    // Both are copies, not references: Add can grow the array and Remove shifts it, and either
    // would leave a reference pointing at the wrong place.
    Transaction q = book.rows.items[at];
    Transaction r = q;
    r.status = 'C';
    r.refDate = q.lastDate;
    r.SetClosed(day, price, shares, fees);
    if (shares != q.shares) {
        q.shares -= shares;
        book.SetAt(at, q);
        r.SetNumber(q.TransactionNumber(), book.NextSub(q.TransactionNumber()));
        // The open row keeps the opening fees in full, so the closed part must carry none or they
        // would count twice.
        r.openFees = 0;
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(book.Add(r));
        ASSERT_TRUE(book.AddJournal(r));
    } else {
        ASSERT_TRUE(book.Add(r));
        ASSERT_TRUE(book.AddJournal(r));
        // The new rows went in behind the open one, so `at` still points to it. Rows after it now
        // move down by one, which callers must allow for in later indexes.
        book.Remove(at);
    }
}

TEST(TransactionBook, TotalsOfALongAndOfAShort) {
    TransBook book;
    book.Add(CashRow(book, '+', 100, 10));
    book.Add(Open(book, 'B', "AAA", 10, 5, 10, 1, 6));
    book.ComputeTotals();
    // The purchase costs 5 x 10 + 1 = 51, leaving 100 - 51 = 49 in cash. At a last close of 6 the
    // position is worth 60, a gain of 9, or 9 / 51 = 17.647%, and the book is worth 49 + 60 = 109.
    EXPECT_EQ(book.cash, 49);
    EXPECT_EQ(book.invested, 51);
    EXPECT_EQ(book.openCost, 51);
    EXPECT_EQ(book.openValue, 60);
    EXPECT_EQ(book.unrealizedGain, 9);
    EXPECT_NEAR(book.unrealizedGainPct, 17.647, 1e-3);
    EXPECT_EQ(book.value, 109);

    TransBook shortBook;
    const Transaction s = Open(shortBook, 'S', "BBB", 10, 5, 10, 1, 4);
    shortBook.Add(s);
    shortBook.ComputeTotals();
    // The short sale brings in 5 x 10 - 1 = 49. For a short, openValue is that amount and openCost
    // is the price of buying back, 4 x 10 = 40. The book's percentage is taken on the latter, 9 /
    // 40 = 22.5%, while the row's own is 9 / 49.
    EXPECT_EQ(shortBook.cash, 49);
    EXPECT_EQ(shortBook.openValue, 49);
    EXPECT_EQ(shortBook.openCost, 40);
    EXPECT_EQ(shortBook.unrealizedGain, 9);
    EXPECT_EQ(shortBook.unrealizedGainPct, 22.5f);
    EXPECT_NEAR(s.GetGainPct(), 18.367, 1e-3);  // the row's own: of what the sale brought in
    EXPECT_EQ(shortBook.value, 9 + 49);
    EXPECT_EQ(shortBook.invested, 0);
}

TEST(TransactionBook, APartialCloseSplitsCostGainAndCash) {
    TransBook book;
    book.Add(CashRow(book, '+', 10000, 10));
    book.Add(Open(book, 'B', "AAA", 11, 20, 100, 10, 22));
    Close(book, 1, 15, 25, 40, 8);
    book.ComputeTotals();

    // The four rows are the deposit, the reduced open position, the closed part and its journal
    // row.
    ASSERT_EQ(book.rows.count, 4);
    EXPECT_STREQ(book.rows.items[2].NumberText(), "1001.1");
    EXPECT_EQ(book.rows.items[1].shares, 60);
    EXPECT_EQ(book.rows.items[1].openFees, 10);  // the open part keeps the opening fees
    // The purchase takes 20 x 100 + 10 = 2010 and the sale brings 25 x 40 - 8 = 992, so cash is
    // 10000 - 2010 + 992 = 8982.
    EXPECT_EQ(book.cash, 8982);
    // The 40 shares sold cost 800, so the gain is 992 - 800 = 192. The percentage counts the
    // closing fee as cost: 192 / 808.
    EXPECT_EQ(book.realizedGain, 192);
    EXPECT_NEAR(book.realizedGainPct, 23.762, 1e-3);
    // The 60 shares left gain 60 x 22 - (60 x 20 + 10) = 110, and 192 + 110 = 302. The base is
    // both costs together, 808 + 1210 = 2018.
    EXPECT_EQ(book.totalGain, 302);
    EXPECT_NEAR(book.totalGainPct, 14.965, 1e-3);
    EXPECT_EQ(book.value, 10302);
}

TEST(TransactionBook, GroupsIndexesAndSectorsStayOutOfTotalsAndJournal) {
    TransBook book;
    book.Add(CashRow(book, '+', 1000, 10));
    for (ClassType type : {ctIndex, ctGroup, ctSector}) {
        Transaction t = Open(book, 'B', "SPX", 11, 400, 1, 0, 420);
        t.SetClassLetter(type);
        EXPECT_NEAR(t.GetGain(), 20, 1e-6);  // the row still shows its gain
        book.Add(t);
    }
    book.ComputeTotals();
    EXPECT_EQ(book.cash, 1000);
    EXPECT_EQ(book.value, 1000);
    EXPECT_EQ(book.openCost, 0);
    book.SortByDate();
    // The three excluded rows still have an entry each, which repeats the balance before them, so
    // the vector stays parallel to the rows.
    EXPECT_EQ(book.runningBalance, (std::vector<double>{1000, 1000, 1000, 1000}));
}

// A closed row brings a journal row, so there can be more balances than rows listed: the first
// case lists two rows and expects three balances.
struct BalanceCase {
    const char* name;
    std::vector<Transaction> rows;  // added in this order (closed ones with their journal rows)
    std::vector<double> balances;   // after it
};

// A closed long, bought on one day and sold on another (its journal row
// comes with it when added).
Transaction RoundTrip(uint32_t number, short bought, float price, short sold, float proceeds, float shares,
                      float fees) {
    // The number is stored as given, already packed: the transaction number shifted left by 8,
    // with the sub-number in the low byte.
    Transaction t{};
    t.number = number;
    t.InitLong("AAA", bought, price, shares, fees, 1);
    t.SetClassLetter(ctStock);
    t.SetClosed(sold, proceeds, shares, fees);
    return t;
}

Transaction Numbered(Transaction t, uint32_t number) {
    t.number = number;
    return t;
}

TEST(TransactionBook, RunningBalanceInCentsSalesBeforePurchases) {
    TransBook scratch;
    Transaction laterBuy = Open(scratch, 'B', "BBB", 21, 10, 11, 0, 10);
    // The number drawn from the scratch book is replaced, so that it fits among those of the
    // second case.
    laterBuy.number = 1003 << 8;
    // In the second case the sale on day 21 lifts 0 to 120 before the purchase takes 110; the
    // other way round the balance would dip to -110. In the third, 90 + 10.125 = 100.125 becomes
    // 100.13 in cents. In the last, money coming in on a day precedes money going out whatever the
    // numbers: D and I (1002, 1003) come before the withdrawal (1001), and L before F.
    const std::vector<BalanceCase> cases = {
        {"deposit, buy 10 @ 50 fee 5, sale @ 60 fee 5",
         {Numbered(Cash('+', 1000, 10), 1000 << 8), RoundTrip(1001 << 8, 11, 50, 12, 60, 10, 5)},
         {1000.00, 495.00, 1090.00}},
        {"a sale on the day of a purchase comes first",
         {Numbered(Cash('+', 100, 20), 1000 << 8), laterBuy, RoundTrip(1001 << 8, 20, 10, 21, 12, 10, 0)},
         {100.00, 0.00, 120.00, 10.00}},
        {"a sale of 1 at 10 1/8",
         {Numbered(Cash('+', 100, 30), 1000 << 8), RoundTrip(1001 << 8, 30, 10, 31, 10.125f, 1, 0)},
         {100.00, 90.00, 100.13}},
        {"every cash kind",
         {Numbered(Cash('+', 50, 40), 1000 << 8), Numbered(Cash('-', 20, 40), 1001 << 8),
          Numbered(Cash('D', 1.5f, 40), 1002 << 8), Numbered(Cash('I', 0.25f, 40), 1003 << 8),
          Numbered(Cash('F', 3, 41), 1004 << 8), Numbered(Cash('L', 0.75f, 41), 1005 << 8)},
         {50, 51.5, 51.75, 31.75, 32.5, 29.5}},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TransBook book;
        // AddJournal is called for every row and succeeds, but adds a row only for closed ones;
        // the size check below would catch an extra one.
        for (Transaction t : c.rows) ASSERT_TRUE(book.Add(t) && book.AddJournal(t));
        book.SortByDate();
        ASSERT_EQ(book.runningBalance.size(), c.balances.size());
        for (size_t i = 0; i < c.balances.size(); ++i) EXPECT_NEAR(book.runningBalance[i], c.balances[i], 1e-9) << i;
    }
}

TEST(TransactionBook, SortsAreStableAndPutJournalRowsLast) {
    TransBook book;
    const std::vector<uint32_t> numbers = {1005 << 8, 0, 1002 << 8 | 1, 1002 << 8, 1005 << 8};
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The amount is the row's place in the input. It shows up as the price after "@" and tells
        // the two rows numbered 1005 apart.
        Transaction t = Cash('+', static_cast<float>(i), 10);
        t.number = numbers[i];
        book.Add(t);
    }
    Transaction closed = RoundTrip(1001 << 8, 10, 1, 11, 2, 1, 0);
    book.Add(closed);
    book.AddJournal(closed);
    book.SortByNumber();
    std::vector<std::string> order;
    for (int i = 0; i < book.rows.count; ++i)
        order.push_back(std::string(book.rows.items[i].NumberText()) + book.rows.items[i].status + "@" +
                        std::to_string(static_cast<int>(book.rows.items[i].openPrice)));
    // Number 0 comes after the numbered rows, though it is the smallest, and the journal row comes
    // last although it shares 1001 with its closed row.
    EXPECT_EQ(order,
              (std::vector<std::string>{"1001C@1", "1002$@3", "1002.1$@2", "1005$@0", "1005$@4", "0$@1", "1001J@1"}));
    // Journal rows are counted with the cash rows, so the three counts cover the whole book.
    EXPECT_EQ(book.openCount + book.closedCount + book.cashCount, book.rows.count);
    // The index lists positions in the row array and has to be made anew by the sort: the closed
    // row was added sixth and is now first.
    EXPECT_EQ(book.closedIndex, std::vector<int>{0});
}

TEST(TransactionBook, NumbersFollowTheLargestAndSubNumbersCount) {
    TransBook book;
    Transaction t{};
    book.NewRecord(t);
    EXPECT_STREQ(t.NumberText(), "1000");
    t.SetNumber(1017, 2);
    t.status = 'O';
    book.Add(t);
    t.SetNumber(1003, 0);
    book.Add(t);
    book.NewRecord(t);
    // The next number is one above the largest main number. The sub-number of 1017.2 plays no
    // part, and adding 1003 afterwards does not lower it.
    EXPECT_STREQ(t.NumberText(), "1018");

    // With no row numbered 1004 the result is 0. Once the parent is in the book, each call gives
    // one more than the last sub-number added.
    EXPECT_EQ(book.NextSub(1004), 0);
    t.status = 'O';
    t.SetNumber(1004, 0);  // the parent position
    book.Add(t);
    for (char expected : {1, 2}) {
        Transaction dividend{};
        dividend.status = 'O';
        dividend.SetNumber(1004, book.NextSub(1004));
        EXPECT_EQ(dividend.number & 0xFF, static_cast<uint32_t>(expected));
        book.Add(dividend);
    }
}

TEST(TransactionBook, RowsByViewAndAccessOutOfRange) {
    TransBook book;
    book.Add(CashRow(book, '+', 100, 10));
    book.Add(Open(book, 'B', "AAA", 11, 5, 10, 0, 6));
    book.Add(Open(book, 'S', "BBB", 11, 5, 10, 0, 4));
    Close(book, 1, 12, 7, 10, 0);  // AAA closed in full: its row goes, closed and journal rows come
    ASSERT_EQ(book.rows.count, 4);
    int at = -1, row = -1;
    ASSERT_NE(book.GetRow(kViewPortfolio, 0, &at, &row), nullptr);
    EXPECT_EQ(book.GetRow(kViewPortfolio, 0)->Symbol(), "BBB");
    // `at` is the place in the whole book and `row` the place within the view. BBB follows the
    // deposit in the book but is the first row of the portfolio view.
    EXPECT_EQ(at, 1);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(book.GetRow(kViewClosed, 0)->status, 'C');
    EXPECT_EQ(book.GetRow(kViewJournal, 3)->status, 'J');
    for (int view : {kViewPortfolio, kViewStopLoss, kViewStopped}) EXPECT_EQ(book.GetRow(view, 1), nullptr);
    EXPECT_EQ(book.GetRow(kViewClosed, 1), nullptr);
    EXPECT_EQ(book.GetRow(kViewTransaction, 4), nullptr);
    // A negative row gives null here, whereas TransArray::At ends the program.
    EXPECT_EQ(book.GetRow(kViewNotes, -1), nullptr);
    EXPECT_EQ(book.RowCount(kViewNotes), 4);
    EXPECT_EQ(book.RowCount(kViewClosed), 1);
    EXPECT_EQ(book.RowCount(kViewStopLoss), 1);
}

TEST(TransactionArray, GrowsToHoldAnIndexAndRemovesOnlyRecordsInUse) {
    TransArray array;
    Transaction* far = array.At(45);
    ASSERT_NE(far, &array.scratch);
    EXPECT_GE(array.Max(), 46);
    EXPECT_EQ(far->status, 0);
    for (int i = 0; i < 3; ++i) {
        array.At(i)->number = static_cast<uint32_t>(i + 1);
        // At makes room but does not change count, so whoever fills a record must count it too.
        ++array.count;
    }
    array.RemoveAt(array.Max() - 1);  // past the records in use
    array.RemoveAt(3);
    EXPECT_EQ(array.count, 3);
    EXPECT_EQ(array.items[2].number, 3u);
    array.RemoveAt(0);
    EXPECT_EQ(array.count, 2);
    EXPECT_EQ(array.items[0].number, 2u);
    // The records moved down by one, and the third place was cleared so that no second copy of the
    // last record stays behind.
    EXPECT_EQ(array.items[2].number, 0u);  // the place left is zero
    // The cast matters where char is signed: 0xFF would otherwise read as -1 and never equal 255.
    EXPECT_EQ(static_cast<unsigned char>(array.scratch.status), 0xFF);
}

TEST(TransactionArrayDeath, ANegativeIndexEndsTheProgram) {
    TransArray array;
    // The call runs in a child process, which must exit with code 1 and print the text to stderr.
    EXPECT_EXIT(array.At(-1), testing::ExitedWithCode(1), "TransArray access error");
}

TEST(TransactionBook, QueriesOverOpenPositions) {
    TransBook book;
    Transaction t = Open(book, 'B', "AbC", 50, 5, 10, 0, 6);
    t.signal = 'S';
    book.Add(t);
    Transaction closed = Open(book, 'B', "XYZ", 60, 5, 10, 0, 6);
    closed.SetClosed(70, 6, 10, 0);
    book.Add(closed);
    EXPECT_TRUE(book.HoldsSymbol("AbC"));
    EXPECT_FALSE(book.HoldsSymbol("ABC"));  // case counts
    EXPECT_FALSE(book.HoldsSymbol("XYZ"));  // not open
    EXPECT_TRUE(book.HasSignal());
    EXPECT_TRUE(book.HasOpenedAfter(49));
    // The comparison is strict, so a position opened on day 50 does not count. XYZ, opened on day
    // 60, would, but it is closed.
    EXPECT_FALSE(book.HasOpenedAfter(50));
}

class BookFileTest : public PortfolioHome {};

TEST_F(BookFileTest, PurgingAYearTakesItsJournalRowsAsAReopenWould) {
    TransBook book;
    book.Add(CashRow(book, '+', 10000, db.Day(0, 1)));
    const short in2023 = ctbday(static_cast<short>(dmy_to_j(5, 6, 2023)));
    const short in2024 = ctbday(static_cast<short>(dmy_to_j(5, 2, 2024)));
    // The dates are business-day numbers, so subtracting 10 goes back ten trading days, not
    // calendar days.
    book.Add(Open(book, 'B', "AAA", in2023 - 10, 20, 100, 10, 22));
    book.Add(Open(book, 'B', "BBB", in2023 - 10, 30, 10, 0, 31));
    Close(book, 1, in2023, 25, 40, 8);  // partly in 2023
    Close(book, 1, in2024, 26, 60, 8);  // the rest in 2024
    // Index 1 now means BBB: the close before this one took AAA's open row away and BBB moved down
    // into its place.
    Close(book, 1, in2023, 35, 10, 1);  // BBB in full in 2023
    book.SortByNumber();
    ASSERT_EQ(book.closedCount, 3);

    EXPECT_EQ(book.PurgeClosedYear(2022), 0);
    // The result tells whether anything was purged, not how many rows: two closed rows of 2023 go
    // and it is still 1.
    EXPECT_EQ(book.PurgeClosedYear(2023), 1);
    book.ComputeTotals();
    EXPECT_EQ(book.closedCount, 1);
    EXPECT_EQ(book.cashCount, 2);  // the deposit and the 2024 close's journal row
    EXPECT_EQ(book.openCount, 0);

    const std::string path = PortfolioFilePath("ACCT");
    SaveBook(path, book);
    TransBook reopened;
    AcctRecord account{};
    ASSERT_EQ(ReadPortfolio(path.c_str(), account, reopened, kNoDate, 0, 1, 5, nullptr), kPortfolioReadable);
    EXPECT_EQ(reopened.cash, book.cash);
    // A closed position is saved as one record and its journal row is made again on loading. The
    // counts agree only if the purge removed the journal rows of 2023 as well.
    EXPECT_EQ(reopened.rows.count, book.rows.count);
}

TEST_F(BookFileTest, TwoThousandOpenPositionsLoadAndSaveWhole) {
    TransBook book;
    for (int i = 0; i < 2000; ++i) book.Add(Open(book, i % 2 ? 'S' : 'B', "GONE", 100, 10, 1, 0, 10));
    const std::string path = PortfolioFilePath("BIG");
    SaveBook(path, book);
    const std::string saved = readFile(path);
    // With an 88-byte header and 634 bytes a record this is 1,268,088 bytes.
    EXPECT_EQ(saved.size(), static_cast<size_t>(kPortfolioHeaderSize + 2000 * kTransactionSize));

    TransBook loaded;
    AcctRecord account{};
    ASSERT_EQ(ReadPortfolio(path.c_str(), account, loaded, kNoDate, 0, 1, 5, nullptr), kPortfolioReadable);
    EXPECT_EQ(loaded.openCount, 2000);
    EXPECT_FALSE(loaded.IsPartial());
    // The rows were numbered 1000 to 2999, and loading works out the next number from them.
    EXPECT_EQ(loaded.nextNumber, 3000);
    ASSERT_EQ(WritePortfolio(path.c_str(), account, loaded), 1);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files, over a megabyte each.
    EXPECT_TRUE(readFile(path) == saved);
}

}  // namespace
