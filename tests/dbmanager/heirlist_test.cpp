// The tree pane over real list files in a fresh project directory: a
// three-level list with IBM under three groups, a tagged list, a list whose
// parents run in a circle or end nowhere, and a chain sixteen levels deep.
// Levels open and close with the right glyphs and lines; locating cycles
// through a symbol's parents; inserts report what they refuse and link the
// rest; removal and drops; the pane's keys; the item's pixels.
#include "dbmanager/heirlist.h"

#include "dbmanager/droptickers.h"
#include "dbmanager/heirdelegate.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/prompts.h"
#include "market/classtype.h"
#include "market/masterlist.h"
#include "market/userlist.h"
#include "platform/suiteio/message.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/testdb.h"
#include "tests/ui/qtapp.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The frame's side of the pane, written down as it is called.
class FakeHost : public PaneHost {
public:
    FakeHost() { ll::SetMessageCaption(kDorvanTitle); }  // as the program does when it starts
    const QFont& ListFont() const override { return font_; }
    void SetTickerCount(long) override {}
    int OnCharToItem(QWidget*, int ch) override {
        calls.push_back(std::string("char ") + static_cast<char>(ch));
        return -2;
    }
    void TrackContextMenu(int menu, QPoint at) override {
        calls.push_back("menu " + std::to_string(menu) + " at " + std::to_string(at.x()) + "," +
                        std::to_string(at.y()));
    }
    void OnPaneActivated(QWidget*) override { calls.push_back("activated"); }
    HWND FrameWindow() const override { return nullptr; }

    std::vector<std::string> calls;

private:
    QFont font_{"Sans", 10};
};

// Answers every insert prompt that opens while it lives: notes what the
// prompt showed, then enters the next answer with OK, or cancels when no
// answer is left.
class PromptScript {
public:
    struct Shown {
        std::string caption, prompt, text;
    };

    explicit PromptScript(std::vector<std::string> answers = {}) : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }
    std::vector<Shown> shown;

private:
    void answer() {
        auto* dialog = dynamic_cast<CInputDlg*>(lltest::FindTopLevel("CInputDlg"));
        if (!dialog) return;
        auto* label = dialog->findChild<QLabel*>(ll::ControlName(CInputDlg::IDC_PROMPT));
        shown.push_back({dialog->windowTitle().toStdString(), label ? label->text().toStdString() : "",
                         dialog->edit()->text().toStdString()});
        if (next_ < answers_.size()) {
            dialog->edit()->setText(QString::fromStdString(answers_[next_++]));
            dialog->accept();
        } else {
            dialog->reject();
        }
    }
    std::vector<std::string> answers_;
    size_t next_ = 0;
    QTimer timer_;
};

struct Link {
    const char* parent;
    const char* child;
};

// Writes a link's two keys straight into an ordered list file, as a file
// damaged or written elsewhere may hold one the list itself refuses.
void RawLink(const std::string& directory, const char* file, const char* parent, const char* child) {
    TBtree raw(file, 2, directory.c_str());
    ASSERT_EQ(raw.status, 0);
    char down = 0, up = 1;
    int16_t order = 0;
    char key[NDX_MAXKEY];
    raw.MakeKey(0, key, "csis", &down, parent, &order, child);
    ASSERT_EQ(raw.Insert(0, key, 0), 0);
    raw.MakeKey(0, key, "cssi", &up, child, parent, &order);
    ASSERT_EQ(raw.Insert(0, key, 0), 0);
}

class HeirListTest : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    HeirListTest() {
        db.Equity({"equity/"});
        SetDialogHost(nullptr);
        TakeHeadlessMessages();
        TOV_MessageSocket();  // this process hears its own broadcasts
        MasterList master(4, "master", db.EquityPath().c_str());
        for (const char* stock : {"IBM", "MSFT", "ORCL"}) AddTicker(master, stock, ctStock);
        for (const char* group : {"GRPA", "GRPB", "GRPC"}) AddTicker(master, group, ctGroup);

