// The stop-loss engine on real tickers: each stop kind's level and hit day
// as the closes come in, the locked, first and days settings, holidays,
// updates without new data, a split entered after the opening, and the
// money figures of single positions.
#include "portfolio/core/transaction.h"
#include "series/beltro/adjust.h"
#include "tests/portfolio/core/portfoliohome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace lltest;

// As Update's end day it sets no limit, so the walk runs to the last close; in signalDate it means
// that no hit was found.
constexpr short kNone = kNoDate;

struct StopCase {
    const char* name;
    char kind;        // 'B' long, 'S' short
    char stop;        // 'V', 'F' or 'X'
    float price;      // opening price, on the first close's day
    // Unused for 'V', whose level comes from the opening price and the closes.
    float stopValue;  // 'F': the price; 'X': the fraction
    std::vector<float> closes;
    // With locked 1 a hit of any age counts; with 0 it must fall within the last `days` business
    // days. When several closes hit, first 1 takes the earliest and 0 the latest.
    int locked, first, days;
    std::vector<float> levels;  // signalPrice after each day (empty: not checked)
    int hitDay;                 // index into closes of the signal day; -1 for none
};

class StopEngine : public PortfolioHome {
protected:
    // The last close always falls on today: six closes start at today - 5. The unlocked cases
    // depend on this, as their window is counted back from the end.
    short First(size_t closes) const { return static_cast<short>(db.Today() - static_cast<int>(closes) + 1); }

    // A position opened on the ticker's first day, its stop set as the case says.
    Transaction Position(const StopCase& c, const char* symbol) {
        // The 'V' stop is what InitLong and InitShort leave in place, so just the other two kinds
        // are set below.
        Transaction t{};
        const short first = First(c.closes.size());
        if (c.kind == 'S')
            t.InitShort(symbol, first, c.price, 100, 10, 1);
        else
            t.InitLong(symbol, first, c.price, 100, 10, 1);
        EXPECT_EQ(t.FillFromTicker(), 1);
        if (c.stop == 'F') t.SetFixedStop(c.stopValue);
        if (c.stop == 'X') {
            t.stopKind = 'X';
            t.stopValue = c.stopValue;
        }
        return t;
    }
};

TEST_F(StopEngine, LevelsAndHitDaysOfEachKind) {
    // A variable long opened at 100 starts with its level at 80. Once a close reaches 105 the
    // level keeps 80% of the best gain: 110 gives 108 and 120 gives 116. A short mirrors this:
    // from 120, a close of 90 gives 92. Touching a variable or fixed level is a hit, while a
    // trailing stop needs a close beyond it: with a high of 60 and 0.9 the level is 54, so 54
    // holds and 53.9 hits. A fixed level above a long's price counts after a close has first risen
    // over it.
    const std::vector<StopCase> cases = {
        {"variable long", 'B', 'V', 100, 0, {101, 104, 110, 120, 117, 116}, 1, 1, 5, {80, 80, 108, 116, 116, 116}, 5},
        {"variable long triggers at exactly 105", 'B', 'V', 100, 0, {105, 104.5}, 1, 1, 5, {104, 104}, -1},
        {"variable long below the trigger", 'B', 'V', 100, 0, {104.99f, 80.5f, 80}, 1, 1, 5, {80, 80, 80}, 2},
        {"variable short", 'S', 'V', 100, 0, {99, 90, 80, 83, 84}, 1, 1, 5, {120, 92, 84, 84, 84}, 4},
        {"variable short hits at exactly 120", 'S', 'V', 100, 0, {110, 120}, 1, 1, 5, {120, 120}, 1},
        {"fixed long below", 'B', 'F', 50, 45, {48, 47, 45}, 1, 1, 5, {45, 45, 45}, 2},
        {"fixed long above, crossed", 'B', 'F', 50, 55, {52, 56, 54}, 1, 1, 5, {}, 2},
        {"fixed long above, never crossed", 'B', 'F', 50, 55, {52, 54}, 1, 1, 5, {}, -1},
        {"fixed short", 'S', 'F', 50, 55, {52, 54, 55}, 1, 1, 5, {}, 2},
        {"trailing long", 'B', 'X', 50, 0.9f, {55, 60, 54, 53.9f}, 1, 1, 5, {49.5f, 54, 54, 54}, 3},
        {"trailing short", 'S', 'X', 50, 0.9f, {45, 40, 44, 44.5f}, 1, 1, 5, {}, 3},
        {"locked first", 'B', 'F', 50, 45, {48, 45, 47, 44, 46}, 1, 1, 5, {}, 1},
        {"locked last", 'B', 'F', 50, 45, {48, 45, 47, 44, 46}, 1, 0, 5, {}, 3},
        {"unlocked, hit 12 days ago",
         'B',
         'F',
         50,
         45,
         {44, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46, 46},
         0,
         1,
         5,
         {},
         -1},
        {"unlocked, hit inside the days", 'B', 'F', 50, 45, {46, 46, 46, 46, 44, 46}, 0, 1, 5, {}, 4},
    };
    int n = 0;
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A symbol per case keeps one case's closes out of the next.
        const std::string symbol = "S" + std::to_string(++n);
        MakeCloses(symbol.c_str(), First(c.closes.size()), c.closes);
        const Transaction opened = Position(c, symbol.c_str());
        // Starting from a fresh copy, each level comes from one update ending on that day, not
        // from a chain of daily updates. The final 1 asks for the update even without a new day,
        // as on day 0, which ends on the opening day.
        for (size_t day = 0; day < c.levels.size(); ++day) {
            Transaction t = opened;
            ASSERT_EQ(t.Update(c.locked, c.first, c.days, static_cast<short>(First(c.closes.size()) + day), 1), 1);
            EXPECT_FLOAT_EQ(t.signalPrice, c.levels[day]) << "day " << day;
        }
        Transaction t = opened;
        EXPECT_EQ(t.Update(c.locked, c.first, c.days, kNone, 0), 1);
        EXPECT_EQ(t.lastDate, db.Today());
        if (c.hitDay < 0) {
            EXPECT_EQ(t.signal, 'H');
            EXPECT_EQ(t.signalDate, kNone);
        } else {
            // A hit tells a long to sell ('S') and a short to buy back ('B'); 'H' stays when
            // nothing was hit.
            EXPECT_EQ(t.signal, c.kind == 'S' ? 'B' : 'S');
            EXPECT_EQ(t.signalDate, First(c.closes.size()) + c.hitDay);
        }
    }
}

