// The master-list pane over a 1,000-record master table: it fills in the
// order of the sort index, finds a ticker or the one after it, hands out the
// selected tickers within a limit, fills again when the table was rebuilt
// under it, draws inactive tickers grey, and routes clicks, keys and drags.
#include "dbmanager/masterlist.h"
#include "dbmanager/commandids.h"
#include "dbmanager/droptickers.h"
#include "dbmanager/msgbox.h"
#include "market/classtype.h"
#include "market/paths.h"
#include "platform/profile/profile.h"
#include "platform/winmsg/dialoghost.h"
#include "tests/support/testdb.h"
#include "tests/ui/qtapp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// The host the pane reports to, recording what it was told.
class FakeHost : public PaneHost {
public:
    FakeHost() {
        ll::SetMessageCaption(kDorvanTitle);  // as the program does when it starts
        font_ = QFont("DejaVu Sans", 10);
        font_.setStyleStrategy(QFont::NoAntialias);  // text pixels take the text colour exactly
    }
    const QFont& ListFont() const override { return font_; }
    void SetTickerCount(long count) override { tickerCount = count; }
    // The key is recorded before it is answered; the default answer of -1 declines it and leaves
    // the key to the pane.
    int OnCharToItem(QWidget*, int ch) override {
        typed.push_back(ch);
        return charAnswer;
    }
    void TrackContextMenu(int menu, QPoint at) override { menus.emplace_back(menu, at); }
    void OnPaneActivated(QWidget*) override { ++activations; }
    HWND FrameWindow() const override { return nullptr; }

    // No fill reports -99, so a test that sets it again can tell a fresh report from an old one.
    long tickerCount = -99;
    std::vector<int> typed;
    int charAnswer = -1;
    std::vector<std::pair<int, QPoint>> menus;
    int activations = 0;

private:
    QFont font_;
};

const ClassType kClasses[] = {ctStock, ctIndex, ctMutualFund, ctMarket, ctFutures};
const char* const kMarkets[] = {"NY", "AM", "NQ"};

// n records: "MSFT" and "MSGX" (so "MSFU" is absent between them) and
// "T000".. for the rest; descriptions come in pairs in another order than
// the tickers, and every seventh record is inactive.
std::vector<SymDesc> Records(int n, unsigned seed) {
    // The same n and seed give the same records, so a test can work out the expected order from
    // its own copy. T%03hu keeps three digits up to 999, which makes text order and number order
    // agree.
    std::vector<SymDesc> records;
    for (int i = 0; i < n; ++i) {
        SymDesc r{};
        if (i == 0)
            std::strcpy(r.ticker, "MSFT");
        else if (i == 1)
            std::strcpy(r.ticker, "MSGX");
        else
            std::snprintf(r.ticker, sizeof r.ticker, "T%03hu", static_cast<unsigned short>(i));
        // 37 has no factor in common with the sizes used here, so i * 37 % n takes each value
        // below n once, and halving it puts two records on each description. With n = 1000, i = 0
        // gives 0 and i = 973 gives 36001 % 1000 = 1; both halve to 0, so MSFT and T973 share
        // "Firm 000".
        std::snprintf(r.description, sizeof r.description, "Firm %03d", (i * 37 % n) / 2);
        std::snprintf(r.cusip, sizeof r.cusip, "C%05hu", static_cast<unsigned short>(i));
        std::strcpy(r.market, kMarkets[i % 3]);
        std::strcpy(r.urc, "U1");
        r.classType = static_cast<int16_t>(kClasses[i % 5]);
        // Inactive are i = 3, 10, 17 and so on, which are T003, T010 and T017.
        r.active = i % 7 == 3 ? 0 : 1;
        r.FirstDate = static_cast<int16_t>(100 + i);
        r.LastData = static_cast<int16_t>(2000 + i);
        records.push_back(r);
    }
    // Added in a shuffled order, so record numbers follow no index.
    std::shuffle(records.begin(), records.end(), std::mt19937(seed));
    return records;
}