        MakeList("TREE", {{"TREE", "GRPA"},
                          {"TREE", "GRPB"},
                          {"TREE", "GRPC"},
                          {"GRPA", "IBM"},
                          {"GRPA", "MSFT"},
                          {"GRPB", "IBM"},
                          {"GRPB", "ORCL"},
                          {"GRPC", "IBM"}});
        MakeList("TAGS", {{"TAGS", "IBM"}, {"TAGS", "MSFT"}});
        MakeList("EMPTY", {});
        // B under A under B; D under E, which has no parent at all.
        MakeList("LOOP", {{"LOOP", "A"}, {"A", "B"}});
        RawLink(home(), "LOOP.lis", "B", "A");
        RawLink(home(), "LOOP.lis", "E", "D");
        // DEEP, L1 under it, L2 under L1 ... L16 under L15.
        std::vector<std::string> names{"DEEP"};
        for (int level = 1; level <= 16; ++level) names.push_back("L" + std::to_string(level));
        UserList deep("DEEP.lis", 4, home().c_str());
        for (size_t i = 1; i < names.size(); ++i) deep.SetParentChild(names[i - 1].c_str(), names[i].c_str(), 1, 0);

        view.resize(300, 400);
        view.show();
    }

    static void AddTicker(MasterList& master, const char* symbol, ClassType type) {
        SymDesc record{};
        std::strcpy(record.ticker, symbol);
        record.classType = static_cast<int16_t>(type);
        record.active = 1;
        ASSERT_TRUE(master.AddTicker(&record));
    }

    void MakeList(const char* name, const std::vector<Link>& links) {
        UserList list((std::string(name) + ".lis").c_str(), 4, home().c_str());
        ASSERT_EQ(list.status, 0);
        for (const Link& link : links) ASSERT_TRUE(list.SetParentChild(link.parent, link.child, 1, 0));
    }

    // The items as "SYMBOL depth glyph": glyph '+' collapsed with children,
    // '-' expanded, '.' none; then 'L' for a last child, '~' for an inactive
    // link, and the connecting-line bits after '/'.
    std::string Items() const {
        std::string text;
        for (int i = 0; i < view.count(); ++i) {
            const HeirNode& node = view.node(i);
            if (i) text += ", ";
            text += std::string(node.text) + " " + std::to_string(node.flags & HEIR_DEPTH);
            text += (node.flags & HEIR_EXPANDED) ? '-' : (node.flags & HEIR_CHILDREN) ? '+' : '.';
            if (node.flags & HEIR_LAST) text += 'L';
            if (!(node.flags & HEIR_ACTIVE)) text += '~';
            text += "/" + std::to_string(node.lines);
        }
        return text;
    }

    std::string Selected() const { return view.selectedIndex() < 0 ? "" : view.node(view.selectedIndex()).text; }
    std::string SelectedParent() const {
        const int parent = view.ParentIndex(view.selectedIndex());
        return parent < 0 ? "" : view.node(parent).text;
    }

    // The children of a symbol in the list file, '~' after an inactive link.
    std::string Children(const char* list, const char* parent) const {
        UserList file((std::string(list) + ".lis").c_str(), 1, home().c_str());
        std::string text;
        for (const NODEKEEPER& link : file.Children(parent))
            text += std::string(text.empty() ? "" : " ") + link.symbol + (link.active ? "" : "~");
        return text;
    }

    // The broadcasts received since the last call, as "kind:text".
    static std::vector<std::string> Broadcasts() {
        std::vector<std::string> received;
        unsigned kind;
        intptr_t handle;
        while (TOV_ReceiveMessage(&kind, &handle)) {
            char text[128];
            GetMessageData(handle, text, sizeof text);
            received.push_back(std::to_string(kind) + ":" + text);
        }
        return received;
    }

    static std::vector<std::string> MessageTexts() {
        std::vector<std::string> texts;
        for (const HeadlessMessage& message : TakeHeadlessMessages()) texts.push_back(message.text);
        return texts;
    }

    QPoint ItemCentre(int row) const { return view.visualRect(view.model()->index(row, 0)).center(); }

    FakeHost host;
    CHeirList view{host};
};