TEST_F(StopEngine, AHolidayIsSkippedAndNoNewDataChangesNothing) {
    short holiday = kNone;
    // Stopping at today - 3 leaves business days after the holiday for the second update to walk.
    for (short d = db.Today() - 60; d < db.Today() - 2 && holiday == kNone; ++d)
        if (isBdayHoliday(d)) holiday = d;
    ASSERT_NE(holiday, kNone) << "no holiday in the last 60 business days";
    const short first = static_cast<short>(holiday - 2);
    std::vector<float> closes(db.Today() - first + 1, 50);
    // Index 2 is the holiday, as the closes start two days before it. Were this 40 read, it would
    // hit the stop at 45.
    closes[2] = 40;  // written on the holiday, which is not a trading day
    MakeCloses("HOL", first, closes);

    Transaction t{};
    t.InitLong("HOL", first, 50, 10, 0, 1);
    ASSERT_EQ(t.FillFromTicker(), 1);
    t.SetFixedStop(45);
    ASSERT_EQ(t.Update(1, 1, 5, holiday, 0), 1);
    // The walk was asked to end on the holiday but stops on the day before, the last one that
    // traded.
    EXPECT_EQ(t.lastDate, holiday - 1);
    EXPECT_EQ(t.signal, 'H');
    ASSERT_EQ(t.Update(1, 1, 5, kNone, 0), 1);
    EXPECT_EQ(t.signal, 'H');
    EXPECT_EQ(t.lastDate, db.Today());

    const std::string before = RecordBytes(t);
    // With no new day and no forcing, Update returns 0 and must leave the stored bytes as they
    // were.
    EXPECT_EQ(t.Update(1, 1, 5, kNone, 0), 0);
    EXPECT_EQ(RecordBytes(t), before);

    Transaction unknown{};
    unknown.InitLong("NOSUCH", first, 50, 10, 0, 1);
    const std::string untouched = RecordBytes(unknown);
    // Even a forced update returns 0 for a symbol without a ticker, and the record stays
    // untouched.
    EXPECT_EQ(unknown.Update(1, 1, 5, kNone, 1), 0);
    EXPECT_EQ(RecordBytes(unknown), untouched);
    EXPECT_EQ(unknown.FillFromTicker(), 0);
    // FillFromTicker fails here too, yet the display type is still set.
    EXPECT_EQ(unknown.displayType, 'D');
}

TEST_F(StopEngine, ASplitEnteredAfterTheOpeningIsApplied) {
    const short first = static_cast<short>(db.Today() - 9);
    MakeCloses("SPL", first, std::vector<float>(10, 50));
    Transaction fixed{}, trailing{};
    fixed.InitLong("SPL", first, 50, 100, 10, 1);
    trailing.InitLong("SPL", first, 50, 100, 10, 1);
    for (Transaction* t : {&fixed, &trailing}) {
        ASSERT_EQ(t->FillFromTicker(), 1);
        // Bringing both positions up to today first means that the later return of 1 comes from
        // the split, not from new closes.
        ASSERT_EQ(t->Update(1, 1, 5, kNone, 0), 1);
    }
    fixed.SetFixedStop(45);
    trailing.stopKind = 'X';
    trailing.stopValue = 0.9f;
    {
        // The inner scope releases this read-write ticker before the positions are updated from
        // it.
        TickerPtr ticker(GetTicker("SPL", TICKER_READWRITE, ctUndefined));
        ASSERT_TRUE(ticker);
        CompSplit split(nullptr, ticker.get(), static_cast<short>(db.Today() - 3), 2.0f);
        ASSERT_EQ(split.DoIt(), 1);
    }
    for (Transaction* t : {&fixed, &trailing}) {
        EXPECT_EQ(t->Update(1, 1, 5, kNone, 0), 1);
        // A split of 2 halves prices and doubles shares: 50 and 100 become 25 and 200, so the
        // amount invested stays 5000.
        EXPECT_FLOAT_EQ(t->openPrice, 25);
        EXPECT_FLOAT_EQ(t->shares, 200);
        EXPECT_FLOAT_EQ(t->refClose, 25);
    }
    // A fixed stop is a price and is halved with the rest; a trailing stop is a fraction and stays
    // the same.
    EXPECT_FLOAT_EQ(fixed.stopValue, 22.5f);
    EXPECT_FLOAT_EQ(trailing.stopValue, 0.9f);
    EXPECT_EQ(fixed.Update(1, 1, 5, kNone, 0), 0);  // seen once, the split is not applied again
}

