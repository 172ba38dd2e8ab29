// The Market Data Maintenance dialog over a demo database's computed market
// over a group: how a typed day is completed and checked, what today's
// figures ask, what Cancel keeps, the last date every market over the
// same breadth takes, and a date typed as the dialog opens.
#include "dbmanager/breadthrequest.h"
#include "dbmanager/marketdatadlg.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/ticker.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/ui/qtapp.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>
#include <string>

namespace {

using lltest::Child;
using lltest::EditChild;

// Each test works on its own demo database, and everything is checked by opening the market again
// after the dialog has gone, so the figures compared are the stored ones and not those still held
// in the dialog's edits.
class MarketData : public lltest::DialogTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDemo(home()));
        Enter(home());
        // Stepping back over the days isBdayHoliday rejects gives the day the dialog opens on, so
        // the tests also hold when run on a weekend or holiday.
        today = GetDosDate();
        while (isBdayHoliday(today)) --today;
        std::unique_ptr<Market> m(Open("GRPMKT"));
        ASSERT_TRUE(m);
        // The names go into strings because the market is closed again when SetUp returns.
        group = m->GetGrpFileName();
        index = m->GetNdxFileName();
    }
    // The caller owns the result. The class is checked before the cast, so a symbol of another
    // class gives nullptr instead of a wrongly typed pointer.
    static Market* Open(const char* symbol) {
        Ticker* t = GetTicker(symbol, TICKER_READ, ctUndefined);
        return t && !t->isBad() && t->isA() == ctMarket ? static_cast<Market*>(t) : nullptr;
    }
    static void Type(CMarketDataDlg& dialog, int id, float value) {
        EditChild<CTOVNumEdit>(&dialog, id)->SetNumber(value);
    }
    // The loops add i to the first control id of each row, so the ids must stay consecutive and in
    // the order of the arrays: open, high, low, close for the prices, and the unchanged figure
    // third and the total fourth in both other rows.
    static void TypeDay(CMarketDataDlg& dialog, const float (&prices)[4], const float (&counts)[6],
                        const float (&volumes)[4]) {
        for (int i = 0; i < 4; ++i) Type(dialog, CMarketDataDlg::IDC_OPEN + i, prices[i]);
        for (int i = 0; i < 6; ++i) Type(dialog, CMarketDataDlg::IDC_ADVANCES + i, counts[i]);
        for (int i = 0; i < 4; ++i) Type(dialog, CMarketDataDlg::IDC_UP_VOLUME + i, volumes[i]);
    }
    // The whole file is read, so comparing two results shows a change to any byte of the index.
    std::string IndexFile() const { return lltest::readFile(FullPath(ctIndex, index.c_str(), nullptr)); }

    short today = 0;
    std::string group, index;
    BreadthRequest request;
};

TEST_F(MarketData, TodaysFiguresAreCompletedAndAskedAboutAsEndOfDay) {
    {
        CMarketDataDlg dialog(1, "GRPMKT", &request, nullptr);
        EXPECT_EQ(EditChild<CTOVDateEdit>(&dialog, CMarketDataDlg::IDC_DATE)->GetBDate(), today);
        EXPECT_FALSE(Child<QWidget>(&dialog, CMarketDataDlg::IDC_NEXT_DAY)->isEnabled());  // no day after today
        // Both unchanged figures are left at 0 with a total of 2500, for the dialog to complete:
        // 2500 - 1200 - 800 = 500.
        TypeDay(dialog, {100, 102, 99, 101}, {1200, 800, 0, 2500, 40, 12}, {1200, 800, 0, 2500});
        // The answer is queued first because the question comes up inside accept().
        ScriptMessageBoxAnswers({IDYES});
        dialog.accept();
        const auto asked = TakeHeadlessMessages();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].text.find("END OF DAY data?"), std::string::npos);
    }
    std::unique_ptr<Market> m(Open("GRPMKT"));
    ASSERT_TRUE(m);
    const tagMarketData r = m->GetMarketArray()[today];
    EXPECT_EQ(r.unchanged, 500);
    EXPECT_EQ(r.unchangedVolume, 500u);
    EXPECT_EQ(r.totalIssues, 2500);
    EXPECT_EQ(m->GetMktLastData(), today);
    // Answering Yes has moved the interday date to today as well, in the market here and in its
    // index below.
    EXPECT_EQ(m->GetMktInterdayDate(), today);
    std::unique_ptr<Ticker> idx(GetTicker(index.c_str(), TICKER_READ, ctUndefined));
    EXPECT_EQ(idx->GetInterdayDate(), today);
    EXPECT_EQ(idx->GetPriceArray()[today].close, 101.0f);
}

