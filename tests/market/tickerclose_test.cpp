// Closing a ticker that was written: a kill at any write of the close leaves
// a header that claims only days whose records are on disk, and a master
// record no later than that header; a file whose records are all zero is
// still as long as its last date needs.
#include "market/ticker.h"

#include "market/calendar.h"
#include "market/tempticker.h"
#include "tests/market/fileimage.h"
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Tuesday 2 January 2024 as a business day.
constexpr short kFirst = 11481;
constexpr int kOldDays = 100, kNewDays = 300;

class TickerClose : public lltest::SuiteHomeTest {
protected:
    TickerClose() { db.Equity({"eq1/", "eq2/"}).Groups("grp/").Profits("prf/").Markets("mkt/").Master(); }

    lltest::TestDb db{home()};

    // A stock with a record on every business day of its first kOldDays.
    void MakeStock() {
        std::remove((db.Path("eq1/") + "ABC.dta").c_str());
        {
            MasterList list(2, "master", db.Path("eq1/").c_str());
            SymDesc record{};
            std::strcpy(record.ticker, "ABC");
            list.DelTicker(&record);
        }
        std::unique_ptr<Ticker> t(GetTicker("ABC", TICKER_CREATE, ctStock));
        ASSERT_TRUE(t);
        t->SetFirstData(kFirst);
        Fill(*t, 0, kOldDays);
    }

    static void Fill(Ticker& t, int from, int to) {
        for (int i = from; i < to; ++i) {
            tagPriceData& r = t.GetPriceArray()[static_cast<short>(kFirst + i)];
            r.open = r.high = r.low = r.close = 10.0f + static_cast<float>(i % 50);
            r.volume = 1000 + i;
        }
        t.SetLastData(static_cast<short>(kFirst + to - 1));
    }

    // Appends kNewDays days and closes.
    static void Append() {
        std::unique_ptr<Ticker> t(GetTicker("ABC", TICKER_READWRITE, ctUndefined));
        if (!t) return;
        Fill(*t, kOldDays, kOldDays + kNewDays);
    }

    // The header's last date, checked against the records and the master record.
    void ExpectHeaderCoversOnlyWrittenDays(int killedAt) {
        SCOPED_TRACE(killedAt);
        std::unique_ptr<Ticker> t(GetTicker("ABC", TICKER_READ, ctUndefined));
        ASSERT_TRUE(t);
        const short last = t->GetLastData();
        EXPECT_TRUE(last == kFirst + kOldDays - 1 || last == kFirst + kOldDays + kNewDays - 1) << last;
        for (short d = kFirst; d <= last; ++d) {
            if (isBdayHoliday(d)) continue;
            ASSERT_NE(t->GetPriceArray()[d].weekday, 7) << "day " << d - kFirst;
        }
        MasterList list(1, "master", db.Path("eq1/").c_str());
        SymDesc record{};
        std::strcpy(record.ticker, "ABC");
        ASSERT_TRUE(list.FindTicker(&record));
        EXPECT_LE(record.LastData, last);
    }
};

TEST_F(TickerClose, AKillAtAnyWriteLeavesAHeaderThatCoversOnlyWrittenDays) {
    MakeStock();
    const int writes = lltest::CountCalls(lltest::KillCall::Pwrite, Append);
    ASSERT_GT(writes, 3);
    for (int n = 1; n <= writes; ++n) {
        MakeStock();
        ASSERT_TRUE(lltest::RunKilledAt(lltest::KillCall::Pwrite, n, Append).killed) << n;
        ExpectHeaderCoversOnlyWrittenDays(n);
    }
}

// A group whose records are all zero (no member had a valid bar) still gets
// the blocks its last date needs, as zeros, on close and on a scratch save.
TEST_F(TickerClose, AFileIsAsLongAsItsLastDateNeedsWhenItsRecordsAreZero) {
    const int perBlock = ll::RecordsPerBlock(ll::PriceRecordSize('D', false));
    auto bytesFor = [&](int days) { return static_cast<size_t>(2 + (days - 1) / perBlock + 1) * ll::kFileBlock; };
    {
        std::unique_ptr<Ticker> t(GetTicker("FUNDS", TICKER_CREATE, ctMFundGroup));
        ASSERT_TRUE(t);
        t->SetFirstData(kFirst);
        for (int i = 0; i < 1000; ++i) t->GetPriceArray()[static_cast<short>(kFirst + i)];
        t->SetLastData(static_cast<short>(kFirst + 999));
    }
    const std::string bytes = lltest::readFile(db.Path("grp/") + "FUNDS.idd");
    ASSERT_EQ(bytes.size(), bytesFor(1000));
    EXPECT_EQ(bytes.substr(2 * ll::kFileBlock), std::string(bytes.size() - 2 * ll::kFileBlock, '\0'));

    // Moved later, read/write and through a scratch copy.
    {
        std::unique_ptr<Ticker> t(GetTicker("FUNDS", TICKER_READWRITE, ctUndefined));
        ASSERT_TRUE(t);
        t->SetLastData(static_cast<short>(kFirst + 1999));
    }
    EXPECT_EQ(lltest::readFile(db.Path("grp/") + "FUNDS.idd").size(), bytesFor(2000));
    {
        TempTicker copy("FUNDS", 0);
        ASSERT_FALSE(copy.isBad());
        copy.SetLastData(static_cast<short>(kFirst + 2999));
        ASSERT_EQ(copy.Save(), 1);
    }
    EXPECT_EQ(lltest::readFile(db.Path("grp/") + "FUNDS.idd").size(), bytesFor(3000));
}

}  // namespace