// The expected order is worked out here without the pane or its index files. The records are taken
// by value, so sorting leaves the caller's list alone. Descriptions come in pairs, so the ticker
// has to break the tie: MSFT comes before T973 under "Firm 000".
std::vector<std::string> Tickers(std::vector<SymDesc> records, bool byDescription) {
    std::sort(records.begin(), records.end(), [&](const SymDesc& a, const SymDesc& b) {
        if (byDescription) {
            const int d = std::strcmp(a.description, b.description);
            if (d) return d < 0;
        }
        return std::strcmp(a.ticker, b.ticker) < 0;
    });
    std::vector<std::string> tickers;
    for (const SymDesc& r : records) tickers.emplace_back(r.ticker);
    return tickers;
}

// The event is delivered before this returns, with exactly the states given. As in real mouse
// input, buttons holds what is down after the event: the pressed button for a press or a drag
// move, and nothing for the release.
void Send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// The constructor body writes the master table once all members exist, but the pane stays empty
// until a test calls Reload. The pane is small enough that 1,000 lines need scrolling and the full
// set of columns is wider than the view.
class MasterPaneTest : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    MasterPaneTest() : records_(Records(1000, 7)) {
        db.Equity({"equity/"});
        WriteTable("master", records_);
        pane_.resize(500, 300);
    }

    // The table object is closed on return, which RebuildTable relies on before it renames the
    // files. It returns void because the ASSERT macros need that. Each record is copied because
    // AddTicker is given a pointer it could write through.
    void WriteTable(const char* name, const std::vector<SymDesc>& records) {
        MasterList table(4, name, db.EquityPath().c_str());
        ASSERT_EQ(table.status, 0);
        for (SymDesc r : records) ASSERT_TRUE(table.AddTicker(&r));
    }

    // What another program's rebuild does: a scratch table installed over the master files.
    void RebuildTable(const std::vector<SymDesc>& records) {
        // The scratch table is complete and closed before either file is moved. Data and index are
        // replaced together, since an index from one build would not fit the records of another.
        WriteTable("tov0000", records);
        for (const char* ext : {".adf", ".ndx"})
            std::filesystem::rename(db.EquityPath() + "tov0000" + ext, db.EquityPath() + "master" + ext);
    }

    // The row becomes a record number through the pane, and the record is read through a separate
    // table object, so the result does not depend on what the pane itself has read.
    SymDesc Record(int row) {
        MasterList table(1, "master", db.EquityPath().c_str());
        SymDesc r{};
        EXPECT_TRUE(table.DbLocateByRecordNumber(pane_.RecordAt(row)));
        table.GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
        return r;
    }

    // Record numbers from the pane are looked up in the files as they are now. After a rebuild the
    // list therefore makes sense only once the pane has filled again.
    std::vector<std::string> PaneTickers() {
        MasterList table(1, "master", db.EquityPath().c_str());
        std::vector<std::string> tickers;
        for (int i = 0; i < pane_.count(); ++i) {
            SymDesc r{};
            table.DbLocateByRecordNumber(pane_.RecordAt(i));
            table.GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
            tickers.emplace_back(r.ticker);
        }
        return tickers;
    }

    // Gives -1 for a ticker that is not listed. Each call reads the whole table again, as rows
    // move with the sort order.
    int RowOf(const char* ticker) {
        std::vector<std::string> tickers = PaneTickers();
        auto at = std::find(tickers.begin(), tickers.end(), ticker);
        return at == tickers.end() ? -1 : static_cast<int>(at - tickers.begin());
    }

    // The selection model gives the indexes in no promised order, so the rows are sorted before
    // they are compared.
    std::vector<int> SelectedRows() {
        std::vector<int> rows;
        for (const QModelIndex& index : pane_.selectionModel()->selectedIndexes()) rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Both ends are included, and the rows join whatever is selected already, such as row 0 after
    // a Reload.
    void Select(int first, int last) {
        pane_.selectionModel()->select(QItemSelection(pane_.model()->index(first, 0), pane_.model()->index(last, 0)),
                                       QItemSelectionModel::Select);
    }

    // The point is in viewport coordinates, so mouse events for it must go to the viewport and the
    // row must be scrolled into view.
    QPoint Centre(int row) { return pane_.visualRect(pane_.model()->index(row, 0)).center(); }

    std::vector<SymDesc> records_;
    // The pane keeps to this host, so it is declared before the pane: it is built first and
    // destroyed last.
    FakeHost host_;
    CMasterList pane_{host_};
};