TEST_F(MarketData, TotalsStayWithinTheirFieldsAndBadPricesKeepTheDay) {
    CMarketDataDlg dialog(1, "GRPMKT", &request, nullptr);
    TypeDay(dialog, {10, 11, 9, 12}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0});  // a close above the high
    // The refused day leaves the dialog usable: the next figures are typed into the same page and
    // stored.
    EXPECT_FALSE(dialog.StoreDay());
    EXPECT_EQ(TakeHeadlessMessages().back().text,
              "Error - One of your entries\nfor open, high, low,\nor close is incorrect.");
    // The typed totals are 0, so they are computed and capped: 20000 + 20000 = 40000 becomes
    // 32767, the most a signed 16-bit field holds, and 900000000 twice becomes 999999999. Prices
    // of all zeros pass the check that refused the earlier ones.
    TypeDay(dialog, {0, 0, 0, 0}, {20000, 20000, 0, 0, 0, 0}, {900000000, 900000000, 0, 0});
    EXPECT_TRUE(dialog.StoreDay());
    dialog.done(2);
    std::unique_ptr<Market> m(Open("GRPMKT"));
    const tagMarketData r = m->GetMarketArray()[today];
    EXPECT_EQ(r.totalIssues, 32767);
    EXPECT_EQ(r.totalVolume, 999999999u);
}

TEST_F(MarketData, AnEmptyTodayStoresAndAsksNothing) {
    // The temporary pointer closes the market at the end of this statement, before the dialog
    // opens the same one.
    const short last = std::unique_ptr<Market>(Open("GRPMKT"))->GetMktLastData();
    {
        CMarketDataDlg dialog(1, "GRPMKT", &request, nullptr);
        TypeDay(dialog, {0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0});
        dialog.accept();
    }
    EXPECT_TRUE(TakeHeadlessMessages().empty());
    EXPECT_EQ(std::unique_ptr<Market>(Open("GRPMKT"))->GetMktLastData(), last);
}

TEST_F(MarketData, CancelDropsThePricesAndKeepsTheBreadthForEveryMarketOfTheGroup) {
    {
        // Only the files this market leaves behind are needed, so it goes out of scope before the
        // dialog starts.
        Market second("GRPMKT2", index.c_str(), "", group.c_str(), 0);  // the same group's breadth
        ASSERT_FALSE(second.isBad());
    }
    const std::string before = IndexFile();
    const short yesterday = [this] {
        short d = static_cast<short>(today - 1);
        while (isBdayHoliday(d)) --d;
        return d;
    }();
    {
        CMarketDataDlg dialog(1, "GRPMKT", &request, nullptr);
        EditChild<CTOVDateEdit>(&dialog, CMarketDataDlg::IDC_DATE)->SetBDate(yesterday);
        dialog.accept();  // a typed date: stores today's (empty) page and moves there
        EXPECT_EQ(EditChild<CTOVDateEdit>(&dialog, CMarketDataDlg::IDC_DATE)->GetBDate(), yesterday);
        TypeDay(dialog, {50, 51, 49, 50.5f}, {10, 5, 1, 16, 2, 1}, {1000, 500, 100, 1600});
        Child<QAbstractButton>(&dialog, CMarketDataDlg::IDC_NEXT_DAY)->click();  // stores yesterday, moves to today
        dialog.done(2);
    }
    // The prices typed for yesterday were stored only as far as the dialog, so after Cancel the
    // index file is unchanged byte for byte.
    EXPECT_EQ(IndexFile(), before);
    for (const char* symbol : {"GRPMKT", "GRPMKT2"}) {
        std::unique_ptr<Market> m(Open(symbol));
        ASSERT_TRUE(m) << symbol;
        // The dialog was opened on GRPMKT alone, yet GRPMKT2 takes the new last date too, because
        // both use the same group's breadth.
        EXPECT_EQ(m->GetMktLastData(), yesterday) << symbol;
    }
    std::unique_ptr<Market> m(Open("GRPMKT"));
    EXPECT_EQ(m->GetMarketArray()[yesterday].advances, 10);
}

// The dialog opens with its date edit focused: digits typed at once replace
// the date, and Return moves to that day instead of ending the dialog.
TEST_F(MarketData, ADateTypedAtOpeningAndReturnMoveToThatDay) {
    // Starting three days back keeps the day different from the one shown at opening, so a date
    // edit that ignored the typing would fail the test.
    short day = static_cast<short>(today - 3);
    while (isBdayHoliday(day)) --day;
    std::string digits;
    // Only the digits are kept; the separators in the date text are not typed.
    for (const char* c = bdate2str(day); *c; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
    CMarketDataDlg dialog(1, "GRPMKT", &request, nullptr);
    short shown = 0;
    bool open = false;
    // The timer is set before DoModal, which blocks; its function runs once the dialog's own event
    // loop is going.
    QTimer::singleShot(0, &dialog, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QWidget* focused = QApplication::focusWidget();
        ASSERT_EQ(focused, EditChild<QWidget>(&dialog, CMarketDataDlg::IDC_DATE));
        QTest::keyClicks(focused, QString::fromStdString(digits));
        QTest::keyClick(focused, Qt::Key_Return);
        // Visibility is read before reject(), which hides the dialog whatever Return did.
        open = dialog.isVisible();
        shown = EditChild<CTOVDateEdit>(&dialog, CMarketDataDlg::IDC_DATE)->GetBDate();
        dialog.reject();
    });
    // 2 is the result of the reject() above, so Return did not end the dialog first.
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(open);
    EXPECT_EQ(shown, day);
}

}  // namespace
