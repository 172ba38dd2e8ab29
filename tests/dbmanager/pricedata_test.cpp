// The price data editor on real ticker files, with the clock fixed: what it
// shows, the checks of a commit, the last and interday dates it moves on
// OK, splits and distributions; and the split dialogs' checks.
#include "dbmanager/pricedatadlg.h"
#include "dbmanager/splitdlgs.h"
#include "market/datetext.h"
#include "market/tempticker.h"
#include "platform/suiteio/message.h"
#include "series/beltro/adjust.h"
#include "tests/dbmanager/tickeredithome.h"
#include "tests/support/listener.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using lltest::HeadlessTexts;
using lltest::TickerEditHome;
using lltest::TickerPtr;

// Runs act on the modal dialog of type T once it shows.
template <class T>
void WhenModal(std::function<void(T*)> act) {
    // Looks again every 10 milliseconds until a dialog of the wanted type is the active modal one.
    // The timer fires inside that dialog's own event loop, so this must be called before the call
    // that opens it, which blocks. The function is captured by value because WhenModal has
    // returned long before it runs.
    QTimer::singleShot(10, [act] {
        if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget()))
            act(dialog);
        else
            WhenModal<T>(act);
    });
}

// Drives the editor through its grid as a user would and reads it back through the calls that
// supply the grid's text. Rows count back from today, so row 0 is today and row n is n days
// earlier, while the records that db.Prices returns run from the oldest to the newest.
class PriceEditor : public TickerEditHome {
protected:
    // Types text into the cell and leaves it with a move along the row or down.
    static void Enter(CPriceDataDlg& dlg, int col, int row, const char* text) {
        // The old text is selected first so that typing replaces it. The last Navigate stays on
        // the cell but makes the grid take the text over, and with it run its checks.
        dlg.Grid()->Navigate(CColRowEdit::kGoTo, col, row);
        dlg.Grid()->EditBox()->selectAll();
        QTest::keyClicks(dlg.Grid()->EditBox(), text);
        dlg.Grid()->Navigate(CColRowEdit::kStay);
    }
    static std::string Cell(CPriceDataDlg& dlg, int col, int row, int* readOnly = nullptr) {
        // The text is asked from the dialog directly, so nothing has to be painted. The read-only
        // mark comes back in the same cell and is handed on only when the caller wants it.
        ColRowCell cell{col, row, 1, {}};
        dlg.CellText(cell);
        if (readOnly) *readOnly = cell.readOnly;
        return cell.text;
    }
    static std::string Header(CPriceDataDlg& dlg, int col) {
        // The buffer starts empty, so a column for which nothing is written reads as an empty
        // header.
        char text[65] = "";
        dlg.HeaderText(col, text);
        return text;
    }
};

TEST_F(PriceEditor, ReadOnlyShowsEverythingAndWritesNothing) {
    Rising("RO", ctStock, 30, 10);
    {
        // The block releases the ticker before the file is read below. The bytes kept for
        // comparison then include the description.
        TickerPtr t(GetTicker("RO", TICKER_READWRITE, ctUndefined));
        t->SetDescription("Read Only Corp");
    }
    const std::string before = lltest::readFile(DataFile("RO"));
    // Both ways of closing are tried, since OK is the one that would write if the read-only mode
    // were not respected.
    for (bool ok : {true, false}) {
        // The second argument decides the mode: 0 opens the data read only and 1 lets it be
        // edited.
        CPriceDataDlg dlg("RO", 0, nullptr);
        ASSERT_TRUE(dlg.IsGood());
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Read Only Corp Data (read only)");
        EXPECT_FALSE(dlg.findChild<QPushButton*>("1016")->isEnabled());
        EXPECT_FALSE(dlg.findChild<QPushButton*>("1018")->isEnabled());
        for (int col = 0; col < dlg.Columns(); ++col) {
            int readOnly = 0;
            Cell(dlg, col, 0, &readOnly);
            EXPECT_EQ(readOnly, 1) << col;
        }
        // The typing is tried although the cell is marked read only, to show that the text is not
        // merely discouraged but ignored.
        Enter(dlg, 4, 0, "99");
        if (ok)
            dlg.accept();
        else
            dlg.reject();
    }
    EXPECT_EQ(lltest::readFile(DataFile("RO")), before);
    // Cancel after edits of an editable one leaves the file too.
    {
        CPriceDataDlg dlg("RO", 1, nullptr);
        dlg.OnInitDialog();
        Enter(dlg, 4, 0, "99");
        dlg.reject();
    }
    EXPECT_EQ(lltest::readFile(DataFile("RO")), before);
}