TEST_F(HeirListTest, LoadingOpensTheTopLevelAndTogglingOpensAndClosesALevel) {
    view.LoadList("TREE");
    EXPECT_STREQ(view.ListName(), "TREE");
    EXPECT_EQ(Items(), "TREE 0-L/0, GRPA 1+/2, GRPB 1+/2, GRPC 1+L/0");
    EXPECT_EQ(Selected(), "TREE");

    view.Toggle(1);  // GRPA: its line at level 1 goes on past its children
    EXPECT_EQ(Items(), "TREE 0-L/0, GRPA 1-/2, IBM 2./6, MSFT 2.L/2, GRPB 1+/2, GRPC 1+L/0");
    view.Toggle(5);  // GRPC, the last group: no line at level 1 below it
    view.Toggle(1);
    EXPECT_EQ(Items(), "TREE 0-L/0, GRPA 1+/2, GRPB 1+/2, GRPC 1-L/0, IBM 2.L/0");

    view.selectIndex(1);
    EXPECT_TRUE(view.CanExpand());
    EXPECT_FALSE(view.CanContract());
    view.ToggleCurrent();
    EXPECT_FALSE(view.CanExpand());
    EXPECT_TRUE(view.CanContract());

    EXPECT_EQ(view.visualRect(view.model()->index(0, 0)).height(), HeirDelegate::ItemHeight(host.ListFont()));
}

TEST_F(HeirListTest, ListsWithoutGroupsOrMembersShowLeavesOnly) {
    view.LoadList("TAGS");
    EXPECT_EQ(Items(), "TAGS 0-L/0, IBM 1./2, MSFT 1.L/0");
    view.LoadList("EMPTY");
    EXPECT_EQ(Items(), "EMPTY 0.L/0");
    view.LoadList("NOSUCH");
    EXPECT_EQ(view.count(), 0);
    view.LoadList("");
    EXPECT_EQ(view.count(), 0);
    EXPECT_STREQ(view.ListName(), "");
}

TEST_F(HeirListTest, LocatingCyclesThroughTheParentsAndStartsAgain) {
    view.LoadList("TREE");
    std::vector<std::string> parents;
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(view.Locate("IBM"), 1);
        ASSERT_EQ(Selected(), "IBM");
        parents.push_back(SelectedParent());
    }
    EXPECT_EQ(parents, (std::vector<std::string>{"GRPA", "GRPB", "GRPC", "GRPA"}));
    // Only the path to the occurrence is open.
    EXPECT_EQ(Items(), "TREE 0-L/0, GRPA 1-/2, IBM 2./6, MSFT 2.L/2, GRPB 1+/2, GRPC 1+L/0");

    // A symbol already shown, with another one selected, is selected where it stands.
    view.selectIndex(0);
    ASSERT_EQ(view.Locate("MSFT"), 1);
    EXPECT_EQ(view.selectedIndex(), 3);
}

// A parent chain that runs in a circle, one that ends below the top, and a
// symbol not in the list: nothing is shown and the selection stays.
TEST_F(HeirListTest, LocatingFailsWhereTheParentsDoNotLeadToTheTop) {
    view.LoadList("LOOP");
    view.selectIndex(1);
    for (const char* symbol : {"B", "D", "NOPE"}) {
        EXPECT_EQ(view.Locate(symbol), 0) << symbol;
        EXPECT_EQ(Selected(), "A") << symbol;
    }
    view.LoadList("");
    EXPECT_EQ(view.Locate("IBM"), 0);
}

