// The breadth dialogs over a demo database (two downloaded markets and five
// computed ones): what the Market Breadth Builder keeps and refuses, the
// reminder's setting, and the markets the Modify Market dialog makes, with
// the reminder only where a breadth must still be computed.
#include "bench/dbmanager/panebench.h"
#include "dbmanager/breadthbuilderdlg.h"
#include "dbmanager/breadthreminderdlg.h"
#include "dbmanager/breadthrequest.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/modifymarketdlg.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"
#include "series/ormbak/compmarket.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/ui/qtapp.h"
#include "ui/dateedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using lltest::Child;
using lltest::Click;
using lltest::EditChild;
using lltest::IsChecked;

// Fixture for the breadth dialogs. GoogleTest builds a new one for each test and runs SetUp before
// the body, so a test may delete markets or change hints as it likes.
class BreadthDialogs : public lltest::DialogTest {
protected:
    // MakeDemo has to come before Enter, which makes the demo the current database, and GetTicker
    // names no folder, so it comes after both. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override {
        ASSERT_TRUE(MakeDemo(home()));
        Enter(home());
        // The price ticker new markets default to.
        std::unique_ptr<Ticker> index(GetTicker("INDU", TICKER_CREATE, ctIndex));
        ASSERT_TRUE(index && !index->isBad());
        index->SetActiveStatus(1);
    }
    // Takes the waiting message texts away and returns the last, or "" when no box was shown.
    // Because they are taken, it must be called after each step that may complain, or an old text
    // would answer for the next step.
    static std::string Message() {
        const auto messages = TakeHeadlessMessages();
        return messages.empty() ? "" : messages.back().text;
    }
    // Returns null for a symbol that cannot be opened, is bad or belongs to another class; the
    // cast is reached only after isA() has said ctMarket. The caller owns the result and wraps it
    // in a unique_ptr.
    static Market* OpenMarket(const char* symbol) {
        Ticker* t = GetTicker(symbol, TICKER_READ, ctUndefined);
        return t && !t->isBad() && t->isA() == ctMarket ? static_cast<Market*>(t) : nullptr;
    }
};