TEST_F(PriceEditor, ColumnsFollowTheClassAndHolidaysAreMarked) {
    Rising("FUND", ctMutualFund, 20, 10);
    Rising("FUT", ctFutures, 20, 10);
    Rising("STK", ctStock, 20, 10);
    CPriceDataDlg fund("FUND", 1, nullptr);
    fund.OnInitDialog();
    EXPECT_EQ(fund.Columns(), 4);
    // The header one past the last column is asked for as well, and has to be empty.
    EXPECT_EQ(
        Header(fund, 0) + "|" + Header(fund, 1) + "|" + Header(fund, 2) + "|" + Header(fund, 3) + "|" + Header(fund, 4),
        "Date|Adjusted Price|Unadjusted Price|Dividend Distribution|");
    // The width comes out as a whole multiple of 22.
    EXPECT_EQ(fund.Grid()->CellWidth() % 22, 0);
    EXPECT_EQ(fund.findChild<QPushButton*>("1016")->text().toStdString(), "&Distribution...");
    CPriceDataDlg futures("FUT", 1, nullptr);
    // The columns are known once the dialog is constructed, and OnInitDialog is not needed for
    // them.
    EXPECT_EQ(futures.Columns(), 7);
    EXPECT_EQ(Header(futures, 6), "Open Int.");
    CPriceDataDlg stock("STK", 1, nullptr);
    EXPECT_EQ(stock.Columns(), 6);
    EXPECT_EQ(Header(stock, 5), "Volume (X100)");
    EXPECT_EQ(Header(stock, 6), "");
    EXPECT_EQ(stock.Rows(), 20);
    // Good Friday 2024 fell on 29 March; a fortnight back from 15 March
    // reaches 1 March. Holidays are marked wherever the calendar has them.
    for (int row = 0; row < stock.Rows(); ++row) {
        const short day = stock.DayOfRow(row);
        const std::string date = Cell(stock, 0, row);
        // The expected text is built with the same calendar, so the test holds for whatever
        // holidays fall in these 20 days.
        EXPECT_EQ(date, std::string(jdate2str(cfbday(day))) + (isBdayHoliday(day) ? " (H)" : "")) << row;
    }
    // The closes rise by one a day from 10, so the newest of 20 is 10 + 19 = 29, and it stands in
    // the top row.
    EXPECT_EQ(Cell(stock, 4, 0), "29.00");
    EXPECT_EQ(Cell(stock, 5, 0), "1000");
}

