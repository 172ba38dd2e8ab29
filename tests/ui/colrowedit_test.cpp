// The grid control with a client that records its calls: layout bounds,
// moves that stay put, keys of the in-place edit, and a pending error.
#include "ui/colrowedit.h"

#include "platform/winmsg/dialoghost.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Recorder : ColRowClient {
    std::vector<std::pair<int, int>> cells;  // cell requests outside painting
    std::vector<std::string> commits;
    CColRowEdit* grid = nullptr;
    bool painting = false;
    int errorRow = -1;  // a commit on this row leaves error 3 pending

    void CellText(ColRowCell& cell) override {
        if (!painting) cells.emplace_back(cell.col, cell.row);
        std::snprintf(cell.text, sizeof cell.text, "%d,%d", cell.col, cell.row);
        cell.readOnly = cell.col == 0;
    }
    void HeaderText(int col, char* text) override { std::snprintf(text, 65, "H%d", col); }
    int Commit() override {
        const uint32_t cur = grid->CurrentCell();
        commits.push_back(grid->Text().toStdString());
        const int row = static_cast<int>(cur >> 16);
        if (row == errorRow)
            grid->SetPendingError(3, 4, row, "03/04/98");
        else
            grid->SetPendingError(-1);
        return 1;
    }
    void CellNotice(int, int) override {}
};

class Grid : public ::testing::Test {
protected:
    Grid() : grid(&client, "Title", nullptr) {
        client.grid = &grid;
        grid.resize(400, 300);
        SetDialogHost(nullptr);
        TakeHeadlessMessages();
    }
    uint32_t Cell(int col, int row) { return static_cast<uint32_t>(col) | (static_cast<uint32_t>(row) << 16); }
    void Type(const char* text) {
        grid.EditBox()->selectAll();
        QTest::keyClicks(grid.EditBox(), text);
    }
    Recorder client;
    CColRowEdit grid;
};

TEST_F(Grid, AnEmptyLayoutHoldsOneCellAndMovesAtTheEdgesStayPut) {
    grid.SetLayout(15, 0, 0);
    EXPECT_EQ(grid.CurrentCell(), Cell(0, 0));
    grid.Navigate(CColRowEdit::kDown);
    grid.Navigate(CColRowEdit::kRight);
    EXPECT_EQ(grid.CurrentCell(), Cell(0, 0));

    grid.SetLayout(15, 5, 100);
    client.cells.clear();
    grid.Navigate(CColRowEdit::kUp);
    grid.Navigate(CColRowEdit::kLeft);
    EXPECT_EQ(grid.CurrentCell(), Cell(0, 0));
    EXPECT_TRUE(client.cells.empty()) << "a move that stays asks for no cell again";
}

TEST_F(Grid, NavigationCodesAndEditKeys) {
    grid.SetLayout(10, 5, 100);
    struct Step {
        int code;
        int col, row;  // for go to
        uint32_t after;
    } steps[] = {
        {CColRowEdit::kGoTo, 2, 7, Cell(2, 7)},  {CColRowEdit::kHome, 0, 0, Cell(0, 7)},
        {CColRowEdit::kHome, 0, 0, Cell(0, 0)},  {CColRowEdit::kEnd, 0, 0, Cell(4, 0)},
        {CColRowEdit::kEnd, 0, 0, Cell(4, 99)},  {CColRowEdit::kGoTo, 9, 500, Cell(4, 99)},
        {CColRowEdit::kDown, 0, 0, Cell(4, 99)}, {CColRowEdit::kUp, 0, 0, Cell(4, 98)},
    };
    for (const Step& s : steps) {
        grid.Navigate(s.code, s.col, s.row);
        EXPECT_EQ(grid.CurrentCell(), s.after) << s.code;
    }
    EXPECT_EQ(grid.Text().toStdString(), "4,98");
    EXPECT_FALSE(grid.EditBox()->isReadOnly());
    grid.Navigate(CColRowEdit::kHome);
    EXPECT_TRUE(grid.EditBox()->isReadOnly()) << "the client's read-only column";

    // Keys of the in-place edit: Enter goes right, Down down, Left at the start left.
    grid.Navigate(CColRowEdit::kGoTo, 1, 3);
    QTest::keyClick(grid.EditBox(), Qt::Key_Return);
    EXPECT_EQ(grid.CurrentCell(), Cell(2, 3));
    QTest::keyClick(grid.EditBox(), Qt::Key_Down);
    EXPECT_EQ(grid.CurrentCell(), Cell(2, 4));
    grid.EditBox()->setCursorPosition(2);
    QTest::keyClick(grid.EditBox(), Qt::Key_Left);
    EXPECT_EQ(grid.CurrentCell(), Cell(2, 4)) << "inside the text Left moves the caret";
    grid.EditBox()->setCursorPosition(0);
    QTest::keyClick(grid.EditBox(), Qt::Key_Left);
    EXPECT_EQ(grid.CurrentCell(), Cell(1, 4));
    QTest::keyClick(grid.EditBox(), Qt::Key_PageDown);
    EXPECT_EQ(grid.CurrentCell(), Cell(1, 4 + grid.VisibleRows() - 1));
    EXPECT_GT(grid.TopRow(), -1);
    EXPECT_TRUE(client.commits.empty()) << "no change, no commit";
}

TEST_F(Grid, APendingErrorHoldsTheUserOnItsRow) {
    grid.SetLayout(15, 7, 20);
    client.errorRow = 5;
    grid.Navigate(CColRowEdit::kGoTo, 4, 5);
    Type("1.5");
    grid.Navigate(CColRowEdit::kLeft);
    ASSERT_EQ(client.commits, std::vector<std::string>{"1.5"});
    EXPECT_EQ(grid.CurrentCell(), Cell(3, 5)) << "a move along the row goes";
    EXPECT_EQ(grid.PendingError(), 3);
    EXPECT_TRUE(TakeHeadlessMessages().empty());

    Type("2");
    grid.Navigate(CColRowEdit::kDown);
    const auto shown = TakeHeadlessMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "High is less than the close.\nfor 03/04/98");
    EXPECT_EQ(shown[0].type, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(grid.CurrentCell(), Cell(4, 5)) << "back to the error cell";

    // Without an edit a move to another row also shows it; a mended row lets go.
    grid.Navigate(CColRowEdit::kRight);
    client.errorRow = -1;
    Type("9");
    grid.Navigate(CColRowEdit::kDown);
    EXPECT_TRUE(TakeHeadlessMessages().empty());
    EXPECT_EQ(grid.CurrentCell(), Cell(5, 6));
}

TEST_F(Grid, ClicksPickTheCellUnderThePointer) {
    grid.SetLayout(10, 5, 100);
    grid.show();
    const int cx = grid.CellWidth(), cy = grid.CellHeight();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cx * 2 + 3, cy * 3 + 3));
    EXPECT_EQ(grid.CurrentCell(), Cell(2, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cx + 3, 3));
    EXPECT_EQ(grid.CurrentCell(), Cell(1, 0)) << "the header row goes to row 0";
    grid.SetLayout(10, 2, 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(3, cy * 5 + 3));
    EXPECT_EQ(grid.CurrentCell(), Cell(0, 0)) << "below the last row nothing happens";
}

}  // namespace