TEST_F(MasterPaneTest, FillsInTheOrderOfTheSortIndexAndReportsTheCount) {
    pane_.Reload(0x0101, 1, 1);
    EXPECT_EQ(pane_.Opened(), 1);
    EXPECT_STREQ(pane_.IndexName(), "ticker");
    EXPECT_EQ(PaneTickers(), Tickers(records_, false));
    EXPECT_EQ(host_.tickerCount, 1000);
    // A fill with no earlier position puts the caret on the first line and selects it; later tests
    // count on row 0 being selected.
    EXPECT_EQ(pane_.currentIndex().row(), 0);
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});

    // Description first, ticker second: the view index is made and followed,
    // under the wait box, which is gone afterwards.
    host_.tickerCount = -99;
    pane_.Reload(0x0102, 0, 0);
    EXPECT_EQ(lltest::FindTopLevel("CPleaseWaitDlg"), nullptr);
    EXPECT_EQ(pane_.GetSortWord(), 0x0102);
    EXPECT_STREQ(pane_.IndexName(), "view");
    EXPECT_EQ(PaneTickers(), Tickers(records_, true));
    EXPECT_EQ(host_.tickerCount, 1000);
}

TEST_F(MasterPaneTest, AMissingTableLeavesThePaneEmptyAndNotOpened) {
    // Only the data file is removed; the index file stays, and alone it must not count as a table.
    std::filesystem::remove(db.EquityPath() + "master.adf");
    pane_.Reload(0x0101, 1, 1);
    EXPECT_EQ(pane_.Opened(), 0);
    EXPECT_EQ(pane_.count(), 0);
    EXPECT_EQ(pane_.Table(), nullptr);
    // With nothing listed, the current ticker is null while the selected tickers are an empty
    // string, so callers have to test the two differently.
    EXPECT_EQ(pane_.GetCurrentTicker(), nullptr);
    EXPECT_EQ(pane_.GetSelectedTickers(1, 100), "");
}

TEST_F(MasterPaneTest, LinesAreOneFontLineHighAndAsWideAsTheirColumns) {
    pane_.Reload(0x0101, 1, 1);
    const QFontMetrics metrics(host_.ListFont());
    // Column widths are whole multiples of the width of an X in the host's font, plus 2 pixels for
    // the line. The four groups add up to the full set: 10 + 41 + 28 + 20 = 99.
    const int x = metrics.horizontalAdvance('X');
    const struct {
        int columns, width;
    } cases[] = {
        {COL_TICKER, 10 * x + 2},
        {0, 2},
        {COL_DESCRIPTION | COL_MARKET, 41 * x + 2},
        {COL_CLASS | COL_CUSIP | COL_USERCODE, 28 * x + 2},
        {COL_FIRSTDATE | COL_LASTDATE, 20 * x + 2},
        {0xFF, 99 * x + 2},
    };
    for (const auto& c : cases) {
        pane_.SetColumns(c.columns, 0);
        EXPECT_EQ(pane_.GetColumns(), c.columns);
        EXPECT_EQ(pane_.sizeHintForIndex(pane_.model()->index(0, 0)), QSize(c.width, metrics.height())) << c.columns;
    }
    // The view scrolls across the whole extent.
    pane_.doItemsLayout();
    // The last case left all columns on, so the line is 99 * x + 2 wide, and the bar's range is
    // the part of it that does not fit in the viewport. The layout has to be redone first, or the
    // range would still belong to earlier columns.
    EXPECT_EQ(pane_.horizontalScrollBar()->maximum(), 99 * x + 2 - pane_.viewport()->width());
}

