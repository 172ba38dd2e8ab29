// The ticker data check on one ticker holding a case of each rule: the log
// of a check without repairs (the files stay byte for byte), and what the
// repairs change.
#include "tasks/datachk.h"
#include "market/datetext.h"
#include "tasks/utilities.h"
#include "tests/support/testdb.h"
#include "tests/tasks/fakehost.h"

namespace {

using lltest::Bar;
using lltest::FakeHost;

// The fixture stores one ticker, EDGE, whose daily bars each set up one case, and the tests run
// the check on it and compare the complete log, so the wording and order of the findings count as
// well. Days are named by their index from first: index 15 is today, and 16 and 17 lie in the
// future. Changing one bar can alter the findings of the days after it, because variance is
// measured against earlier prices.
class DataCheck : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    DataCheck() {
        db.Equity({"eq/"}).Groups("grp/").Markets("mkt/").Master();
        // Both dates must be set before the bars are stored, since the bars are placed from first
        // onwards.
        today = GetDosDate();  // Friday 15 March 2024
        first = static_cast<short>(today - 15);
        // The values are open, high, low, close and volume; a bar of zeros stands for a day
        // without prices.
        const Bar plain{10, 11, 9, 10, 100}, none{0, 0, 0, 0, 0};
        db.Bars("EDGE", ctStock, first,
                {plain,                  // 0
                 {10, 0, 9, 9.5f, 100},  // 1: high zero
                 plain,
                 plain,                        // 2, 3
                 {12, 12.5f, 11.5f, 12, 100},  // 4: 20 % up
                 none,
                 none,
                 none,                                               // 5-7: no prices
                 {10, 11, 9, 0, 100},                                // 8: close zero
                 plain,                                              // 9: after a close of 0
                 {9, 12, 10, 10.5f, 100},                            // 10: open below the low
                 {10, 11, 9, 10, 0},                                 // 11: no volume
                 {10, 11, 9, 10, static_cast<int32_t>(0xFFFFFFF0)},  // 12: negative volume
                 plain,
                 plain,
                 plain,  // 13-15: up to today
                 plain,
                 plain});  // 16, 17: past today
    }

    // The finding flags are on in both modes and the repairs are added on top, so the two log
    // tests differ only in what the repairs do. With a limit of 10 percent, the step from 10 to 12
    // on day 4 is reported, while a change of 5 percent is not.
    CheckStruct Options(bool repairs) {
        CheckStruct c{};
        c.checkRanges = c.reportMissing = c.checkVariance = c.checkVolume = c.checkFirstDate = 1;
        c.variancePercent = 10;
        c.varianceOp = 'G';
        c.varianceLimit = 0;
        if (repairs) c.fixOpens = c.fixZeroFields = c.checkNegative = c.checkEndDate = c.fixFirstDate = 1;
        return c;
    }

    // The options come by value, so the check works on a copy and a test can reuse its own.
    // Several symbols are separated by semicolons. The result is the check's error state and not a
    // count of tickers: TODAY and AHEAD both log a line and the run still gives 1.
    int Run(CheckStruct options, const char* symbols = "EDGE") {
        TicTaskStruct task;
        InitialzeTaskStructure(&task);
        task.mode = 0;
        task.symbols = symbols;
        DataChk check(&task, 0, 1);
        check.StartCheck(nullptr, &options);
        return check.tickerError;
    }

    // The day index used in the bar list becomes the date text that the log lines carry.
    std::string D(int i) const { return bdate2str(static_cast<short>(first + i)); }

    // The ticker is opened anew, so the values are those stored after the check. The price array
    // is indexed by date, not by position, and the record is returned by value because the ticker
    // is freed on return.
    tagPriceData Record(const char* symbol, int i) {
        std::unique_ptr<Ticker> t(GetTicker(symbol, TICKER_READ, ctUndefined));
        return t->GetPriceArray()[static_cast<short>(first + i)];
    }

    FakeHost host;
    short today = 0, first = 0;
};

TEST_F(DataCheck, WithoutRepairsEveryFindingIsLoggedAndNothingChanges) {
    // The bytes are read before the run so that the last expectation can show that reporting alone
    // writes nothing to the data file.
    const std::string before = lltest::readFile(db.EquityPath() + "EDGE.dta");
    EXPECT_EQ(Run(Options(false)), 1);
    const std::string e = "EDGE - ";
    // A zero price is felt twice: day 1 gets a variance line of its own, and day 2 gets one
    // because it is compared with day 1. Day 3 is quiet again, as its predecessor is plain. Days 5
    // to 7 are joined into one line, and the future days 16 and 17 give none because the end date
    // check is off.
    EXPECT_EQ(lltest::LogLines(), (std::vector<std::string>{
                                      e + D(1) + " - high is zero.",
                                      e + D(1) + " - variance exceeds 10,000 percent from prior values. Data Error!",
                                      e + D(2) + " - variance exceeds 10,000 percent from prior values. Data Error!",
                                      e + D(4) + " - 20.00 percent variance from prior values.",
                                      e + D(4) + " - possible stock split.",
                                      e + D(5) + " to " + D(7) + " - No prices found.",
                                      e + D(8) + " - closing is zero.",
                                      e + D(8) + " - variance exceeds 10,000 percent from prior values. Data Error!",
                                      e + D(9) + " - variance exceeds 10,000 percent from prior values. Data Error!",
                                      e + D(10) + " - open outside of high and low range.",
                                      e + D(10) + " - 11.11 percent variance from prior values.",
                                      e + D(11) + " - No volume.",
                                      e + D(12) + " - Has negative volume.  Possible corrupted file!",
                                  }));
    EXPECT_EQ(lltest::readFile(db.EquityPath() + "EDGE.dta"), before);
}

