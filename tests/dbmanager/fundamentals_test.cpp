// Display Fundamentals in the database manager on a demo database: the
// command is enabled by the master list, runs the fundamentals dialog for the
// current ticker over the frame with the Qt host (controls named by their
// ids, the texts in the fixed-pitch font, Help disabled), and leaves a
// picture of the dialog among the build's artefacts.
#include "dbmanager/app.h"
#include "dbmanager/commandids.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "fundamentals/fundamentalsdlg.h"
#include "fundamentals/fundtables.h"
#include "market/paths.h"
#include "market/userlist.h"
#include "platform/base/fixedtext.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/ui/qtapp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Takes the expected rating straight from the stored data before the program starts, then brings
// the program to the same ticker and compares what the dialog shows. The checks run in a callback
// registered ahead of the command, because the dialog is opened and closed again within that
// command. Each test gets its own demo database, entered before anything reads from it.
class DisplayFundamentals : public lltest::DialogTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeDemo(home()));
        Enter(home());
    }
    // Ends the program before the fixture's destructors run; a test that stopped before creating
    // it leaves a null pointer, on which reset does nothing.
    void TearDown() override { app_.reset(); }
    std::unique_ptr<CDorvanApp> app_;
};

TEST_F(DisplayFundamentals, ShowsTheCurrentTickersValuesOverTheFrame) {
    // The best-rated stock of the demo's rating.
    UserList report("VALUE", 1, GetProjectPath());
    NODEKEEPER best{};
    ASSERT_TRUE(report.FirstChild("VALUE", best));
    FundDesc stored{};
    ll::CopyText(stored.tick, best.symbol);
    // Ticker, service and field number together select the record; the lookup fills in the value
    // through the same struct.
    stored.service = 'M';
    stored.fieldnum = 998;
    ASSERT_TRUE(FundData().FindFundamentals(&stored));
    // The cast drops any fraction, so 87.9 would be expected as 87.
    const int rating = static_cast<int>(stored.value);
    app_ = std::make_unique<CDorvanApp>();
    ASSERT_TRUE(app_->InitInstance());
    CMainFrame& frame = *app_->mainFrame();
    frame.resize(900, 600);
    QCoreApplication::processEvents();
    frame.masterList().Locate(best.symbol, 1, 0);
    ASSERT_EQ(std::string(frame.masterList().GetCurrentTicker()), best.symbol);
    // Called by hand so that the action's state reflects the ticker just located before it is
    // checked.
    frame.OnIdleUpdate();
    ASSERT_TRUE(frame.action(ID_DISPLAY_FUNDAMENTALS)->isEnabled());

    // Without this flag a dialog that never opened would skip all the checks below and the test
    // would still pass.
    bool seen = false;
    lltest::WhenShown("dialog", [&](QWidget* dialog) {
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Value and quality (VALUE)");
        auto* ticker = dialog->findChild<QLabel*>(ll::ControlName(IDC_FUND_TICKER));
        auto* date = dialog->findChild<QLabel*>(ll::ControlName(IDC_FUND_DATE_LINE));
        auto* list = dialog->findChild<QListWidget*>(ll::ControlName(IDC_FUND_LIST));
        auto* help = dialog->findChild<QPushButton*>(ll::ControlName(IDC_FUND_HELP));
        ASSERT_TRUE(ticker && date && list && help && dialog->findChild<QPushButton*>(ll::ControlName(IDC_FUND_PRINT)));
        EXPECT_TRUE(ticker->text().endsWith(QString("(%1)").arg(best.symbol)));
        // The width of 4 pads on the left: a rating of 87 must appear as two spaces and 87.
        EXPECT_TRUE(date->text().endsWith(QString("Overall Fundamental Rating: %1").arg(rating, 4)))
            << date->text().toStdString();
        EXPECT_EQ(list->count(), 20);
        EXPECT_TRUE(list->item(0)->text().startsWith("P/E Ratio"));
        EXPECT_FALSE(help->isEnabled());
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        for (int id : {IDC_FUND_LIST, IDC_FUND_DATE_LINE, IDC_FUND_HEADINGS, IDC_FUND_TICKER})
            EXPECT_EQ(dialog->findChild<QWidget*>(ll::ControlName(id))->font().family(), fixed.family()) << id;
        // Centred over the frame.
        const QPoint middle = dialog->frameGeometry().center(), frameMiddle = frame.frameGeometry().center();
        // Two pixels of slack allow for the rounding of centres when widths are odd or even.
        EXPECT_LE(std::abs(middle.x() - frameMiddle.x()), 2);
        lltest::Grab(dialog, "fundamentals.png");
        EXPECT_GT(std::filesystem::file_size(LL_ARTEFACT_DIR "/fundamentals.png"), 3000u);
        // The button's object name is its numeric id, 1, which is IDOK; the click closes the
        // dialog so that the command can return.
        QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    frame.RunCommand(ID_DISPLAY_FUNDAMENTALS);
    EXPECT_TRUE(seen);
}

}  // namespace