TEST_F(PriceEditor, ACommitChecksTheStoredRecord) {
    Rising("STK", ctStock, 10, 10);
    // The four prices of a record and the error they must lead to. A kind of -1 means that the
    // record is accepted.
    struct Case {
        float open, high, low, close;
        int kind;
        int col;
    } cases[] = {
        {12, 11, 10, 10.5f, 0, 1},  // open above the high
        {10, 9, 9.5f, 9, 1, 2},     // high below the low
        {10, 11, 10.5f, 10, 2, 3},  // low above the close
        {10, 11, 10, 12, 3, 4},     // high below the close
        {12, 9, 10, 9.5f, 1, 2},    // open above the high and high below the low: the later test
        {10, 11, 9, 10.5f, -1, 0},
    };
    for (const Case& c : cases) {
        // A new dialog for each case. The one before is dropped without OK, so every case starts
        // from the same stored record.
        CPriceDataDlg dlg("STK", 1, nullptr);
        dlg.OnInitDialog();
        char text[4][32];
        const float values[] = {c.open, c.high, c.low, c.close};
        for (int i = 0; i < 4; ++i) std::snprintf(text[i], sizeof text[i], "%g", values[i]);
        // Typed in the order that reaches the case only at its last field.
        Enter(dlg, 2, 1, "100");
        // With the high at 100, a low of 0 and a close of 50 leave room for the prices that
        // follow. In the first case 12, 10 and 10.5 all fit between 0 and 100, and only the final
        // high of 11 puts the open above it.
        Enter(dlg, 3, 1, "0");
        Enter(dlg, 4, 1, "50");
        Enter(dlg, 1, 1, text[0]);
        Enter(dlg, 3, 1, text[2]);
        Enter(dlg, 4, 1, text[3]);
        Enter(dlg, 2, 1, text[1]);
        EXPECT_EQ(dlg.Grid()->PendingError(), c.kind) << c.open << " " << c.high << " " << c.low << " " << c.close;
    }
    // A mutual fund runs no check; 0.25 and 2.01 distributions are thousandths, rounded.
    Rising("FUND", ctMutualFund, 10, 10);
    CPriceDataDlg fund("FUND", 1, nullptr);
    fund.OnInitDialog();
    // The distribution is kept in the volume field in thousandths: 0.25 becomes 250. 2.01 has no
    // exact binary form, so cutting off instead of rounding could give 2009.
    Enter(fund, 3, 0, "0.25");
    Enter(fund, 3, 1, "2.01");
    Enter(fund, 2, 2, "1");
    EXPECT_EQ(fund.Grid()->PendingError(), -1);
    fund.accept();
    // The range is the last three days, oldest first, so records[2] is row 0 and records[1] is row
    // 1.
    const auto records = db.Prices("FUND", db.Day(7, 10), db.Day(9, 10));
    EXPECT_EQ(records[2].volume, 250);
    EXPECT_EQ(records[1].volume, 2010);
}

TEST_F(PriceEditor, CountsAreHeldInTheirField) {
    Rising("FUT", ctFutures, 10, 10);
    {
        TickerPtr t(GetTicker("FUT", TICKER_READWRITE, ctUndefined));
        // With the interday date already at today, OK has no reason to ask whether today's figures
        // are final.
        t->SetInterdayDate(db.Today());
    }
    CPriceDataDlg dlg("FUT", 1, nullptr);
    dlg.OnInitDialog();
    // Both numbers are far outside 32 bits. They must stop at the nearest limit, 2147483647 or
    // -2147483648, and not wrap round to some unrelated count.
    Enter(dlg, 5, 0, "1000000000000");
    Enter(dlg, 6, 0, "-1000000000000");
    dlg.accept();
    const auto r = db.Prices("FUT", db.Today(), db.Today());
    EXPECT_EQ(r[0].volume, INT32_MAX);
    EXPECT_EQ(r[0].openInterest, INT32_MIN);
}

TEST_F(PriceEditor, AnEditPastTheLastDateClearsTheDaysBetween) {
    // 15 bars starting 20 days back end 6 days before today, which leaves a gap up to today that
    // the editor still shows as rows.
    db.Bars("GAP", ctStock, static_cast<short>(db.Today() - 20), std::vector<lltest::Bar>(15, lltest::Flat(5)));
    const short last = static_cast<short>(db.Today() - 6);
    // Stale bytes past the last date must not show up as data.
    {
        TickerPtr t(GetTicker("GAP", TICKER_READWRITE, ctUndefined));
        t->SetLastData(static_cast<short>(db.Today() - 6));
    }
    CPriceDataDlg dlg("GAP", 1, nullptr);
    dlg.OnInitDialog();
    // The row of the day three past the last date: today - (last + 3) is 6 - 3 = 3.
    const int row = static_cast<int>(db.Today() - (last + 3));
    Enter(dlg, 4, row, "7");
    Enter(dlg, 2, row, "7");
    Enter(dlg, 3, row, "7");
    Enter(dlg, 1, row, "7");
    dlg.accept();
    TickerPtr t(GetTicker("GAP", TICKER_READ, ctUndefined));
    // Typing into the gap moves the last date forward to the edited day.
    EXPECT_EQ(t->GetLastData(), last + 3);
    const auto r = db.Prices("GAP", static_cast<short>(last + 1), static_cast<short>(last + 3));
    // The two days passed over now lie inside the data range, so they must hold zeros and not
    // whatever bytes the file had there.
    EXPECT_EQ(r[0].close, 0);
    EXPECT_EQ(r[1].close, 0);
    EXPECT_EQ(r[2].close, 7);
}

