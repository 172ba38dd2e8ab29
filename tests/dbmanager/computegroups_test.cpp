// The Compute Group/Sector Indices dialog over demo databases: why it does
// not open, what it preselects, the refusals of OK, and that what it computes
// is exactly what the group computation writes when called directly, and
// stops where the user's cancel says.
#include "dbmanager/computegroupsdlg.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "series/beltro/compgroup.h"
#include "tasks/listquery.h"
#include "tests/dbmanager/dialogtest.h"
#include "tests/ui/qtapp.h"
#include "ui/dateedit.h"
#include "ui/qtdialoghost.h"
#include "ui/suiteprogram.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lltest::Child;
using lltest::Click;
using lltest::IsChecked;
using D = CComputeGroupsDlg;

// A set is returned, so the order in which Qt hands back the selected items does not matter to a
// comparison, and an empty selection compares equal to {}.
std::set<std::string> Selected(QWidget* dialog, int list) {
    std::set<std::string> names;
    for (QListWidgetItem* item : Child<QListWidget>(dialog, list)->selectedItems())
        names.insert(item->text().toStdString());
    return names;
}

// MatchFixedString ignores case, so the name must match one row in full but not in its capitals.
// The ASSERT leaves this helper and not the test that called it; a missing or doubled name is
// recorded as a failure and the caller goes on.
void Select(QWidget* dialog, int list, const char* name) {
    const auto found = Child<QListWidget>(dialog, list)->findItems(name, Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1) << name;
    // Adds to what is selected already, which lets a test choose two lists by calling this twice.
    found.first()->setSelected(true);
}

CTOVDateEdit* DateEdit(QWidget* dialog, int id) { return lltest::EditChild<CTOVDateEdit>(dialog, id); }

class ComputeGroups : public lltest::DialogTest {
protected:
    // A demo database in the test's own home.
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests below can take the
        // demo data for granted.
        ASSERT_TRUE(MakeDemo(home()));
        Enter(home());
    }
};

// Homes without something the dialog needs; it says why and never shows.
class ComputeGroupsRefused : public lltest::DialogTest {};

// Runs DoModal in a fresh directory per case, each lacking a different thing, and expects a single
// stop box and no window.
TEST_F(ComputeGroupsRefused, SaysWhyAndDoesNotOpen) {
    struct Case {
        const char* name;
        // Builds the case's home. It returns void because the ASSERT macros need that, and a
        // failing ASSERT inside it ends the lambda while the loop goes on.
        std::function<void(const std::string&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"no master list", [](const std::string&) {}, "Master Ticker List not found."},
        {"no groups",
         [](const std::string& dir) {
             MasterList create(4, "master", "./");  // the default equity path: the home
             ASSERT_EQ(create.status, 0);
             // With a list present, the missing groups are what is left to refuse.
             lltest::writeFile(dir + "WATCH.lis", "");
         },
         "No groups or sectors in your Master Ticker List!\nYou are unable to run this function."},
        {"no lists",
         [](const std::string& dir) {
             ASSERT_TRUE(MakeDemo(dir));
             Enter(dir);
             // Removes the demo's lists by name. fs::remove does not complain about a file that is
             // not there, so a list added to the demo has to be added here too, or this case no
             // longer describes a home without lists.
             for (const char* list : {"SECTORS.lis", "WATCH.lis", "VALUE.lis", "$DEMO.lis"}) fs::remove(dir + list);
         },
         "No Lists found! Groups/Sectors cannot be computed without Lists"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string dir = homeFile("home" + std::to_string(++n) + "/");
        fs::create_directories(dir);
        // Entered before make runs, because the second case creates its master list at "./", which
        // has to mean this case's own directory.
        Enter(dir);
        c.make(dir);
        CComputeGroupsDlg dialog(nullptr);
        dialog.SetCurrentListName("WATCH");
        bool shown = false;  // a dialog that shows after all is closed, not waited for
        // Without this timer a dialog that did open would wait in DoModal for a user who never
        // comes. It is declared after the flag its lambda writes, so it is destroyed first.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto* w = qobject_cast<QDialog*>(lltest::FindTopLevel("CComputeGroupsDlg"))) {
                shown = true;
                w->reject();
            }
        });
        // An interval of 0 fires whenever the event loop is otherwise idle. The guard therefore
        // acts once a modal loop runs, and does nothing if DoModal returns before starting one.
        guard.start(0);
        // A cancelled dialog gives 2 as well, so the result alone cannot tell a refusal from a
        // window that the guard closed; the flag checked next does.
        EXPECT_EQ(dialog.DoModal(), 2) << c.name;
        EXPECT_FALSE(shown) << c.name;
        // Taking the messages also empties the store; otherwise the second case would find two and
        // fail the count.
        const auto messages = TakeHeadlessMessages();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, c.message) << c.name;
        // The mask picks the icon bits out of the box type, so the buttons do not take part in the
        // comparison.
        EXPECT_EQ(messages[0].type & MB_ICONMASK, MB_ICONSTOP) << c.name;
    }
}