TEST_F(MasterPaneTest, LocateSelectsTheTickerOrTheNextOneInTickerOrder) {
    // The user has silenced the CD search, so an unlisted symbol takes the nearest record.
    WritePrivateProfileString("Dorvan", "HintAddTickPrompt", "0", GetProfileName());
    pane_.Reload(0x0102, 1, 1);  // in description order, so rows are not ticker order
    // The number of whole lines that fit. It bounds how far the list scrolls: if 20 fit, row 980
    // of 1,000 is the last that can stand at the top.
    const int lines = pane_.viewport()->height() / pane_.visualRect(pane_.model()->index(0, 0)).height();
    // T4999 sorts after T499 and before T500, so it takes T500. A comes before everything and
    // takes the first ticker, and ZZZ, with nothing after it, falls back to the last.
    const struct {
        const char* wanted;
        const char* found;
    } cases[] = {{"MSFU", "MSGX"}, {"MSFT", "MSFT"},  {"T500", "T500"},
                 {"A", "MSFT"},    {"T4999", "T500"}, {"ZZZ", "T999"}};
    for (const auto& c : cases) {
        pane_.Locate(c.wanted, 1, 1);
        ASSERT_NE(pane_.GetCurrentTicker(), nullptr) << c.wanted;
        EXPECT_STREQ(pane_.GetCurrentTicker(), c.found) << c.wanted;
        // The row has to be looked up, as the pane is in description order while Locate searches
        // in ticker order.
        const int row = RowOf(c.found);
        EXPECT_EQ(SelectedRows(), std::vector<int>{row}) << c.wanted;
        // Scrolled to the top, as far as the list reaches.
        EXPECT_EQ(pane_.indexAt(QPoint(3, 3)).row(), std::min(row, pane_.count() - lines)) << c.wanted;
    }
    // Without clearing, each located ticker joins the selection.
    pane_.Locate("T010", 0, 0);
    // T999 is still selected from the ZZZ case. Which of the two rows comes first depends on their
    // descriptions, hence the min and max.
    EXPECT_EQ(SelectedRows(),
              (std::vector<int>{std::min(RowOf("T999"), RowOf("T010")), std::max(RowOf("T999"), RowOf("T010"))}));
    EXPECT_STREQ(pane_.GetCurrentTicker(), "T010");
}

// The first count tickers of the order, with the extra one after them.
std::string Joined(const std::vector<std::string>& order, int count, const std::string& extra = "") {
    std::string text;
    // The semicolon goes between tickers and never after the last: two tickers and an extra one
    // give "A;B;C".
    for (int i = 0; i < count; ++i) text += (i ? ";" : "") + order[static_cast<size_t>(i)];
    return extra.empty() ? text : text + ";" + extra;
}

TEST_F(MasterPaneTest, SelectedTickersStopAtTheLimitInListOrderAndWarn) {
    pane_.Reload(0x0101, 1, 1);
    pane_.clearSelection();
    // With the 149 rows selected next this makes 150 tickers, 50 over the first limit tried.
    Select(300, 300);  // selected first, but last in list order
    Select(0, 148);
    const std::vector<std::string> order = Tickers(records_, false);

    // Messages left from before are taken off first, so the checks below see only those of
    // GetSelectedTickers.
    TakeHeadlessMessages();
    // With a first argument of 0 the list is cut at the limit without a word; with 1 the same cut
    // brings the warning.
    EXPECT_EQ(pane_.GetSelectedTickers(0, 100), Joined(order, 100));
    EXPECT_TRUE(TakeHeadlessMessages().empty());

    EXPECT_EQ(pane_.GetSelectedTickers(1, 100), Joined(order, 100));
    const std::vector<HeadlessMessage> shown = TakeHeadlessMessages();
    ASSERT_EQ(shown.size(), 1u);
    // order[99] is the hundredth and last ticker included, here T099: MSFT and MSGX take places 0
    // and 1, and from there place and number agree.
    EXPECT_EQ(shown[0].text,
              "For this function you are limited to a maximum of 100 highlighted tickers.  "
              "The tickers after symbol " +
                  order[99] + " will not be included.");
    EXPECT_EQ(shown[0].caption, "TOV Ledgerline");
    EXPECT_EQ(shown[0].type, MB_OK | MB_ICONINFORMATION);

    // Within the limit: every selected ticker and no warning.
    EXPECT_EQ(pane_.GetSelectedTickers(1, 150), Joined(order, 149, order[300]));
    // 150 selected against a limit of 150 is not over it. Row 300 comes out last although it was
    // selected first.
    EXPECT_TRUE(TakeHeadlessMessages().empty());
}