TEST_F(HeirListTest, TheDeepestLevelNeverOpensNorTakesInserts) {
    view.LoadList("DEEP");
    ASSERT_EQ(view.Locate("L15"), 1);
    const int deepest = view.selectedIndex();
    EXPECT_EQ(view.node(deepest).flags & HEIR_DEPTH, 15u);
    EXPECT_EQ(Items().substr(Items().rfind(", ") + 2), "L15 15.L/0");  // L16 stays hidden
    EXPECT_FALSE(view.CanExpand());
    view.Toggle(deepest);
    EXPECT_EQ(view.count(), 16);
    EXPECT_EQ(view.Locate("L16"), 0);

    const int x = QFontMetrics(view.font()).horizontalAdvance(QLatin1Char('X'));
    QStyleOptionViewItem option;
    option.font = view.font();
    EXPECT_EQ(view.itemDelegate()->sizeHint(option, view.model()->index(0, 0)).width(), 8 * x + 12 * 15);
    view.resize(150, 400);  // narrower than the extent: the pane scrolls sideways to it
    QApplication::processEvents();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 8 * x + 12 * 15 - view.viewport()->width());

    char symbol[12];
    view.GetCurrentSymbol(symbol);
    PromptScript prompts({"IBM"});
    view.InsertPrompt(symbol, "");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(Children("DEEP", "L15"), "L16");
    EXPECT_EQ(view.count(), 16);
}

// The prompt refuses a blank and opens again with the text; the insert then
// reports the circular link, links the rest (a ticker not in the master list
// as inactive) and shows the group's new children.
TEST_F(HeirListTest, TheInsertPromptReportsACircularTickerAndLinksTheOthers) {
    view.LoadList("TREE");
    ASSERT_EQ(view.Locate("GRPA"), 1);
    Broadcasts();
    char symbol[12];
    view.GetCurrentSymbol(symbol);
    PromptScript prompts({"ORCL ZZZ", "TREE;ORCL;XYZ"});
    view.InsertPrompt(symbol, "IBM;ORCL");

    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].caption, "Insert Ticker Into List");
    EXPECT_EQ(prompts.shown[0].prompt, "Insert the following Ticker(s) under GRPA:");
    EXPECT_EQ(prompts.shown[0].text, "IBM;ORCL");
    EXPECT_EQ(prompts.shown[1].text, "ORCL ZZZ");
    EXPECT_EQ(MessageTexts(),
              (std::vector<std::string>{"A Ticker symbol must not contain a space!",
                                        "Adding ticker TREE to list TREE will cause the list to become circular.  The "
                                        "ticker most likely exists somewhere else in the list.  Remove the ticker in "
                                        "the list and then reinsert this symbol."}));
    EXPECT_EQ(Children("TREE", "GRPA"), "IBM MSFT ORCL XYZ~");
    EXPECT_EQ(Items(), "TREE 0-L/0, GRPA 1-/2, IBM 2./6, MSFT 2./6, ORCL 2./6, XYZ 2.L~/2, GRPB 1+/2, GRPC 1+L/0");
    EXPECT_EQ(Broadcasts(), (std::vector<std::string>{"2:TREE"}));
}

TEST_F(HeirListTest, CancellingThePromptInsertsNothing) {
    view.LoadList("TREE");
    char symbol[12];
    view.GetCurrentSymbol(symbol);
    PromptScript prompts;
    view.InsertPrompt(symbol, "ORCL");
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(Children("TREE", "TREE"), "GRPA GRPB GRPC");
}

// A group symbol that some list holds already: another list asks first, the
// shown list refuses it.
TEST_F(HeirListTest, GroupsAlreadyListedAreAskedAboutOrRefused) {
    struct Case {
        const char* list;
        const char* parent;
        int answer;
        const char* message;
        const char* children;
    } cases[] = {
        {"TREE", "GRPB", IDOK,
         "This Group/Sector symbol GRPA already exists in your list TREE. If you still wish to add this symbol "
         "to this level then remove the previous entry and reinsert this symbol.",
         "IBM ORCL"},
        {"TAGS", "TAGS", IDNO,
         "Warning, Group/Sector symbol GRPA already exists in the list TREE. If the list TREE is not a Tag List "
         "you may have problems in your Group/Sector computation.  Do you want to Continue?",
         "IBM MSFT"},
        {"TAGS", "TAGS", IDYES, nullptr, "GRPA IBM MSFT"},
    };
    for (const Case& c : cases) {
        view.LoadList(c.list);
        ScriptMessageBoxAnswers({c.answer});
        view.InsertSymbols(c.parent, "GRPA");
        const std::vector<HeadlessMessage> shown = TakeHeadlessMessages();
        ASSERT_EQ(shown.size(), 1u) << c.list;
        if (c.message) {
            EXPECT_EQ(shown[0].text, c.message);
        }
        EXPECT_EQ(shown[0].caption, kDorvanTitle);
        EXPECT_EQ(Children(c.list, c.parent), c.children) << c.list << " " << c.answer;
    }
}

