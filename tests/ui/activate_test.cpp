// The control socket's requests on a program's windows: "windows" reports a
// showing dialog, "activate" brings that dialog forward rather than the main
// window, and restores a minimised window without making it the active one.
#include "ui/control.h"

#include "tests/support/testhome.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>

namespace {

// QWidget::isActiveWindow also holds for a dialog whose parent is active, so
// the application's active window is what tells them apart.
bool becomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

class ControlActivateTest : public lltest::SuiteHomeTest {
protected:
    ControlActivateTest() {
        server_.setMainWindow(&main_);
        main_.show();
        other_.show();
    }

    // Makes the other window the active one, as another program's would be.
    bool otherActive() {
        other_.activateWindow();
        return becomesActive(&other_);
    }

    ControlServer server_;
    QMainWindow main_;
    QWidget other_;
};

TEST_F(ControlActivateTest, BringsTheMainWindowForwardWhenNoDialogShows) {
    EXPECT_EQ(server_.answer("windows"), "windows 1 0");
    ASSERT_TRUE(otherActive());
    EXPECT_EQ(server_.answer("activate"), "ok");
    EXPECT_TRUE(becomesActive(&main_));
}

TEST_F(ControlActivateTest, BringsAShowingDialogForward) {
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        QDialog dialog(&main_);
        dialog.setModal(modal);
        ASSERT_TRUE(otherActive());
        dialog.show();
        ASSERT_TRUE(otherActive());
        EXPECT_EQ(server_.answer("windows"), "windows 1 1");
        EXPECT_EQ(server_.answer("activate"), "ok");
        EXPECT_TRUE(becomesActive(&dialog));
    }
    EXPECT_EQ(server_.answer("windows"), "windows 1 0");
}

TEST_F(ControlActivateTest, RestoresAMinimisedWindowWithoutActivatingIt) {
    main_.showMinimized();
    ASSERT_TRUE(otherActive());
    EXPECT_EQ(server_.answer("activate"), "ok");
    EXPECT_FALSE(main_.isMinimized());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &other_);
}

}  // namespace
