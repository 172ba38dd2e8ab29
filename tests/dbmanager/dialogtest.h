// Test support for the database manager's dialogs: a suite home that is also
// the current directory (the suite's "./" data paths resolve there), a test
// database whose clock is Thursday 2 January 2025 (after the demo database's
// last day), the
// headless dialog host whose message boxes the tests read, demo databases
// made by mkdemo, and small helpers to drive a dialog's controls and keep
// pictures of them.
#pragma once

#include "market/attach.h"
#include "market/calendar.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/testdb.h"
#include "ui/dialog.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace lltest {

class DialogTest : public SuiteHomeTest {
protected:
    DialogTest() {
        db.Clock(kThursday2January2025);
        SetDialogHost(nullptr);
        Enter(home());
        TakeHeadlessMessages();
    }
    ~DialogTest() override { SetDialogHost(nullptr); }

    // Makes `dir` the suite home and the current directory.
    static void Enter(const std::string& dir) {
        setenv("TOV_HOME", dir.c_str(), 1);
        ASSERT_EQ(chdir(dir.c_str()), 0) << dir;
        AttachMarketLibrary();
        ResetHolidayCache();
    }

    // A small demo database (30 stocks, 2022 to 2024) in `dir`, made if needed.
    static bool MakeDemo(const std::string& dir) {
        std::filesystem::create_directories(dir);
        return runProgram("mkdemo", {"--home", dir, "--seed", "7", "--stocks", "30", "--years", "3", "--end",
                                     "2024-12-31", "--quiet"}) == 0;
    }

    // The group files of a home by name, with their bytes: the groups and
    // sectors, and the portfolio groups of the profit folder.
    static std::map<std::string, std::string> GroupFiles(const std::string& dir) {
        std::map<std::string, std::string> files;
        for (const char* folder : {"data/group/", "data/profit/"})
            for (const auto& entry : std::filesystem::directory_iterator(dir + folder))
                if (entry.path().extension() == ".idd")
                    files[entry.path().filename().string()] = readFile(entry.path().string());
        return files;
    }

    TestDb db{home()};

private:
    InDirectory inHome_{home()};
};

template <class T>
T* Child(QWidget* dialog, const char* name) {
    T* child = dialog->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The control of that id (the dialog's IDC_* enum).
template <class T>
T* Child(QWidget* dialog, int id) {
    return Child<T>(dialog, ll::ControlName(id).toLatin1().constData());
}

// The edit control of that id: the edit controls name themselves "ctrl<id>".
template <class T>
T* EditChild(QWidget* dialog, int id) {
    return Child<T>(dialog, QString("ctrl%1").arg(id).toLatin1().constData());
}

// A click near the left end, where a radio or check box has its text.
inline void Click(QWidget* dialog, const char* name) {
    if (auto* button = Child<QAbstractButton>(dialog, name))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}
inline void Click(QWidget* dialog, int id) { Click(dialog, ll::ControlName(id).toLatin1().constData()); }

// A picture of a shown dialog under the build tree's artefacts/.
inline void Grab(QWidget* dialog, const char* file) {
    QDir().mkpath(LL_ARTEFACT_DIR);
    EXPECT_TRUE(dialog->grab().save(QString(LL_ARTEFACT_DIR) + "/" + file)) << file;
}

inline bool IsChecked(QWidget* dialog, const char* name) {
    auto* button = Child<QAbstractButton>(dialog, name);
    return button && button->isChecked();
}
inline bool IsChecked(QWidget* dialog, int id) { return IsChecked(dialog, ll::ControlName(id).toLatin1().constData()); }

}  // namespace lltest