TEST_F(MasterPaneTest, CurrentTickerIsTheCaretItems) {
    EXPECT_EQ(pane_.GetCurrentTicker(), nullptr);  // nothing filled yet
    pane_.Reload(0x0101, 1, 1);
    // NoUpdate moves the caret and leaves the selection on row 0, so the expected T010 can come
    // only from the caret.
    pane_.selectionModel()->setCurrentIndex(pane_.model()->index(10, 0), QItemSelectionModel::NoUpdate);
    ASSERT_NE(pane_.GetCurrentTicker(), nullptr);
    EXPECT_EQ(std::string(pane_.GetCurrentTicker()), Tickers(records_, false)[10]);
}

TEST_F(MasterPaneTest, FillsAgainAroundTheCaretWhenTheTableWasRebuiltUnderIt) {
    pane_.Reload(0x0101, 1, 1);
    pane_.Locate("T500", 1, 0);
    pane_.OnIdle();

    // 700 records still include T500, so the caret has the same ticker to return to, most likely
    // under another record number.
    std::vector<SymDesc> rebuilt = Records(700, 99);  // other record numbers, another count
    RebuildTable(rebuilt);
    host_.tickerCount = -99;
    // No Reload and no event processing comes between the rebuild and this call, so
    // GetCurrentTicker itself must notice the new table and fill again before it answers.
    ASSERT_NE(pane_.GetCurrentTicker(), nullptr);
    EXPECT_STREQ(pane_.GetCurrentTicker(), "T500");
    EXPECT_EQ(pane_.count(), 700);
    EXPECT_EQ(host_.tickerCount, 700);
    // All lines are compared, because one record number kept from the old table would show a wrong
    // ticker.
    EXPECT_EQ(PaneTickers(), Tickers(rebuilt, false));
}

TEST_F(MasterPaneTest, APaintThatFindsTheTableRebuiltFillsAgainAfterIt) {
    pane_.Reload(0x0101, 1, 1);
    // MSGX is in every set of records whatever its size; T500 would be missing from the 400 used
    // below.
    pane_.Locate("MSGX", 1, 0);
    pane_.OnIdle();
    std::vector<SymDesc> rebuilt = Records(400, 5);
    RebuildTable(rebuilt);

    pane_.viewport()->grab();  // the paint reads nothing from the stale record numbers
    // The paint only asks for a new fill. The old count stays until the event loop runs, so the
    // list does not change in the middle of being drawn.
    EXPECT_EQ(pane_.count(), 1000);
    QApplication::processEvents();
    EXPECT_EQ(pane_.count(), 400);
    EXPECT_EQ(PaneTickers(), Tickers(rebuilt, false));
    // The caret is found again by its ticker, since its old row and record number mean nothing in
    // the new table.
    EXPECT_STREQ(pane_.GetCurrentTicker(), "MSGX");
}