TEST_F(PriceEditor, TheInterdayDateFollowsTodaysRecord) {
    // Today's close typed while the interday date is yesterday: the END OF DAY question.
    Rising("EOD", ctStock, 10, 10);
    for (int answer : {IDYES, IDNO}) {
        {
            // Set again for each answer, because the Yes of the first round has moved the date to
            // today.
            TickerPtr t(GetTicker("EOD", TICKER_READWRITE, ctUndefined));
            t->SetInterdayDate(static_cast<short>(db.Today() - 1));
        }
        CPriceDataDlg dlg("EOD", 1, nullptr);
        dlg.OnInitDialog();
        // The question comes although 19 is the close already stored, 10 + 9 for the last of ten
        // days.
        Enter(dlg, 4, 0, "19");
        ScriptMessageBoxAnswers({answer});
        dlg.accept();
        const auto texts = HeadlessTexts();
        ASSERT_EQ(texts.size(), 1u);
        char expected[96];
        std::snprintf(expected, sizeof expected, "Is the information for\n         %s\n  END OF DAY data?",
                      bdate2str(db.Today()));
        EXPECT_EQ(texts[0], expected);
        TickerPtr t(GetTicker("EOD", TICKER_READ, ctUndefined));
        // Only Yes moves the interday date to today. After No it stays at yesterday, though the
        // edit itself was confirmed with OK.
        EXPECT_EQ(t->GetInterdayDate(), answer == IDYES ? db.Today() : db.Today() - 1);
    }
    // Today zeroed while the interday date is today: back to the newest day with prices.
    std::vector<lltest::Bar> bars(10, lltest::Flat(3));
    // The day before today is left without prices, so the search back from today has to pass over
    // it and end two days back.
    bars[8] = lltest::kNoBar;
    db.Bars("ZERO", ctStock, db.Day(0, 10), bars);
    // Only today has prices here. Once they are zeroed, no day in the file is left to fall back
    // on.
    db.Bars("NONE", ctStock, db.Day(0, 3), {lltest::kNoBar, lltest::kNoBar, lltest::Flat(2)});
    for (const char* symbol : {"ZERO", "NONE"}) {
        TickerPtr t(GetTicker(symbol, TICKER_READWRITE, ctUndefined));
        t->SetInterdayDate(db.Today());
    }
    CPriceDataDlg dlg("ZERO", 1, nullptr);
    dlg.OnInitDialog();
    // All four prices must go to 0 for the day to count as empty.
    for (int col = 1; col <= 4; ++col) Enter(dlg, col, 0, "0");
    dlg.accept();
    EXPECT_TRUE(HeadlessTexts().empty());
    TickerPtr t(GetTicker("ZERO", TICKER_READ, ctUndefined));
    // Today is zeroed and yesterday is empty, which leaves the day before that. The loop below
    // steps back further if that day is a holiday.
    short expected = static_cast<short>(db.Today() - 2);
    while (isBdayHoliday(expected)) --expected;
    EXPECT_EQ(t->GetInterdayDate(), expected);
    // All empty: the day before the first.
    CPriceDataDlg none("NONE", 1, nullptr);
    none.OnInitDialog();
    for (int col = 1; col <= 4; ++col) Enter(none, col, 0, "0");
    none.accept();
    TickerPtr n(GetTicker("NONE", TICKER_READ, ctUndefined));
    // With no priced day left, the date becomes the one just before the first day of the file.
    EXPECT_EQ(n->GetInterdayDate(), db.Day(0, 3) - 1);
}