TEST(PositionFigures, CostsValuesAndGainsOfEachSide) {
    struct Case {
        char kind, status;
        float price, shares, openFees, last, closeFees;
        float fees, cost, value, gain, proceeds;
    };
    // Fees add to a long's cost and reduce what a short brought in: 5 * 10 + 1 = 51 against 50 - 1
    // = 49. Closing fees count once the status is 'C'. Gain is value less cost for a long, 60 - 51
    // = 9, and the reverse for a short, 49 - 40 = 9. Proceeds take in the closing fee alone: 1000
    // - 8 = 992 for the long, and -(600 + 8) = -608 for the short, which pays to buy back.
    for (const Case& c :
         {Case{'B', 'O', 5, 10, 1, 6, 3, 1, 51, 60, 9, 0}, Case{'S', 'O', 5, 10, 1, 4, 3, -1, 49, 40, 9, 0},
          Case{'B', 'C', 20, 40, 0, 25, 8, 8, 808, 1000, 192, 992},
          Case{'S', 'C', 20, 40, 2, 15, 8, -10, 790, 600, 190, -608}}) {
        Transaction t{};
        t.kind = c.kind;
        t.status = c.status;
        t.openPrice = c.price;
        t.shares = c.shares;
        t.openFees = c.openFees;
        t.lastClose = c.last;
        t.closeFees = c.closeFees;
        SCOPED_TRACE(std::string(1, c.kind) + c.status);
        EXPECT_FLOAT_EQ(t.GetFees(), c.fees);
        EXPECT_FLOAT_EQ(t.GetCost(), c.cost);
        EXPECT_FLOAT_EQ(t.GetValue(), c.value);
        EXPECT_FLOAT_EQ(t.GetGain(), c.gain);
        EXPECT_FLOAT_EQ(t.GetGainPct(), c.gain / std::abs(c.cost) * 100);
        // The 0 in the open rows is a filler and is not compared.
        if (c.status == 'C') {
            EXPECT_FLOAT_EQ(t.GetProceeds(), c.proceeds);
        }
    }
    Transaction free{};
    free.kind = 'D';
    free.lastClose = 10;
    free.shares = 5;
    // The percentage divides by the cost, so a position that cost nothing has to give 0 instead.
    EXPECT_EQ(free.GetGainPct(), 0);  // no cost
}

}  // namespace

namespace {

using namespace lltest;

class BookUpdates : public PortfolioHome {};

TEST_F(BookUpdates, ASymbolsPositionsAloneOrEveryOpenOneWithTheTotals) {
    const short first = static_cast<short>(db.Today() - 4);
    MakeCloses("AAA", first, {10, 11, 12, 13, 14});
    MakeCloses("BBB", first, {20, 21, 22, 23, 24});
    TransBook book;
    for (const char* symbol : {"AAA", "BBB", "AAA"}) {
        Transaction t{};
        book.NewRecord(t);
        t.InitLong(symbol, first, 0, 10, 0, 1);
        ASSERT_EQ(t.FillFromTicker(), 1);
        ASSERT_TRUE(book.Add(t));
    }
    EXPECT_EQ(book.UpdateSymbol("aaa", 0, 1, 1, 5), 1);  // any case
    for (int i : {0, 2}) EXPECT_EQ(book.rows.items[i].lastDate, db.Today());
    // The BBB row still stands on its opening day, which leaves UpdateAll something new to find
    // below.
    EXPECT_EQ(book.rows.items[1].lastDate, first);
    EXPECT_EQ(book.value, 0);                            // no totals
    EXPECT_EQ(book.UpdateSymbol("AAA", 0, 1, 1, 5), 0);  // nothing new

    EXPECT_EQ(book.UpdateAll(kNoDate, 0, 1, 1, 5), 1);
    EXPECT_EQ(book.rows.items[1].lastDate, db.Today());
    // Two rows of 10 shares at 14 and one at 24 make 520; the book's value also includes its cash.
    EXPECT_FLOAT_EQ(book.value, 10 * 14 * 2 + 10 * 24 + book.cash);
    EXPECT_EQ(book.UpdateAll(kNoDate, 0, 1, 1, 5), 0);
    // Forcing returns 1 although the call just before found nothing new.
    EXPECT_EQ(book.UpdateAll(kNoDate, 1, 1, 1, 5), 1);  // forced
}

}  // namespace
