// The command table over a small frame: menus with separators and a
// submenu, a key without a menu item, the tool bar with its slot, the items
// removed at start, the update pass and RunCommand refusing what its rule
// disables at the moment of the call.
#include "ui/commandtable.h"

#include "tests/ui/qtapp.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class TestRule { Always, Ready, Never };

struct TestState {
    bool ready = false;
    bool marked = false;
};

bool Enables(TestRule rule, const TestState& s) {
    return rule == TestRule::Always || (rule == TestRule::Ready && s.ready);
}

bool Checks(int id, const TestState& s) { return id == 5 && s.marked; }

class Frame : public QMainWindow {
public:
    void OnOne() { ran.push_back(1); }
    void OnTwo() { ran.push_back(2); }
    void OnMark() {
        ran.push_back(5);
        state.marked = !state.marked;
    }
    std::vector<int> ran;
    TestState state;
};

constexpr int kCtrlK = QKeyCombination(Qt::ControlModifier, Qt::Key_K).toCombined();

const ll::CommandRow<Frame, TestRule> kRows[] = {
    {1, "&File", nullptr, "&One", "F9", 0, "The first\nOne", TestRule::Always, &Frame::OnOne},
    {0, "&File", nullptr, nullptr, nullptr, 0, nullptr, TestRule::Always, nullptr},
    {2, "&File", "&More", "&Two", nullptr, 0, "The second", TestRule::Ready, &Frame::OnTwo},
    {3, "&File", "&More", "&Gone", nullptr, 0, nullptr, TestRule::Always, &Frame::OnOne},
    {4, nullptr, nullptr, nullptr, nullptr, kCtrlK, nullptr, TestRule::Never, &Frame::OnOne},
    {5, "&View", nullptr, "&Mark", nullptr, 0, nullptr, TestRule::Always, &Frame::OnMark, true},
    {9, nullptr, nullptr, nullptr, nullptr, 0, "The slot\nSlot", TestRule::Always, nullptr},
};

struct Shell {
    Frame frame;
    ll::CommandTable<Frame, TestRule, TestState> table{frame, kRows, &Enables, [this] { return frame.state; }, &Checks};
};

std::vector<std::string> Texts(QMenu* menu) {
    std::vector<std::string> texts;
    for (QAction* a : menu->actions()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return texts;
}

}  // namespace

TEST(CommandTable, BuildsMenusKeysAndTheToolBarFromTheRows) {
    Shell s;
    s.table.BuildMenus(9);
    auto* slot = new QComboBox;
    QToolBar bar;
    s.table.BuildToolBar(bar, std::vector<int>{1, 0, 9, 3, 7}, 9, slot);
    s.table.RemoveAtStart(std::vector<int>{3, 8});

    const QList<QAction*> menus = s.frame.menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(Texts(menus[0]->menu()), (std::vector<std::string>{"&One\tF9", "-", "&More"}));
    EXPECT_EQ(Texts(menus[0]->menu()->actions()[2]->menu()), (std::vector<std::string>{"&Two"}));
    EXPECT_EQ(Texts(menus[1]->menu()), (std::vector<std::string>{"&Mark"}));

    QAction* one = s.table.action(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->objectName(), "command1");
    EXPECT_EQ(one->data().toInt(), 1);
    EXPECT_EQ(one->statusTip(), "The first");
    EXPECT_EQ(one->toolTip(), "One");
    EXPECT_EQ(s.table.action(2)->statusTip(), "The second");
    EXPECT_EQ(s.table.action(3), nullptr);  // removed at start, and off the tool bar with it
    EXPECT_EQ(s.table.action(9), nullptr);  // the slot's row makes no action
    ASSERT_NE(s.table.action(4), nullptr);
    EXPECT_TRUE(s.frame.actions().contains(s.table.action(4)));  // a key of the frame
    EXPECT_EQ(s.table.action(4)->shortcut(), QKeySequence(QKeyCombination::fromCombined(kCtrlK)));

    // One, a separator, the slot; 3 went with its action and 7 has none.
    const QList<QAction*> buttons = bar.actions();
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_EQ(buttons[0], one);
    EXPECT_TRUE(buttons[1]->isSeparator());
    EXPECT_EQ(bar.widgetForAction(buttons[2]), slot);
    EXPECT_EQ(slot->statusTip(), "The slot");
    EXPECT_EQ(slot->toolTip(), "Slot");
}

TEST(CommandTable, TheUpdatePassAndRunCommandFollowTheRulesNow) {
    Shell s;
    s.table.BuildMenus();
    s.table.UpdateCommands();
    EXPECT_TRUE(s.table.action(1)->isEnabled());
    EXPECT_FALSE(s.table.action(2)->isEnabled());
    EXPECT_FALSE(s.table.action(4)->isEnabled());
    EXPECT_FALSE(s.table.action(5)->isChecked());

    // The state changed since the last pass: the rule of the moment decides.
    s.frame.state.ready = true;
    s.table.RunCommand(2);
    s.frame.state.ready = false;
    s.table.RunCommand(2);
    s.table.RunCommand(4);   // never enabled
    s.table.RunCommand(9);   // no handler
    s.table.RunCommand(77);  // no row
    EXPECT_EQ(s.frame.ran, std::vector<int>{2});

    s.table.action(1)->trigger();
    s.table.action(5)->trigger();
    EXPECT_EQ(s.frame.ran, (std::vector<int>{2, 1, 5}));
    EXPECT_TRUE(s.table.action(5)->isChecked());  // as the handler left the state
    s.table.RunCommand(5);
    EXPECT_FALSE(s.table.action(5)->isChecked());
    EXPECT_FALSE(s.table.action(1)->isChecked());  // a plain command never checks
}

TEST(CommandTable, KeypadKeysRunTheirCommandAndOthersAreLeftToQt) {
    static const ll::CommandRow<Frame, TestRule> rows[] = {
        {1, "&File", nullptr, "&Plus", "+", QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus).toCombined(), nullptr,
         TestRule::Always, &Frame::OnOne},
        {2, "&File", nullptr, "&Two", nullptr, kCtrlK, nullptr, TestRule::Always, &Frame::OnTwo},
    };
    Frame frame;
    ll::CommandTable<Frame, TestRule, TestState> table{frame, rows, &Enables, [&] { return frame.state; }};
    table.BuildMenus();
    EXPECT_TRUE(table.action(1)->shortcut().isEmpty());  // Qt would miss it
    EXPECT_TRUE(table.RunKeypadKey(QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus).toCombined()));
    EXPECT_FALSE(table.RunKeypadKey(kCtrlK));
    EXPECT_FALSE(table.RunKeypadKey(QKeyCombination(Qt::KeypadModifier, Qt::Key_Minus).toCombined()));
    EXPECT_EQ(frame.ran, std::vector<int>{1});
}