// The first case traces the choice: NATV is no group and is dropped, "gsemi" is found as GSEMI
// whatever its case, and a selection holding a group puts the dialog in group mode. With NATV
// alone there is no group, so the list on show is preselected instead, "watch" being matched to
// WATCH.
TEST_F(ComputeGroups, PreselectsGroupsOfTheSelectionElseTheListOnShow) {
    struct Case {
        const char* selection;
        const char* listName;
        bool groupMode;
        std::set<std::string> lists, groups;
    };
    const Case cases[] = {
        {"NATV;gsemi;GBANK", "SECTORS", true, {}, {"GBANK", "GSEMI"}},
        {"", "SECTORS", false, {}, {}},  // without a selection nothing is preselected
        {"NATV", "watch", false, {"WATCH"}, {}},
        {"", "", false, {}, {}},
    };
    for (const Case& c : cases) {
        CComputeGroupsDlg dialog(nullptr);
        dialog.SetSelectionText(c.selection);
        dialog.SetCurrentListName(c.listName);
        // Called directly, this fills the controls without a modal loop, so the test can look at
        // them at leisure.
        ASSERT_EQ(dialog.OnInitDialog(), 1);
        EXPECT_TRUE(TakeHeadlessMessages().empty());
        EXPECT_EQ(IsChecked(&dialog, D::IDC_BY_GROUP), c.groupMode) << c.selection;
        EXPECT_EQ(IsChecked(&dialog, D::IDC_BY_LIST), !c.groupMode) << c.selection;
        EXPECT_TRUE(IsChecked(&dialog, D::IDC_UPDATE));
        EXPECT_EQ(Selected(&dialog, D::IDC_LISTS), c.lists) << c.selection;
        EXPECT_EQ(Selected(&dialog, D::IDC_GROUPS), c.groups) << c.selection;
        // The group list and its two options are usable in group mode, the list box in the other;
        // a control left enabled in the wrong mode would offer a choice that does not apply.
        for (int groupControl : {D::IDC_GROUPS, D::IDC_CHILDREN, D::IDC_PARENTS})
            EXPECT_EQ(Child<QWidget>(&dialog, groupControl)->isEnabled(), c.groupMode) << groupControl;
        EXPECT_EQ(Child<QWidget>(&dialog, D::IDC_LISTS)->isEnabled(), !c.groupMode);

        dialog.show();
        Click(&dialog, c.groupMode ? D::IDC_BY_LIST : D::IDC_BY_GROUP);  // the other mode swaps what may be used
        EXPECT_EQ(Child<QWidget>(&dialog, D::IDC_LISTS)->isEnabled(), c.groupMode);
        EXPECT_EQ(Child<QWidget>(&dialog, D::IDC_CHILDREN)->isEnabled(), !c.groupMode);
        if (c.groupMode) {
            auto* groups = Child<QListWidget>(&dialog, D::IDC_GROUPS);
            // A point a few pixels inside the corner gives the topmost visible row, which depends
            // on how far the list is scrolled. GBANK stands before GSEMI in this box and is
            // selected too, so GSEMI at the top shows that the dialog scrolled to the group named
            // first in the selection and not to the first selected row.
            QListWidgetItem* top = groups->itemAt(4, 4);
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->text(), "GSEMI");  // the first group found is the top item
        }
    }
}

