// The feed library's Qt side: the feed's set-up runs through the Qt host's
// library dialog as the user types into it; and
// the notifier delivers the feed's notifications from the program's event
// loop, on its own thread.
#include "platform/profile/profile.h"
#include "platform/rtfeed/inprocess.h"
#include "platform/rtfeed/rtservice.h"
#include "platform/rtfeed/rtticker.h"
#include "tests/support/testhome.h"
#include "tests/ui/qtapp.h"
#include "ui/qtdialoghost.h"
#include "ui/rtfeednotifier.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <thread>

namespace {

class FeedUi : public lltest::SuiteHomeTest {
protected:
    FeedUi() { SetDialogHost(&host_); }
    ~FeedUi() override { SetDialogHost(nullptr); }
    QtDialogHost host_;
};

TEST_F(FeedUi, TheFeedsSetUpRunsThroughTheQtForm) {
    lltest::WhenShown("dialog", [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Real-Time Service Setup");
        auto* server = w->findChild<QLineEdit*>(QString::number(IDC_RTSETUP_SERVER));
        auto* user = w->findChild<QLineEdit*>(QString::number(IDC_RTSETUP_USER));
        ASSERT_TRUE(server && user);
        server->setFocus();
        server->selectAll();
        QTest::keyClicks(server, "simulate");
        user->setFocus();
        QTest::keyClicks(user, "ann");
        QTest::keyClick(user, Qt::Key_Return);
    });
    EXPECT_EQ(RTServiceSetup(nullptr), 1);
    char user[32];
    GetPrivateProfileString("Feed", "User", "", user, sizeof user, "flinto.ini");
    EXPECT_STREQ(user, "ann");
    EXPECT_EQ(RTServiceShouldRunSetup(), 0);
}

class Watched : public RTTicker {
public:
    int changes = 0;
    std::thread::id thread;
    void OnDataChange() override {
        ++changes;
        thread = std::this_thread::get_id();
    }
};

TEST_F(FeedUi, TheNotifierRunsTheFeedFromTheEventLoop) {
    ll::InProcessFeed feed;
    feed.AddSymbol("IBM", 1, "International Business Machines");
    RTFeedNotifier notifier;
    ASSERT_NE(RTServiceConnect(RTKIND_ALERTS), 0);
    Watched ticker;
    ASSERT_NE(ticker.Open("IBM", RTMODE_ALERTS), 0);
    RTPriceData bar{};
    bar.size = 57;
    bar.interval = 60;
    bar.day = 16145;
    bar.time = 36000;
    bar.open = bar.high = bar.low = bar.close = 150;
    const int opened = ticker.changes;
    feed.Price("IBM", bar);
    EXPECT_EQ(ticker.changes, opened);  // nothing runs behind the program's back
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticker.changes == opened + 1; }, 2000));
    EXPECT_EQ(ticker.thread, std::this_thread::get_id());
    EXPECT_EQ(ticker.GetCount(), 1);
}

}  // namespace