// The colours found on one line of a picture of the pane.
std::set<QRgb> LineColours(const QImage& image, const QRect& line) {
    // The outermost pixels are left out, so a frame around the line does not count as one of its
    // colours. A line can be wider than the viewport, so x also stops at the edge of the image.
    // The mask drops the alpha byte, to match the palette colours in the test.
    std::set<QRgb> colours;
    for (int y = line.top() + 1; y < line.bottom(); ++y)
        for (int x = line.left() + 1; x < std::min(line.right(), image.width()); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

TEST_F(MasterPaneTest, InactiveTickersAreGreyUnlessSelectedInTheFocusedPane) {
    pane_.SetColumns(COL_TICKER | COL_DESCRIPTION, 1);
    pane_.Reload(0x0101, 1, 1);
    const QPalette palette = pane_.palette();
    const QRgb text = palette.color(QPalette::Text).rgb() & 0xFFFFFF;
    const QRgb grey = palette.color(QPalette::Disabled, QPalette::Text).rgb() & 0xFFFFFF;
    const QRgb highlight = palette.color(QPalette::Highlight).rgb() & 0xFFFFFF;
    const QRgb highlightText = palette.color(QPalette::HighlightedText).rgb() & 0xFFFFFF;
    // If the palette drew both in one colour, the checks below could not tell active lines from
    // inactive ones.
    ASSERT_NE(text, grey);

    int inactive = -1, active = -1;
    // The conditional picks which variable takes the row, so each ends with the last row of its
    // kind. In ticker order that is row 3 (T003) for inactive and row 9 (T009) for active. Row 0
    // is passed over because Reload selected it.
    for (int row = 1; row < 10; ++row) (Record(row).active ? active : inactive) = row;
    ASSERT_GE(inactive, 1);
    ASSERT_GE(active, 1);
    const QRect inactiveLine = pane_.visualRect(pane_.model()->index(inactive, 0));
    const QRect activeLine = pane_.visualRect(pane_.model()->index(active, 0));

    // The pane has not been shown yet, so it is drawn without the focus.
    QImage image = pane_.viewport()->grab().toImage();
    std::set<QRgb> colours = LineColours(image, inactiveLine);
    EXPECT_TRUE(colours.count(grey));
    EXPECT_FALSE(colours.count(text));
    colours = LineColours(image, activeLine);
    EXPECT_TRUE(colours.count(text));
    EXPECT_FALSE(colours.count(grey));

    // Selected in a pane without the focus: still grey, framed in the highlight colour.
    pane_.selectionModel()->select(pane_.model()->index(inactive, 0), QItemSelectionModel::Select);
    image = pane_.viewport()->grab().toImage();
    colours = LineColours(image, inactiveLine);
    EXPECT_TRUE(colours.count(grey));
    EXPECT_FALSE(colours.count(highlight));
    // The frame is looked for on the top edge, which LineColours skips; the check before this one
    // shows that the inside is not filled.
    EXPECT_EQ(image.pixel(inactiveLine.left() + 3, inactiveLine.top()) & 0xFFFFFF, highlight);

    // Selected in the focused pane: highlight colours.
    pane_.show();
    pane_.activateWindow();
    pane_.setFocus();
    // The window system may grant activation later than it is asked for, and a picture taken too
    // early would show the unfocused colours.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane_.hasFocus(); }));
    image = pane_.viewport()->grab().toImage();
    colours = LineColours(image, inactiveLine);
    EXPECT_TRUE(colours.count(highlight));
    EXPECT_TRUE(colours.count(highlightText));
    EXPECT_FALSE(colours.count(grey));

    // Every column, for a look at the layout.
    pane_.SetColumns(0xFF, 0);
    // Saving does not create a missing folder, so it is made first.
    QDir().mkpath(LL_ARTEFACT_DIR);
    EXPECT_TRUE(pane_.grab().save(LL_ARTEFACT_DIR "/masterlist-columns.png"));
}

TEST_F(MasterPaneTest, ClicksSelectLikeAnExtendedSelectionList) {
    pane_.Reload(0x0101, 1, 1);
    QWidget* view = pane_.viewport();
    // Press and release are sent as a pair with the same modifiers, because part of the selection
    // logic waits for the release.
    auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        Send(view, QEvent::MouseButtonPress, Centre(row), Qt::LeftButton, Qt::LeftButton, modifiers);
        Send(view, QEvent::MouseButtonRelease, Centre(row), Qt::LeftButton, Qt::NoButton, modifiers);
    };
    click(5, Qt::NoModifier);
    EXPECT_EQ(SelectedRows(), std::vector<int>{5});
    click(8, Qt::ShiftModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(pane_.currentIndex().row(), 8);
    // The anchor is still row 5, set by the plain click. The new range 3 to 5 replaces 5 to 8, so
    // rows 6 to 8 drop out.
    click(3, Qt::ShiftModifier);  // the range runs from the same anchor
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4, 5}));
    click(10, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 4, 5, 10}));
    // Control toggles one row and leaves the others: 10 was added, and 4, already selected, is
    // taken out.
    click(4, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 5, 10}));

    // A plain press on a selected item keeps the selection for a drag; the
    // release without one reduces it to that item.
    Send(view, QEvent::MouseButtonPress, Centre(5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{3, 5, 10}));
    Send(view, QEvent::MouseButtonRelease, Centre(5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(SelectedRows(), std::vector<int>{5});
    EXPECT_EQ(pane_.currentIndex().row(), 5);

    // The right button changes nothing but opens the pane's menu where it was pressed.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, Centre(9), view->mapToGlobal(Centre(9)));
    // Sending a press does not create the menu event that a real right click brings, so both are
    // sent.
    Send(view, QEvent::MouseButtonPress, Centre(9), Qt::RightButton, Qt::RightButton);
    QApplication::sendEvent(view, &menu);
    // Row 9 was pressed but not selected, so the menu acts on the selection as it was.
    EXPECT_EQ(SelectedRows(), std::vector<int>{5});
    ASSERT_EQ(host_.menus.size(), 1u);
    EXPECT_EQ(host_.menus[0], std::make_pair(int(MENU_MASTER), view->mapToGlobal(Centre(9))));
}

TEST_F(MasterPaneTest, DraggingHandsOnTheSelectedTickersForCopying) {
    pane_.Reload(0x0101, 1, 1);
    // Row 0 is selected since the Reload, so three tickers are to be dragged. The press on row 2
    // has to keep them all.
    Select(1, 2);
    QWidget* view = pane_.viewport();
    const QRect item = pane_.visualRect(pane_.model()->index(2, 0));
    Send(view, QEvent::MouseButtonPress, item.center(), Qt::LeftButton, Qt::LeftButton);
    Send(view, QEvent::MouseMove, item.center() + QPoint(0, 1), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(pane_.findChild<QDrag*>(), nullptr) << "no drag while the mouse stays on the item";

    // Four pixels below the line's bottom edge the mouse is off the pressed item, and that starts
    // the drag.
    Send(view, QEvent::MouseMove, QPoint(item.center().x(), item.bottom() + 4), Qt::NoButton, Qt::LeftButton);
    QDrag* drag = pane_.findChild<QDrag*>();
    ASSERT_NE(drag, nullptr);
    const std::vector<std::string> order = Tickers(records_, false);
    // The dragged tickers are the whole selection in list order, not just the one under the mouse.
    EXPECT_EQ(ReadDropTickers(drag->mimeData()), order[0] + ";" + order[1] + ";" + order[2]);
    // Copy is the only action offered, so a drop target cannot ask for the tickers to be moved out
    // of the list.
    EXPECT_EQ(drag->supportedActions(), Qt::CopyAction);
}

TEST_F(MasterPaneTest, KeysGoToTheSearchTheMenuAndTheActivation) {
    pane_.Reload(0x0101, 1, 1);
    QTest::keyClick(&pane_, Qt::Key_M);
    QTest::keyClick(&pane_, Qt::Key_7);
    // A letter reaches the host as the character typed, here a small m, not as the key code of a
    // capital.
    EXPECT_EQ(host_.typed, (std::vector<int>{'m', '7'}));

    QTest::keyClick(&pane_, Qt::Key_Down);  // the host declines navigation keys: the view moves
    EXPECT_EQ(pane_.currentIndex().row(), 1);

    QTest::keyClick(&pane_, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(&pane_, Qt::Key_Menu);
    // A menu opened by key has no mouse position, so both keys open it 5 pixels in from the pane's
    // top left corner.
    const std::pair<int, QPoint> atCorner(MENU_MASTER, pane_.mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(host_.menus, (std::vector<std::pair<int, QPoint>>{atCorner, atCorner}));

    QTest::keyClick(&pane_, Qt::Key_Return);
    QTest::mouseDClick(pane_.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(2));
    // One activation from Return and one from the double click; the clicks inside the double click
    // add none.
    EXPECT_EQ(host_.activations, 2);
}

}  // namespace