TEST_F(DataCheck, RepairsClearPartRecordsMoveOpensResetNegativesAndTrimTheEnd) {
    // LATE has three empty days before its first prices, so its start should move from first to
    // first + 3. Its data ends before today, which is why no end date line is expected for it.
    db.Bars("LATE", ctStock, first,
            {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {10, 11, 9, 10, 100}, {10, 11, 9, 10, 100}});
    EXPECT_EQ(Run(Options(true), "EDGE;LATE"), 1);
    const std::string e = "EDGE - ", split = " - possible stock split.";
    // Repairs change later findings. Day 1 is cleared, so day 2 is compared with day 0 and stays
    // quiet. Day 8 is cleared too and joins the empty run, which now reads 5 to 8. Day 9 is then
    // measured against the close of 12 on day 4: the fall to 10 counts as 2 over 10, or 20.00
    // percent, not 2 over 12.
    EXPECT_EQ(lltest::LogLines(),
              (std::vector<std::string>{
                  e + "End Date of Data set to - " + bdate2str(today),
                  e + D(1) + " - open had data but the high was zero",
                  e + D(1) + " - all data set to zero.  Reload this day of data",
                  e + D(1) + " - No prices found.",
                  e + D(4) + " - 20.00 percent variance from prior values.",
                  e + D(4) + split,
                  e + D(8) + " - open had data but the close was zero",
                  e + D(8) + " - all data set to zero.  Reload this day of data",
                  e + D(5) + " to " + D(8) + " - No prices found.",
                  e + D(9) + " - 20.00 percent variance from prior values.",  // from the close of day 4
                  e + D(9) + split,
                  e + D(10) + " - open outside of high and low range.",
                  e + D(10) + " - 11.11 percent variance from prior values.",
                  e + D(11) + " - No volume.",
                  e + D(12) + " - volume was less than zero. Volume set to zero",
                  "LATE - " + D(3) + " - First day of data - none before.",
                  "LATE - " + D(3) + " - Starting date of data changed",
              }));
    EXPECT_EQ(Record("EDGE", 1).close, 0);
    // The open of 9 was below the low of 10 and has been moved up to that low.
    EXPECT_EQ(Record("EDGE", 10).open, 10);
    EXPECT_EQ(Record("EDGE", 12).volume, 0);
    // Only the negative volume is reset; the prices of that day stay.
    EXPECT_EQ(Record("EDGE", 12).close, 10);
    EXPECT_EQ(Record("EDGE", 15).close, 10);  // today's data is kept
    std::unique_ptr<Ticker> edge(GetTicker("EDGE", TICKER_READ, ctUndefined));
    EXPECT_EQ(edge->GetLastData(), today);
    std::unique_ptr<Ticker> late(GetTicker("LATE", TICKER_READ, ctUndefined));
    EXPECT_EQ(late->GetFirstData(), first + 3);
    EXPECT_EQ(late->GetLastData(), first + 4);
}

TEST_F(DataCheck, AnEndDatePastTodayIsTrimmedOrTheTickerStartedAfresh) {
    CheckStruct end{};
    // With every other flag zero, the log can hold nothing but the end date lines.
    end.checkEndDate = 1;
    const Bar plain{10, 11, 9, 10, 100};
    // Data from today on: today is kept, although it is also the first date.
    db.Bars("TODAY", ctStock, today, {plain, plain, plain});
    // Data only in the future: the ticker starts afresh two years back, empty.
    db.Bars("AHEAD", ctStock, static_cast<short>(today + 1), {plain, plain});
    EXPECT_EQ(Run(end, "TODAY;AHEAD"), 1);
    // The fresh start is computed with the same 24 months that the check is expected to go back.
    const short fresh = DateNMonthsBack(today, 24);
    EXPECT_EQ(lltest::LogLines(), (std::vector<std::string>{
                                      "TODAY - End Date of Data set to - " + std::string(bdate2str(today)),
                                      "AHEAD - End Date of Data set to - " + std::string(bdate2str(fresh - 1)),
                                  }));
    std::unique_ptr<Ticker> kept(GetTicker("TODAY", TICKER_READ, ctUndefined));
    EXPECT_EQ(kept->GetFirstData(), today);
    EXPECT_EQ(kept->GetLastData(), today);
    EXPECT_EQ(kept->GetPriceArray()[today].close, 10);
    std::unique_ptr<Ticker> afresh(GetTicker("AHEAD", TICKER_READ, ctUndefined));
    EXPECT_EQ(afresh->GetFirstData(), fresh);
    // An empty ticker is expressed by a last date one day before its first date.
    EXPECT_EQ(afresh->GetLastData(), fresh - 1);
}

}  // namespace