TEST_F(PriceEditor, ASplitOnTheCopyIsTheSplitOfTheLibrary) {
    Rising("SPL", ctStock, 40, 10);
    const std::string path = DataFile("SPL");
    // The expected bytes: the library's split on a copy of the file.
    const std::string copyDir = homeFile("copy/");
    std::filesystem::create_directories(copyDir);
    // The copy is made before the editor touches the original, so both splits start from the same
    // bytes.
    lltest::writeFile(copyDir + "SPL.dta", lltest::readFile(path));
    const short splitDay = static_cast<short>(db.Today() - 10);
    {
        // The block ends before the file is read back, so the ticker is closed by then and its
        // changes are on disk.
        Ticker copy("SPL", TICKER_READWRITE, ctStock, copyDir.c_str(), 0);
        CompSplit split(nullptr, &copy, splitDay, 2.0f);
        ASSERT_EQ(split.DoIt(), 1);
    }
    const std::string expected = lltest::readFile(copyDir + "SPL.dta");
    std::vector<tagPriceData> split;
    {
        Ticker copy("SPL", TICKER_READ, ctStock, copyDir.c_str(), 0);
        // The price array is indexed by the day number itself, not by a position counted from the
        // first record.
        for (short d = db.Day(0, 40); d <= db.Today(); ++d) split.push_back(copy.GetPriceArray()[d]);
    }

    // Started before the editor so that no message is missed. It waits for two: the editor's own,
    // and the closing one posted at the end of the test.
    lltest::Listener listener(homeFile("heard"), homeFile("ready"), 2);
    CPriceDataDlg dlg("SPL", 1, nullptr);
    dlg.OnInitDialog();
    // Row 10 is today less 10, the same day as splitDay. The split dialog is given only the factor
    // below, and takes its date from the current row.
    dlg.Grid()->Navigate(CColRowEdit::kGoTo, 1, 10);
    // Set up before OnSplit, which does not return until the split dialog is closed.
    WhenModal<CSplitTickerDlg>([](CSplitTickerDlg* split) {
        split->findChild<CTOVNumEdit*>("ctrl1002")->SetNumber(2.0f);
        split->findChild<QCheckBox*>("1316")->setChecked(false);
        split->accept();
    });
    dlg.OnSplit();
    dlg.accept();
    // A marker that makes up the listener's second message. Had the editor announced the change
    // twice, the marker would not be the second line heard.
    PostTOVMessage(TickerChanged, "END");
    EXPECT_EQ(listener.finish(), 0);
    const auto after = db.Prices("SPL", db.Day(0, 40), db.Today());
    ASSERT_EQ(after.size(), split.size());
    // The prices are compared first because a wrong day is easier to read here than in the bytes
    // that follow. Equality is exact, since both sides must have gone through the same arithmetic.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].close, split[i].close) << i;
        EXPECT_EQ(after[i].open, split[i].open) << i;
        EXPECT_EQ(after[i].volume, split[i].volume) << i;
    }
    const std::string got = lltest::readFile(path);
    ASSERT_EQ(got.size(), expected.size());
    // Only the first difference is reported, as one shifted byte could otherwise fill the output.
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != expected[i]) {
            ADD_FAILURE() << "first difference at byte " << i << ": " << ::testing::PrintToString(got.substr(i - 8, 24))
                          << " against " << ::testing::PrintToString(expected.substr(i - 8, 24));
            break;
        }
    EXPECT_EQ(lltest::readFile(homeFile("heard")), "0 OTHER SPL\n0 OTHER END\n");
}