TEST_F(BreadthDialogs, BuilderKeepsComputedMarketsAndRefusesTheRest) {
    struct Proposed {
        const char* selection;
        const char* kept;
        int radio;
    };
    // NATV is no market and NYMKT is downloaded, so both drop out of the proposed selection. In
    // the first row nothing is left and the dialog falls back to all markets; in the second ALLMKT
    // and GRPMKT remain, in the order given.
    for (const Proposed p :
         {Proposed{"NATV", "", CBreadthBuilderDlg::IDC_ALL_MARKETS},
          Proposed{"NATV;ALLMKT;NYMKT;GRPMKT", "ALLMKT;GRPMKT", CBreadthBuilderDlg::IDC_SOME_MARKETS}}) {
        BreadthRequest request;
        request.markets = p.selection;
        CBreadthBuilderDlg dialog(&request, nullptr);
        dialog.OnInitDialog();
        EXPECT_EQ(Child<QLineEdit>(&dialog, CBreadthBuilderDlg::IDC_MARKETS)->text().toStdString(), p.kept);
        EXPECT_TRUE(IsChecked(&dialog, p.radio)) << p.selection;
        EXPECT_TRUE(IsChecked(&dialog, CBreadthBuilderDlg::IDC_FROM_LAST_DATE));
        // Counting from the last date leaves the first date nothing to say, so its field is
        // disabled.
        EXPECT_FALSE(EditChild<QWidget>(&dialog, CBreadthBuilderDlg::IDC_FIRST_DATE)->isEnabled());
    }

    struct Typed {
        const char* markets;
        int result;
        const char* message;
    };
    // One bad symbol refuses the whole list: "ALLMKT;X" fails although ALLMKT alone would pass.
    // The blank in "ALLMKT; GRPMKT" is dropped, so the request later reads "ALLMKT;GRPMKT".
    const Typed cases[] = {
        {"NYMKT", 0, "Market NYMKT is downloadable symbol.  No need to compute breadth!"},
        {"NATV", 0, "NATV is not a Market."},
        {"ALLMKT;X", 0, "Market Symbol X does not exist."},
        {" ; ", 0, "No Valid Market Symbol entered."},
        {"ALLMKT; GRPMKT", 1, ""},
    };
    BreadthRequest request;
    CBreadthBuilderDlg dialog(&request, nullptr);
    dialog.OnInitDialog();
    // The empty request opens the dialog on all markets, as the first row above showed, so the
    // other choice must be made before the typed list counts.
    Child<QAbstractButton>(&dialog, CBreadthBuilderDlg::IDC_SOME_MARKETS)->setChecked(true);
    for (const Typed& c : cases) {
        Child<QLineEdit>(&dialog, CBreadthBuilderDlg::IDC_MARKETS)->setText(c.markets);
        EXPECT_EQ(dialog.CheckEntry(), c.result) << c.markets;
        EXPECT_EQ(Message(), c.message) << c.markets;
    }
    EXPECT_EQ(request.markets, "ALLMKT;GRPMKT");
    EXPECT_EQ(request.allMarkets, 0);
    // In the request, mode 2 goes with counting from the last date and mode 1, checked further
    // down, with a date range.
    EXPECT_EQ(request.mode, 2);

    // A range from before 1 December 1969 is moved to that day, and refused once.
    Child<QAbstractButton>(&dialog, CBreadthBuilderDlg::IDC_DATE_RANGE)->setChecked(true);
    auto* first = EditChild<CTOVDateEdit>(&dialog, CBreadthBuilderDlg::IDC_FIRST_DATE);
    // The floor is day number -2630, so -2700 lies 70 below it. The first check returns 0 but
    // writes -2630 into the field, which is why the second check passes with nothing typed in
    // between.
    first->SetBDate(-2700);
    EXPECT_EQ(dialog.CheckEntry(), 0);
    EXPECT_EQ(Message(), "First Date cannot be earlier than 12/01/69");
    EXPECT_EQ(first->GetBDate(), -2630);
    EXPECT_EQ(dialog.CheckEntry(), 1);
    EXPECT_EQ(request.mode, 1);
    EXPECT_EQ(request.firstDate, -2630);
    EXPECT_EQ(request.lastDate, GetDosDate());

    // "&All Markets" with no computed market left ends the dialog as cancelled.
    Child<QAbstractButton>(&dialog, CBreadthBuilderDlg::IDC_ALL_MARKETS)->setChecked(true);
    EXPECT_EQ(dialog.CheckEntry(), 1);
    EXPECT_EQ(request.allMarkets, 1);
    // These are all the computed markets of the demo. One left over would be enough for the
    // all-markets choice to return 1, as it did just above, instead of -1.
    for (const char* symbol : {"ALLMKT", "ALLMKT2", "WATCHMKT", "TECHMKT", "GRPMKT"})
        ASSERT_TRUE(DelTicker(symbol)) << symbol;
    EXPECT_EQ(dialog.CheckEntry(), -1);
    EXPECT_EQ(Message(), "You have no Markets which have computed breadth.\nNo Need to use this function!");
}

// The box acts at once, on the click and not on closing. It starts unchecked, so the first click
// hides the reminder and writes "0", and the second writes "1" again; both keys follow the one
// box.
TEST_F(BreadthDialogs, ReminderBoxWritesBothHints) {
    CBreadthReminderDlg dialog(nullptr);
    dialog.show();
    for (const char* expected : {"0", "1"}) {
        Click(&dialog, CBreadthReminderDlg::IDC_HIDE_REMINDER);
        for (const char* key : {"HintCompBreadth", "HintAddTickPrompt"}) {
            char value[8] = "";
            // The default is "", so a key that was not written fails the comparison with "0" as
            // well as with "1".
            GetPrivateProfileString("Dorvan", key, "", value, sizeof value, GetProfileName());
            EXPECT_STREQ(value, expected) << key;
        }
    }
}

