// Display Fundamentals in the database manager on a demo database: the
// command is enabled by the master list, runs the fundamentals dialog for the
// current ticker over the frame with the Qt host (controls named by their
// ids, the texts in the fixed-pitch font, Help disabled), and leaves a
// picture of the dialog among the build's artefacts.
#include "dbmanager/app.h"
#include "dbmanager/commandids.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "fundamentals/fundtables.h"
#include "market/attach.h"
#include "market/paths.h"
#include "market/userlist.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/clock.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/testhome.h"
#include "tests/ui/qtapp.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class DisplayFundamentals : public lltest::SuiteHomeTest {
protected:
    DisplayFundamentals() {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) cwd_ = cwd;
        EXPECT_EQ(lltest::runProgram("mkdemo", {"--home", home(), "--seed", "3", "--stocks", "40", "--years", "1",
                                                "--end", "2024-12-31", "--quiet"}),
                  0);
        EXPECT_EQ(chdir(home().c_str()), 0);
        TOV_SetNow(1735646400);  // noon of the demo's last day, Tuesday 31 December 2024: its data are recent
        AttachMarketLibrary();
    }
    ~DisplayFundamentals() override {
        app_.reset();
        SetDialogHost(nullptr);
        TOV_SetNow(0);
        if (chdir(cwd_.c_str()) != 0) ADD_FAILURE() << cwd_;
    }
    std::unique_ptr<CDorvanApp> app_;
    std::string cwd_;
};

TEST_F(DisplayFundamentals, ShowsTheCurrentTickersValuesOverTheFrame) {
    // The best-rated stock of the demo's rating.
    UserList report("VALUE", 1, GetProjectPath());
    NODEKEEPER best{};
    ASSERT_TRUE(report.FirstChild("VALUE", best));
    FundDesc stored{};
    ll::CopyText(stored.tick, best.symbol);
    stored.service = 'M';
    stored.fieldnum = 998;
    ASSERT_TRUE(FundData().FindFundamentals(&stored));
    const int rating = static_cast<int>(stored.value);
    app_ = std::make_unique<CDorvanApp>();
    ASSERT_TRUE(app_->InitInstance());
    CMainFrame& frame = *app_->mainFrame();
    frame.resize(900, 600);
    QCoreApplication::processEvents();
    frame.masterList().Locate(best.symbol, 1, 0);
    ASSERT_EQ(std::string(frame.masterList().GetCurrentTicker()), best.symbol);
    frame.OnIdleUpdate();
    ASSERT_TRUE(frame.action(ID_DISPLAY_FUNDAMENTALS)->isEnabled());

    bool seen = false;
    lltest::WhenShown("dialog", [&](QWidget* dialog) {
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Value and quality (VALUE)");
        auto* ticker = dialog->findChild<QLabel*>("1005");
        auto* date = dialog->findChild<QLabel*>("1001");
        auto* list = dialog->findChild<QListWidget*>("1000");
        auto* help = dialog->findChild<QPushButton*>("1003");
        ASSERT_TRUE(ticker && date && list && help && dialog->findChild<QPushButton*>("1007"));
        EXPECT_TRUE(ticker->text().endsWith(QString("(%1)").arg(best.symbol)));
        EXPECT_TRUE(date->text().endsWith(QString("Overall Fundamental Rating: %1").arg(rating, 4))) << date->text().toStdString();
        EXPECT_EQ(list->count(), 20);
        EXPECT_TRUE(list->item(0)->text().startsWith("P/E Ratio"));
        EXPECT_FALSE(help->isEnabled());
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        for (const char* id : {"1000", "1001", "1002", "1005"})
            EXPECT_EQ(dialog->findChild<QWidget*>(id)->font().family(), fixed.family()) << id;
        // Centred over the frame.
        const QPoint middle = dialog->frameGeometry().center(), frameMiddle = frame.frameGeometry().center();
        EXPECT_LE(std::abs(middle.x() - frameMiddle.x()), 2);
        QDir().mkpath(LL_ARTEFACT_DIR);
        const QString file = QString(LL_ARTEFACT_DIR) + "/fundamentals.png";
        EXPECT_TRUE(dialog->grab().toImage().save(file));
        EXPECT_GT(std::filesystem::file_size(file.toStdString()), 3000u);
        QTest::mouseClick(dialog->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    frame.RunCommand(ID_DISPLAY_FUNDAMENTALS);
    EXPECT_TRUE(seen);
}

}  // namespace