// In list mode the group controls are disabled, and on the program's grey
// they are drawn so: text neither black nor lost in the grey.
TEST_F(ComputeGroups, DisabledControlsAreDrawnInTheDisabledGrey) {
    // This palette belongs to the whole application and not to one dialog, so it is kept here and
    // put back at the end; otherwise later tests would be drawn with it.
    const QPalette before = QApplication::palette("QDialog");
    QApplication::setPalette(DialogPalette(), "QDialog");
    CComputeGroupsDlg dialog(nullptr);
    dialog.SetSelectionText("");
    ASSERT_EQ(dialog.OnInitDialog(), 1);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Draws the control into an image and returns the grey value of its darkest pixel, 0 for black
    // and 255 for white. On a light background that pixel belongs to the text, so the number tells
    // how the text was drawn.
    auto darkest = [](QWidget* control) {
        const QImage image = control->grab().toImage();
        int least = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    for (int name : {D::IDC_CHILDREN, D::IDC_PARENTS, D::IDC_GROUPS}) {
        QWidget* control = Child<QWidget>(&dialog, name);
        ASSERT_FALSE(control->isEnabled()) << name;
        const int least = darkest(control);
        // The two bounds catch opposite mistakes: a darkest value of 128 passes both, 0 would mean
        // text drawn as if enabled, and 192 would mean that nothing stands out from the
        // background.
        EXPECT_GT(least, 64) << name << " is drawn in the enabled black";
        EXPECT_LT(least, 160) << name << " has no visible text";
    }
    // Measures black text the same way, which shows that the lower bound above can fail at all.
    EXPECT_LT(darkest(Child<QWidget>(&dialog, D::IDC_BY_LIST)), 32);  // an enabled control: black
    lltest::Grab(&dialog, "computegroupsdlg-listmode.png");
    QApplication::setPalette(before, "QDialog");
}

TEST_F(ComputeGroups, FocusOnADateChoosesTheRange) {
    CComputeGroupsDlg dialog(nullptr);
    ASSERT_EQ(dialog.OnInitDialog(), 1);
    dialog.show();
    dialog.activateWindow();
    // Qt delivers the focus event to a control when its window is active; in an inactive window
    // setFocus is merely remembered, and the range would not be chosen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Activating the window has already given some control the focus, and that must not choose the
    // range by itself.
    EXPECT_FALSE(IsChecked(&dialog, D::IDC_DATE_RANGE));
    DateEdit(&dialog, D::IDC_LAST_DATE)->setFocus();
    EXPECT_TRUE(IsChecked(&dialog, D::IDC_DATE_RANGE));
}

TEST_F(ComputeGroups, RefusesMoreThan900CharactersOfNames) {
    for (int n = 1; n <= 100; ++n) {
        // "L", seven digits and ".lis" take 12 characters and a terminator, which fits in 16.
        char name[16];
        std::snprintf(name, sizeof name, "L%07d.lis", n);
        lltest::writeFile(homeFile(name), "");
    }
    // 99 names of 8 characters with their ';' make 891 characters; a 100th passes 900.
    for (int count : {99, 100}) {
        CComputeGroupsDlg dialog(nullptr);
        ASSERT_EQ(dialog.OnInitDialog(), 1);
        auto* lists = Child<QListWidget>(&dialog, D::IDC_LISTS);
        int row = 0;
        // Selects the first count rows and clears the rest. None of the demo's list names used in
        // these tests begins with L, so the generated files are what is found.
        for (QListWidgetItem* item : lists->findItems("L", Qt::MatchStartsWith)) item->setSelected(row++ < count);
        ASSERT_EQ(static_cast<int>(lists->selectedItems().size()), count);
        // Counted with one ';' per name, 99 names come to 891 and pass, while 100 come to exactly
        // 900 and are expected to be refused already.
        EXPECT_EQ(dialog.Validate(), count == 99);
        const auto messages = TakeHeadlessMessages();
        if (count == 99) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Error - Too many lists to compute");
            // focusWidget names the child that last asked for the focus inside the dialog, so this
            // works although the dialog was never shown.
            EXPECT_EQ(dialog.focusWidget(), lists);
        }
    }
}

TEST_F(ComputeGroups, RefusesARangeThatEndsBeforeItStartsOrStartsAfterToday) {
    // Read once, so that both cases and their expected dates are built on the same day.
    const short today = GetDosDate();
    struct Case {
        short first, last;
        const char* message;
        int focus;
        // In the first case the date is changed from three days ahead back to today; in the second
        // it was today from the start and has to stay.
        short firstAfter;  // what the first date shows afterwards
    };
    // Each case has one thing wrong. The first range is in order, 3 before 5, but lies after
    // today; the second stays within today but runs backwards. The casts are needed because short
    // plus int gives int, which braces will not narrow.
    const Case cases[] = {
        {static_cast<short>(today + 3), static_cast<short>(today + 5), "Error - Last Date is after Market Date",
         D::IDC_FIRST_DATE, today},
        {today, static_cast<short>(today - 3), "Error - First Date is after Last Date!", D::IDC_LAST_DATE, today},
    };
    for (const Case& c : cases) {
        CComputeGroupsDlg dialog(nullptr);
        dialog.SetSelectionText("NATV");
        dialog.SetCurrentListName("SECTORS");
        ASSERT_EQ(dialog.OnInitDialog(), 1);
        // Set directly instead of clicked, since this dialog is not shown.
        Child<QAbstractButton>(&dialog, D::IDC_DATE_RANGE)->setChecked(true);
        DateEdit(&dialog, D::IDC_FIRST_DATE)->SetBDate(c.first);
        DateEdit(&dialog, D::IDC_LAST_DATE)->SetBDate(c.last);
        EXPECT_FALSE(dialog.Validate()) << c.message;
        const auto messages = TakeHeadlessMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].type & MB_ICONMASK, MB_ICONSTOP);
        EXPECT_EQ(dialog.focusWidget(), DateEdit(&dialog, c.focus)) << c.message;
        EXPECT_EQ(DateEdit(&dialog, D::IDC_FIRST_DATE)->GetBDate(), c.firstAfter) << c.message;
    }
}