TEST_F(HeirListTest, RemovingTheLastChildLeavesTheGroupWithoutGlyph) {
    view.LoadList("TREE");
    view.Toggle(3);  // GRPC
    view.selectIndex(4);
    ASSERT_EQ(Selected(), "IBM");
    Broadcasts();
    view.RemoveCurrent();
    EXPECT_EQ(Items(), "TREE 0-L/0, GRPA 1+/2, GRPB 1+/2, GRPC 1.L/0");
    EXPECT_EQ(Selected(), "GRPC");
    EXPECT_EQ(Children("TREE", "GRPC"), "");
    EXPECT_EQ(Children("TREE", "GRPA"), "IBM MSFT");
    EXPECT_EQ(Broadcasts(), (std::vector<std::string>{"2:TREE"}));

    view.selectIndex(0);  // the top symbol has no parent to leave
    view.RemoveCurrent();
    EXPECT_EQ(Children("TREE", "TREE"), "GRPA GRPB GRPC");
}

// The dropped bytes reach the prompt up to their first NUL and at most 899 of
// them; data of another format, or a drop beside the items, opens nothing.
TEST_F(HeirListTest, ADropOpensThePromptWithTheDroppedTickers) {
    view.LoadList("TREE");
    const std::string longText = std::string(1000, 'A');
    auto tickers = [](const std::string& bytes) {
        auto* data = new QMimeData;
        data->setData(kDropTickersMime, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return data;
    };
    auto plain = [] {
        auto* data = new QMimeData;
        data->setText("IBM");
        return data;
    };
    struct Case {
        QMimeData* data;
        bool onItem;
        bool entered;  // tickers are let in wherever they enter; nothing else is
        std::vector<std::string> prompted;
    } cases[] = {
        {tickers(std::string("IBM;MSFT\0ORCL", 13)), true, true, {"IBM;MSFT"}},
        {tickers("IBM;ORCL"), true, true, {"IBM;ORCL"}},
        {tickers(longText), true, true, {longText.substr(0, 899)}},
        {plain(), true, false, {}},
        {tickers("IBM"), false, true, {}},
    };
    for (Case& c : cases) {
        std::unique_ptr<QMimeData> data(c.data);
        const QPoint at = c.onItem ? ItemCentre(2) : QPoint(20, 380);
        view.selectIndex(0);
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.entered);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        EXPECT_EQ(move.isAccepted(), !c.prompted.empty());
        EXPECT_EQ(Selected(), c.prompted.empty() ? "TREE" : "GRPB");

        PromptScript prompts;
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drop);
        std::vector<std::string> prompted;
        for (const PromptScript::Shown& shown : prompts.shown) prompted.push_back(shown.text);
        EXPECT_EQ(prompted, c.prompted);
        if (!c.prompted.empty()) {
            EXPECT_EQ(prompts.shown[0].prompt, "Insert the following Ticker(s) under GRPB:");
        }
    }
    EXPECT_EQ(Children("TREE", "GRPB"), "IBM ORCL");
}