TEST_F(PriceEditor, ADistributionLowersTheDaysBeforeIt) {
    std::vector<lltest::Bar> bars;
    for (int i = 0; i < 10; ++i) bars.push_back({1.0f + i * 0.1f, 1.2f + i * 0.1f, 0.3f + i * 0.1f, 1.0f, 500});
    // All four prices of this day are at or below the 0.5 paid out, so each of them falls to 0.
    bars[2] = {0.4f, 0.5f, 0.2f, 0.3f, 700};
    db.Bars("DIST", ctStock, db.Day(0, 10), bars);
    const short date = db.Day(6, 10);
    CPriceDataDlg dlg("DIST", 1, nullptr);
    dlg.OnInitDialog();
    // The distribution is dated at index 6 of ten, which is row 3 counted back from today.
    dlg.Grid()->Navigate(CColRowEdit::kGoTo, 1, db.Today() - date);
    WhenModal<CSplitTickerDlg>([](CSplitTickerDlg* split) {
        split->findChild<QRadioButton*>("1314")->click();
        split->findChild<CTOVNumEdit*>("ctrl1315")->SetNumber(0.5f);
        split->findChild<QCheckBox*>("1316")->setChecked(false);
        split->accept();
    });
    dlg.OnSplit();
    dlg.accept();
    const auto after = db.Prices("DIST", db.Day(0, 10), db.Day(9, 10));
    for (int i = 0; i < 10; ++i) {
        const short day = db.Day(i, 10);
        // The day of the distribution itself keeps its prices, and so do holidays before it.
        const bool lowered = day < date && !isBdayHoliday(day);
        // A price never goes below 0. On the first day the open goes from 1.0 to 0.5, while the
        // low of 0.3 would become -0.2 and is held at 0.
        const float open = lowered ? std::max(0.0f, bars[i].open - 0.5f) : bars[i].open;
        EXPECT_FLOAT_EQ(after[i].open, open) << i;
        EXPECT_FLOAT_EQ(after[i].low, lowered ? std::max(0.0f, bars[i].low - 0.5f) : bars[i].low) << i;
    }
    // A day whose prices have all become 0 loses its volume too. The next day keeps its 500, as
    // its low of 0.6 still leaves 0.1.
    EXPECT_EQ(after[2].volume, 0) << "all four prices at 0";
    EXPECT_EQ(after[3].volume, 500);
}

using SplitDialogs = TickerEditHome;

TEST_F(SplitDialogs, ChecksOfOK) {
    // One press of OK: which of the two amounts is used, its value, whether the date is emptied,
    // the messages expected in order, and whether the dialog closes. Zero is refused for both
    // amounts, but a negative distribution is accepted. The amount and the date are both checked,
    // so two faults give two messages.
    struct Case {
        bool distribution;
        float value;
        bool clearDate;
        std::vector<std::string> messages;
        bool closes;
    } cases[] = {
        {false, 0.0f, false, {"Error - Invalid Split Factor!"}, false},
        {true, 0.0f, false, {"Error - Invalid Distribution !"}, false},
        {true, -1.25f, false, {}, true},
        {false, 2.0f, false, {}, true},
        {false, 0.0f, true, {"Error - Invalid Split Factor!", "Invalid Date!"}, false},
        {false, 2.0f, true, {"Invalid Date!"}, false},
    };
    for (const Case& c : cases) {
        CSplitTickerDlg dlg(nullptr);
        dlg.m_strSymbol = "ABC";
        // Three days back, so that a date reset to today can be told from one that was left alone.
        dlg.m_nDate = static_cast<short>(db.Today() - 3);
        dlg.OnInitDialog();
        if (c.distribution) dlg.findChild<QRadioButton*>("1314")->click();
        dlg.findChild<CTOVNumEdit*>(c.distribution ? "ctrl1315" : "ctrl1002")->SetNumber(c.value);
        if (c.clearDate) dlg.findChild<CTOVDateEdit*>("ctrl1001")->SetBDate(kNoDate);
        dlg.accept();
        EXPECT_EQ(HeadlessTexts(), c.messages) << c.value;
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.closes) << c.value;
        if (c.clearDate) {
            // An empty date is not only refused but also replaced by today, so a second OK would
            // find a valid one.
            EXPECT_EQ(dlg.findChild<CTOVDateEdit*>("ctrl1001")->GetBDate(), db.Today());
        }
        if (c.closes && c.distribution) {
            // The sign is kept in the amount handed to the caller.
            EXPECT_FLOAT_EQ(dlg.m_fAmount, -1.25f);
        }
    }
    // Enter never closes.
    CSplitTickerDlg dlg(nullptr);
    dlg.m_nDate = db.Today();
    dlg.OnInitDialog();
    // A valid factor and a valid date mean that OK would close the dialog. If it is still visible
    // after the key, Enter did not act as OK.
    dlg.findChild<CTOVNumEdit*>("ctrl1002")->SetNumber(2.0f);
    dlg.show();
    QTest::keyClick(dlg.findChild<CTOVNumEdit*>("ctrl1002"), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
}

}  // namespace
