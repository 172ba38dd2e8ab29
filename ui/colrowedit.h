// CColRowEdit: a scrolling grid of text cells under one header row, with an
// in-place edit box that follows the current cell. It keeps no cell data: it
// asks its client for every header and cell text when it paints or moves, and
// hands the edited text back through the client's commit.
#pragma once

#include "ui/api.h"

#include "platform/base/export.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <string>

class QLineEdit;

// One cell asked of the client: the client fills text (at most 64
// characters) and clears readOnly for a cell the user may edit.
struct ColRowCell {
    int col;
    int row;
    int readOnly;   // 1 on the way in
    char text[65];  // empty on the way in
};

// What the grid asks of and tells its client.
class TOVUI_API ColRowClient {
public:
    virtual ~ColRowClient() = default;
    virtual void CellText(ColRowCell& cell) = 0;
    // The header of a column: at most 64 characters, empty beyond the last.
    virtual void HeaderText(int col, char* text /* 65 characters */) = 0;
    // The in-place edit changed: read the text (Text) and the cell
    // (CurrentCell) and store it; nonzero accepts, 0 refuses the move. The
    // client may leave a pending error (SetPendingError) meanwhile.
    virtual int Commit() = 0;
    // The cell the grid moves to (and, after a refused commit, the one it stays on).
    virtual void CellNotice(int col, int row) = 0;
};

class TOVUI_API CColRowEdit : public QAbstractScrollArea {
public:
    // Navigation codes.
    enum : int { kUp = 0, kDown, kLeft, kRight, kHome, kEnd, kGoTo, kStay };

    // The caption names the box of a pending error (the program's title).
    CColRowEdit(ColRowClient* client, const char* caption, QWidget* parent);
    ~CColRowEdit() override;

    // Moves by a navigation code; kGoTo goes to (col, row).
    void Navigate(int code, int col = 0, int row = 0);
    // Column width in characters (at most 64), columns and rows (at least
    // 1 each); moves to cell (0, 0).
    void SetLayout(int widthChars, int cols, int rows);
    // The current cell: column in the low word, row in the high word; all
    // ones for none.
    uint32_t CurrentCell() const { return m_dwCur; }
    // The text of the in-place edit box.
    QString Text() const;
    // The cells' and the edit box's font; recomputes the cell size.
    void SetCellFont(const QFont& font);

    // The error a commit leaves pending (kind -1 clears it): kinds 0 to 3,
    // the column to return to, the row, and the text naming the row.
    void SetPendingError(int kind, int col = 0, int row = 0, const std::string& rowText = {});
    int PendingError() const { return m_nErrKind; }
    // The pending error's message box, then back to its cell with the focus.
    void ShowPendingError();

    QLineEdit* EditBox() const { return m_hEdit; }
    int CellWidth() const { return m_cxCell; }
    int CellHeight() const { return m_cyCell; }
    int TopRow() const { return m_nTopRow; }
    int VisibleRows() const { return m_nVisRows; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MoveToCell(int col, int row);
    void ScrollAction(bool vertical, int action);
    void Recount();
    void SetRanges();
    QRect CellRect(int col, int row) const;
    bool EditKey(int key);

    ColRowClient* client_;
    std::string caption_;
    int m_nErrKind = -1;
    int m_nErrCol = 0;
    int m_nErrRow = 0;
    std::string m_strErrDate;
    QLineEdit* m_hEdit;
    int m_nTopRow = 0;
    int m_nLeftCol = 0;
    int m_nVisCols = 0;
    int m_nVisRows = 0;
    int m_cxCell = 0;
    int m_cyCell = 0;
    int m_nCols = 1;
    int m_nRows = 1;
    int m_nColChars = 15;
    uint32_t m_dwCur = 0;
    int m_nVOffset = 0;
    int m_nHOffset = 0;
    bool showingError_ = false;
};