// A drag from the master list usually enters the tree below its last item
// (a short list leaves most of the pane blank) and then moves up onto one:
// the entry is taken although nothing lies under it, the moves over blank
// space allow no drop, and the item released on gets the tickers.
TEST_F(HeirListTest, ADragEnteringOverBlankSpaceDropsOnTheItemItReachesLater) {
    view.LoadList("TAGS");
    ASSERT_EQ(view.count(), 3);
    auto* data = new QMimeData;
    data->setData(kDropTickersMime, QByteArray("ORCL", 5));
    std::unique_ptr<QMimeData> owned(data);
    const QPoint blank(20, 380), below(20, 200), item = ItemCentre(1);

    QDragEnterEvent enter(blank, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted()) << "a refused entry ends the drag for this pane";
    for (const QPoint& at : {blank, below}) {
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        EXPECT_FALSE(move.isAccepted());
        EXPECT_EQ(Selected(), "TAGS");
    }
    QDragMoveEvent onto(item, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &onto);
    EXPECT_TRUE(onto.isAccepted());
    EXPECT_EQ(Selected(), "IBM");

    PromptScript prompts({"ORCL"});
    QDropEvent drop(item, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &drop);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].prompt, "Insert the following Ticker(s) under IBM:");
    EXPECT_EQ(Children("TAGS", "IBM"), "ORCL");
}

// Typed characters go to the frame, never to the list's own search; Enter and
// a double click activate; the menu comes at the cursor or the corner.
TEST_F(HeirListTest, KeysAndClicksGoToTheFrame) {
    view.LoadList("TREE");
    view.selectIndex(0);
    const QPoint corner = view.mapToGlobal(QPoint(5, 5));
    const std::string atCorner = "menu 106 at " + std::to_string(corner.x()) + "," + std::to_string(corner.y());
    QTest::keyClick(&view, Qt::Key_G);
    QTest::keyClick(&view, Qt::Key_Minus);
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Menu);
    QTest::keyClick(&view, Qt::Key_F10);  // without Shift: not the menu
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, ItemCentre(0));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(7, 9), QPoint(107, 209));
    QApplication::sendEvent(view.viewport(), &click);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"char g", "char -", "activated", atCorner, atCorner, "activated",
                                                    "menu 106 at 107,209"}));
    EXPECT_EQ(Selected(), "TREE");
}

// Pixels of single items drawn unfocused on white, y the item's middle.
TEST_F(HeirListTest, ItemsDrawTheirLinesAndGlyphsAtFixedOffsets) {
    view.LoadList("TREE");
    view.Toggle(1);  // TREE, GRPA, IBM, MSFT, GRPB, GRPC
    struct Case {
        int row;
        std::vector<QPoint> black, white;  // relative to (0, y)
    } cases[] = {
        // The top, expanded: a diamond with a minus, no lines.
        {0, {{0, 0}, {4, -4}, {8, 0}, {4, 4}, {2, 0}, {6, 0}}, {{4, -2}, {4, 2}, {4, -6}, {1, 0}}},
        // GRPB, a collapsed group, not last: its branch runs the full height; a plus.
        {4,
         {{4, -7}, {4, 7}, {5, 0}, {10, 0}, {12, 0}, {16, -4}, {20, 0}, {16, 4}, {16, -2}, {16, 2}, {14, 0}, {18, 0}},
         {{11, 0}, {16, -3}, {16, 3}}},
        // MSFT, the last ticker of GRPA: the line at level 1 goes on, its own
        // branch stops at the middle, an empty diamond.
        {3,
         {{4, -7}, {4, 7}, {16, -7}, {16, -1}, {16, 0}, {22, 0}, {24, 0}, {28, -4}, {32, 0}, {28, 4}},
         {{16, 1}, {16, 7}, {23, 0}, {28, 0}, {26, 0}}},
    };
    const int height = HeirDelegate::ItemHeight(view.font());
    ASSERT_GE(height, 15);
    for (const Case& c : cases) {
        QImage image(200, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.font = view.font();
        option.palette.setColor(QPalette::Base, Qt::white);
        option.state = QStyle::State_Enabled;
        {
            QPainter painter(&image);
            view.itemDelegate()->paint(&painter, option, view.model()->index(c.row, 0));
        }
        const int y = height / 2;
        for (const QPoint& p : c.black)
            EXPECT_EQ(image.pixel(p.x(), y + p.y()), qRgb(0, 0, 0)) << c.row << " at " << p.x() << "," << p.y();
        for (const QPoint& p : c.white)
            EXPECT_EQ(image.pixel(p.x(), y + p.y()), qRgb(255, 255, 255)) << c.row << " at " << p.x() << "," << p.y();
    }
}

}  // namespace
