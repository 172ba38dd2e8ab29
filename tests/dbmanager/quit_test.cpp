// Closing the database manager while it computes group indices, as main()
// runs it: the close is confirmed, the computation stops as its own Cancel
// stops it (the group in progress is finished, the later ones are left), and
// the program's loop ends at the next idle time. The loop's quit ends every
// later event loop of the process, so this program holds this one test.
#include "dbmanager/app.h"
#include "dbmanager/commandids.h"
#include "dbmanager/computegroupsdlg.h"
#include "dbmanager/mainframe.h"
#include "market/paths.h"
#include "platform/profile/profile.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/ui/qtapp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <string>
#include <vector>

namespace {

using lltest::Child;
using lltest::Click;

class QuitDuringTask : public lltest::DialogTest {};

TEST_F(QuitDuringTask, ClosingDuringAGroupComputationStopsItAndEndsTheProgram) {
    ASSERT_TRUE(MakeDemo(home()));
    Enter(home());
    const auto before = GroupFiles(home());

    CDorvanApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.mainFrame();

    // The user: every list's groups, all dates; the window closed as soon as
    // the progress box names a group; every question answered Yes.
    lltest::WhenShown("CComputeGroupsDlg", [](QWidget* dialog) {
        for (QListWidgetItem* item :
             Child<QListWidget>(dialog, CComputeGroupsDlg::IDC_LISTS)->findItems("SECTORS", Qt::MatchFixedString))
            item->setSelected(true);
        Click(dialog, CComputeGroupsDlg::IDC_ALL_DATES);
        Click(dialog, "1");
    });
    std::vector<std::string> questions;
    std::string inProgress;
    // Looks once at every pass of the event loop until both questions are
    // answered, then lets the loop wait, which is the program's idle time.
    QObject user;
    std::function<void()> look = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(lltest::FindTopLevel("messagebox"))) {
            if (!box->property("answered").toBool()) {
                box->setProperty("answered", true);
                questions.push_back(box->text().toStdString());
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            }
        } else if (QWidget* progress = lltest::FindTopLevel("progress"); progress && inProgress.empty()) {
            inProgress = Child<QLabel>(progress, "line1")->text().toStdString();
            // The close comes as the window manager's does, from the event queue.
            if (!inProgress.empty()) QTimer::singleShot(0, &frame, [&] { frame.close(); });
        }
        if (questions.size() < 2) QMetaObject::invokeMethod(&user, look, Qt::QueuedConnection);
    };
    QTimer::singleShot(0, [&] {
        QMetaObject::invokeMethod(&user, look, Qt::QueuedConnection);
        frame.RunCommand(ID_COMPUTE_GROUPS);
    });
    QTimer::singleShot(30000, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0) << "the program did not end";
    app.ExitInstance();

    EXPECT_EQ(questions,
              (std::vector<std::string>{
                  "The Ledgerline is running a task.\nAre you sure you want to quit?",
                  "Some of your Group/Sector files have not yet been updated.\nDo you still wish to cancel?"}));
    ASSERT_FALSE(inProgress.empty());
    const auto after = GroupFiles(home());
    EXPECT_FALSE(after.at(inProgress + ".idd") == before.at(inProgress + ".idd")) << inProgress << " was not finished";
    int computed = 0;
    for (const auto& [name, bytes] : after) computed += bytes != before.at(name);
    EXPECT_LT(computed, static_cast<int>(after.size()) / 2) << "the computation went on after the close";
    // The frame's settings stay unwritten; the placement is the one read at start.
    char split[16], window[32];
    GetPrivateProfileString("Dorvan", "Split", "(absent)", split, sizeof split, GetProfileName());
    EXPECT_STREQ(split, "(absent)");
    GetPrivateProfileString("Dorvan", "WINDOW", "(absent)", window, sizeof window, GetProfileName());
    EXPECT_STREQ(window, "3,0,200,0,200");
}

}  // namespace
