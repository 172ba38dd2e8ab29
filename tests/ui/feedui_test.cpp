// The feed library's Qt side: the dialog host's form takes what the user
// types (and nothing on Cancel), so the feed's set-up runs through it; and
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

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// Looks at the form, types into its fields and presses the button.
void AnswerForm(std::vector<QString> entries, QDialogButtonBox::StandardButton press,
                std::function<void(QWidget*)> look = [](QWidget*) {}) {
    lltest::WhenShown("form", [entries, press, look](QWidget* w) {
        look(w);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto* edit = w->findChild<QLineEdit*>(QString("field%1").arg(i));
            ASSERT_NE(edit, nullptr);
            edit->clear();
            edit->insert(entries[i]);  // as typed or pasted; the length limit holds
        }
        w->findChild<QDialogButtonBox*>()->button(press)->click();
    });
}

TEST_F(FeedUi, TheFormReturnsWhatTheUserTyped) {
    std::vector<FormField> fields = {{"&Name:", "old", 0}, {"&Code:", "", 3}};
    AnswerForm({"Müller", "ABCDE"}, QDialogButtonBox::Ok);
    EXPECT_EQ(host_.formDialog(nullptr, "Form", fields), IDOK);
    EXPECT_EQ(fields[0].value, "M\xFCller");  // the suite's 8-bit characters
    EXPECT_EQ(fields[1].value, "ABC");        // cut at the field's length

    AnswerForm({"changed"}, QDialogButtonBox::Cancel);
    EXPECT_EQ(host_.formDialog(nullptr, "Form", fields), IDCANCEL);
    EXPECT_EQ(fields[0].value, "M\xFCller");
}

TEST_F(FeedUi, TheFeedsSetUpRunsThroughTheQtForm) {
    AnswerForm({"simulate", "ann"}, QDialogButtonBox::Ok, [](QWidget* w) {
        auto* label = w->findChildren<QLabel*>().value(0);
        EXPECT_EQ(label ? label->text() : QString(), "&Feed server:");
        EXPECT_EQ(w->windowTitle(), "Real-Time Service Setup");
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