// The dialog's run and a direct run of the group computation, each in a copy
// of the same demo database, leave the same group files.
class ComputeGroupsResult : public lltest::DialogTest {};

TEST_F(ComputeGroupsResult, WritesWhatTheGroupComputationWritesWhenCalledDirectly) {
    // The arguments are day, month, year, so the range runs from 1 October to 31 December 2024.
    // The results are in the form that both SetBDate and CompGroup take, which lets the two runs
    // share the same bounds.
    const short octFirst = ctbday(static_cast<short>(dmy_to_j(1, 10, 2024)));
    const short decLast = ctbday(static_cast<short>(dmy_to_j(31, 12, 2024)));
    struct Case {
        const char* name;
        const char* selection;
        std::function<void(QWidget*)> choose;  // in the shown dialog, before OK
        std::function<void()> direct;
        bool watchSkipped;  // the tagged list WATCH was chosen too
    };
    // Each case pairs the user's choices with the direct call they must amount to. In the first,
    // WATCH is chosen as well but absent from the direct call, so it may add a message and nothing
    // to the files.
    const Case cases[] = {
        {"lists, all dates", "",
         [](QWidget* w) {
             Select(w, D::IDC_LISTS, "SECTORS");
             Select(w, D::IDC_LISTS, "WATCH");
             Click(w, D::IDC_ALL_DATES);
         },
         [] { CompGroup(nullptr, CompGroup::Full, kNoDate, kNoDate).ComputeAList("SECTORS"); }, true},
        {"lists, range", "",
         [=](QWidget* w) {
             Select(w, D::IDC_LISTS, "SECTORS");
             Click(w, D::IDC_DATE_RANGE);
             DateEdit(w, D::IDC_FIRST_DATE)->SetBDate(octFirst);
             DateEdit(w, D::IDC_LAST_DATE)->SetBDate(decLast);
         },
         [=] { CompGroup(nullptr, CompGroup::Range, octFirst, decLast).ComputeAList("SECTORS"); }, false},
        {"group with parents", "NATV;GSEMI",
         [](QWidget* w) {
             // The selection "NATV;GSEMI" has already put the dialog in group mode with GSEMI
             // selected, so the parents and the dates are what remains to choose. The direct call
             // shows that ticking the parents still leaves the group itself and its children
             // included.
             Click(w, D::IDC_PARENTS);
             Click(w, D::IDC_ALL_DATES);
         },
         [] {
             CompGroup(nullptr, CompGroup::Full, kNoDate, kNoDate)
                 .ComputeAGroupInAllLists("GSEMI", CompGroup::Self | CompGroup::Children | CompGroup::Parents);
         },
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // n goes up here and is reused in the next line, giving the pairs dialog1 and direct1,
        // dialog2 and direct2, and so on.
        const std::string byDialog = homeFile("dialog" + std::to_string(++n) + "/");
        const std::string direct = homeFile("direct" + std::to_string(n) + "/");
        ASSERT_TRUE(MakeDemo(byDialog) && MakeDemo(direct));
        // Kept so that two runs which both wrote nothing cannot pass as equal.
        const auto before = GroupFiles(byDialog);

        Enter(byDialog);
        // The first case rests on this: WATCH must be a tagged list, without a structure to
        // compute, and SECTORS must not be.
        ASSERT_TRUE(ListIsATaggedList("WATCH") && !ListIsATaggedList("SECTORS"));
        CComputeGroupsDlg dialog(nullptr);
        dialog.SetSelectionText(c.selection);
        // Registered before DoModal, which does not return until the dialog is closed; the
        // callback runs inside that call, so the locals it refers to are still alive.
        lltest::WhenShown("CComputeGroupsDlg", [&](QWidget* w) {
            c.choose(w);
            if (n == 3) lltest::Grab(w, "computegroupsdlg.png");
            Click(w, "1");
            // A refused OK leaves the dialog open and DoModal waiting, so it is rejected here and
            // the test fails instead of hanging.
            if (w->isVisible()) {
                ADD_FAILURE() << c.name << ": OK was refused";
                static_cast<QDialog*>(w)->reject();
            }
        });
        ASSERT_EQ(dialog.DoModal(), 1) << c.name;
        // The computation is a call of its own, made after the dialog has closed with OK.
        dialog.ComputeSelected();
        const auto messages = TakeHeadlessMessages();
        ASSERT_EQ(messages.size(), c.watchSkipped ? 1u : 0u) << c.name;
        if (c.watchSkipped) {
            EXPECT_EQ(messages[0].text,
                      "List WATCH does not have a Group/Sector structure.\nThere is nothing to compute in this List.");
            // The whole type is compared here, not just the icon bits, so the box may carry no
            // icon.
            EXPECT_EQ(messages[0].type, MB_OK);
        }

        Enter(direct);
        c.direct();
        const auto dialogFiles = GroupFiles(byDialog), directFiles = GroupFiles(direct);
        // Compared inside EXPECT_TRUE, so a difference reports the case's name and not the
        // contents of the files.
        EXPECT_TRUE(dialogFiles == directFiles) << c.name;
        EXPECT_FALSE(dialogFiles == before) << c.name << ": nothing was computed";
    }
}

TEST_F(ComputeGroupsResult, CancelStopsAfterTheGroupInProgress) {
    ASSERT_TRUE(MakeDemo(home()));
    Enter(home());
    const auto before = GroupFiles(home());
    // From here on questions and progress appear as real Qt windows, which the test finds and
    // clicks, instead of messages kept for later.
    InstallQtDialogHost();

    // Computed in list-box order, each in every list that holds it.
    const std::vector<std::string> order = {"GBANK", "GSEMI", "GSOFT", "GSTEL"};
    CComputeGroupsDlg dialog(nullptr);
    // Deliberately not in list-box order. If the groups were computed in the order given here,
    // GSTEL would be the first one named, and as the last entry of the expected order it would
    // fail the check after the run.
    dialog.SetSelectionText("GSTEL;GSOFT;GBANK;GSEMI");
    ASSERT_EQ(dialog.OnInitDialog(), 1);
    Child<QAbstractButton>(&dialog, D::IDC_ALL_DATES)->setChecked(true);
    // There is no OK without a modal run, so the check that OK makes is called by hand.
    ASSERT_TRUE(dialog.Validate());

    // The user, looking once at every pass of the event loop: presses Cancel
    // as soon as the progress box names a group, and confirms every question.
    int questions = 0;
    std::string inProgress;
    bool watching = true;
    // The context of the queued calls; Qt drops a call that is still pending when this object is
    // destroyed.
    QObject user;
    std::function<void()> look = [&] {
        if (!watching) return;
        // The question is looked for first, because the progress window may still be there behind
        // it and clicks must go to the box.
        if (auto* box = qobject_cast<QMessageBox*>(lltest::FindTopLevel("messagebox"))) {
            ++questions;
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        } else if (QWidget* progress = lltest::FindTopLevel("progress"); progress && inProgress.empty()) {
            // Stays empty until the progress box names a group and is not changed after that, so
            // Cancel is pressed once.
            inProgress = Child<QLabel>(progress, "line1")->text().toStdString();
            if (!inProgress.empty()) QTest::mouseClick(Child<QPushButton>(progress, "cancel"), Qt::LeftButton);
        }
        // Queued again and not called directly, so the event loop gets a turn between two looks,
        // also while a question box runs its own loop.
        QMetaObject::invokeMethod(&user, look, Qt::QueuedConnection);
    };
    // The first look has to be waiting before the run starts, because ComputeSelected does not
    // return until the run has ended or been cancelled.
    QMetaObject::invokeMethod(&user, look, Qt::QueuedConnection);
    dialog.ComputeSelected();
    watching = false;

    EXPECT_EQ(questions, 1);
    const auto current = std::find(order.begin(), order.end(), inProgress);
    // The group must be a known one with at least one after it; otherwise the loop below would
    // have nothing to check.
    ASSERT_TRUE(current != order.end() && current + 1 != order.end()) << "cancelled at \"" << inProgress << '"';
    const auto after = GroupFiles(home());
    // Cancel lets the group in progress finish, so its file must have changed, while those of the
    // groups after it must be as they were.
    EXPECT_FALSE(after.at(*current + ".idd") == before.at(*current + ".idd")) << *current << " was not finished";
    for (auto later = current + 1; later != order.end(); ++later)
        EXPECT_TRUE(after.at(*later + ".idd") == before.at(*later + ".idd")) << *later << " was computed";
}

}  // namespace