TEST_F(BreadthDialogs, NewMarketsAreMadeAsTheSourceSays) {
    BreadthRequest request;
    {
        // The block destroys the dialog before the market is opened again, so the checks below
        // read what Save() stored and not what the dialog still holds.
        CModifyMarketDlg dialog("NEWM", &request, nullptr);
        ASSERT_TRUE(dialog.OnInitDialog());
        EXPECT_EQ(dialog.windowTitle(), "New Market");
        EXPECT_EQ(Child<QComboBox>(&dialog, CModifyMarketDlg::IDC_EXCHANGES)->currentText(), "New York Stock Exchange");
        EXPECT_EQ(Child<QLineEdit>(&dialog, CModifyMarketDlg::IDC_PRICE_TICKER)->text(), "INDU");
        int d, m, y;
        // The proposed first date is the same day and month ten years back: 15 March 2024 would
        // give 15 March 2014. It is worked out in calendar terms and only then turned into the day
        // number the field uses.
        j_to_dmy(GetRealDosDate(), &d, &m, &y);
        EXPECT_EQ(EditChild<CTOVDateEdit>(&dialog, CModifyMarketDlg::IDC_FIRST_DATE)->GetBDate(),
                  ctbday(static_cast<short>(dmy_to_j(d, m, y - 10))));
        dialog.show();
        Click(&dialog, CModifyMarketDlg::IDC_FROM_SECTOR);  // a sector becomes the price ticker
        const QString sector = Child<QComboBox>(&dialog, CModifyMarketDlg::IDC_SECTORS)->currentText();
        EXPECT_FALSE(sector.isEmpty());
        EXPECT_EQ(Child<QLineEdit>(&dialog, CModifyMarketDlg::IDC_PRICE_TICKER)->text(), sector);
        // Going back to a list must also undo the sector's name in the price ticker, or the market
        // would be saved with a sector as its price.
        Click(&dialog, CModifyMarketDlg::IDC_FROM_LIST);
        EXPECT_EQ(Child<QComboBox>(&dialog, CModifyMarketDlg::IDC_LISTS)->currentText(), "Master Ticker List");
        EXPECT_EQ(Child<QLineEdit>(&dialog, CModifyMarketDlg::IDC_PRICE_TICKER)->text(), "INDU");
        ASSERT_TRUE(dialog.Save());
    }
    std::unique_ptr<Market> made(OpenMarket("NEWM"));
    ASSERT_TRUE(made);
    // The entry "Master Ticker List" is stored under the group name ALLSTOCK, not under its
    // caption.
    EXPECT_STREQ(made->GetGrpFileName(), "ALLSTOCK");
    EXPECT_STREQ(made->GetNdxFileName(), "INDU");
    EXPECT_STREQ(made->GetMarketCode(), "XX");
    EXPECT_FALSE(made->DownLoad());
    // Save() also fills the caller's request, so that a computation can follow for this one
    // market: from the last date, with both dates set to today.
    EXPECT_EQ(request.allMarkets, 0);
    EXPECT_EQ(request.markets, "NEWM");
    EXPECT_EQ(request.mode, 2);
    EXPECT_EQ(request.firstDate, GetDosDate());
    EXPECT_EQ(request.lastDate, GetDosDate());
}

TEST_F(BreadthDialogs, TheReminderShowsOnlyWhereBreadthMustStillBeComputed) {
    for (const char* name : {"LISTA", "LISTB"}) {
        UserList list(name, NDX_CREATE, GetProjectPath());
        ASSERT_EQ(list.status, 0);
        list.SetParentChild(name, "NATV", 1, 1);
    }
    struct Case {
        const char* symbol;
        const char* list;  // in the lists combo
        const char* hint;
        bool reminded;
        int result;
    };
    // Two things must meet for the reminder: the hint is on and the source has no breadth file
    // yet. Only M4 has both. The rows depend on their order, since M3 stays quiet because M2 has
    // made LISTA.dat before it.
    const Case cases[] = {
        {"M1", "Master Ticker List", "1", false, 1},  // ALLSTOCK.dat is there already
        {"M2", "LISTA", "0", false, 1},
        {"M3", "LISTA", "1", false, 1},    // LISTA.dat is M2's now
        {"M4", "LISTB", "1", true, 1165},  // "Compute It &Now"
    };
    for (const Case& c : cases) {
        WritePrivateProfileString("Dorvan", "HintCompBreadth", c.hint, GetProfileName());
        BreadthRequest request;
        CModifyMarketDlg dialog(c.symbol, &request, nullptr);
        bool reminded = false, filled = false;
        // One timer answers the reminder (shown from inside the other's accept).
        QTimer remind, fill;
        // The reminder opens while accept() of the market dialog is still running, so the handler
        // that called accept() cannot answer it; this second timer does, by pressing the button
        // with id 1.
        QObject::connect(&remind, &QTimer::timeout, [&] {
            if (QWidget* reminder = lltest::FindTopLevel("CBreadthReminderDlg"); reminder && reminder->isVisible()) {
                reminded = true;
                Child<QPushButton>(reminder, "1")->click();
            }
        });
        QObject::connect(&fill, &QTimer::timeout, [&] {
            QWidget* modify = lltest::FindTopLevel("CModifyMarketDlg");
            // The timer goes on ticking after the form is filled. The flag keeps it to one
            // accept() per dialog.
            if (filled || !modify || !modify->isVisible()) return;
            filled = true;
            Click(modify, CModifyMarketDlg::IDC_FROM_LIST);
            auto* lists = Child<QComboBox>(modify, CModifyMarketDlg::IDC_LISTS);
            lists->setCurrentIndex(lists->findText(c.list));
            static_cast<QDialog*>(modify)->accept();
        });
        // Both timers must run before DoModal(), which does not return until the dialog is closed.
        remind.start(10);
        fill.start(10);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.symbol;
        EXPECT_EQ(reminded, c.reminded) << c.symbol;
    }
    // The asked-for computation fills the new market's breadth file.
    CompMarket run(nullptr, CompMarket::Update, 0, 0);
    // The result 1165 only says that the user wants the computation; the run itself is started
    // here by hand.
    run.ComputeAListOfMarkets("M4");
    std::unique_ptr<Market> m(OpenMarket("M4"));
    ASSERT_TRUE(m);
    // A last day before the first would mean an empty range, the sign of a market without computed
    // breadth that the editing test below looks for.
    EXPECT_GE(m->GetMktLastData(), m->GetMktFirstData());
}

TEST_F(BreadthDialogs, EditingAMarketShowsItsSourceAndKeepsIt) {
    panebench::BenchHost host;  // a host that does nothing
    CMasterList pane(host);
    pane.Reload(0, 1, 1);
    pane.Locate("TECHMKT", 1, 0);
    // EditCurrentTicker() works on the row under the caret, so the test stops here if the pane did
    // not land on TECHMKT.
    ASSERT_STREQ(pane.GetCurrentTicker(), "TECHMKT");
    std::string shownSource;
    bool sourceLocked = false;
    QTimer edit;
    QObject::connect(&edit, &QTimer::timeout, [&] {
        QWidget* modify = lltest::FindTopLevel("CModifyMarketDlg");
        if (!modify || !modify->isVisible()) return;
        // The timer stops before accept(), so the dialog is read and closed once. What it showed
        // is copied into locals, because it is checked after the edit has returned.
        edit.stop();
        // An existing market cannot change its source: the sector button is checked but disabled.
        sourceLocked = !Child<QWidget>(modify, CModifyMarketDlg::IDC_FROM_SECTOR)->isEnabled() &&
                       IsChecked(modify, CModifyMarketDlg::IDC_FROM_SECTOR);
        shownSource = Child<QComboBox>(modify, CModifyMarketDlg::IDC_SECTORS)->currentText().toStdString();
        Child<QLineEdit>(modify, CModifyMarketDlg::IDC_DESCRIPTION)->setText("Edited");
        static_cast<QDialog*>(modify)->accept();
    });
    edit.start(10);
    EXPECT_EQ(pane.EditCurrentTicker(""), 0);
    EXPECT_TRUE(sourceLocked);
    std::unique_ptr<Market> m(OpenMarket("TECHMKT"));
    ASSERT_TRUE(m);
    EXPECT_EQ(shownSource, m->GetGrpFileName());
    EXPECT_STREQ(m->GetDescription(), "Edited");
    EXPECT_LT(m->GetMktLastData(), m->GetMktFirstData());  // OK computes nothing
}

TEST_F(BreadthDialogs, WithoutSectorsTheSectorSourceIsRefused) {
    const std::string dir = homeFile("bare/");
    std::filesystem::create_directories(dir);
    Enter(dir);
    {
        // The block closes the new, empty master list before INDU is added to the same folder.
        // INDU gives the dialog a price ticker that exists, so the missing sectors are the only
        // ground for refusal.
        MasterList create(4, "master", "./");
        ASSERT_EQ(create.status, 0);
    }
    {
        std::unique_ptr<Ticker> index(GetTicker("INDU", TICKER_CREATE, ctIndex));
        ASSERT_TRUE(index);
    }
    BreadthRequest request;
    CModifyMarketDlg dialog("NOSEC", &request, nullptr);
    ASSERT_TRUE(dialog.OnInitDialog());
    dialog.show();
    Click(&dialog, CModifyMarketDlg::IDC_FROM_SECTOR);
    // Choosing the sector source also sets the price ticker, so INDU has to be typed after the
    // click, not before.
    Child<QLineEdit>(&dialog, CModifyMarketDlg::IDC_PRICE_TICKER)->setText("INDU");
    EXPECT_FALSE(dialog.Save());
    EXPECT_EQ(Message(), "Error - You dont have any Sectors!\nChoose another Breadth Source.");
    // A refused Save() must leave no half-made market behind.
    std::unique_ptr<Market> none(OpenMarket("NOSEC"));
    EXPECT_FALSE(none);
}

}  // namespace
