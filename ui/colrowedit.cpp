// The grid: geometry, moves, scrolling, painting and the in-place edit's keys.
#include "ui/colrowedit.h"

#include "platform/winmsg/dialoghost.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

namespace {

// Shows a grid whose cells are painted from text the client supplies, with one line edit laid over
// the current cell. Keys, scroll bar actions, clicks and loss of focus all end in MoveToCell,
// which commits a changed text, scrolls if needed and loads the new cell into the edit. The client
// can refuse a commit, or leave a pending error that brings the user back to its cell. Scroll bars
// hold cell indices, while the offsets are pixels and follow the current cell.
constexpr int kMaxColChars = 64;
// Stands for "no current cell". It differs from whatever cell comes next, so the next move that
// goes through loads its text afresh.
constexpr uint32_t kNoCell = 0xFFFFFFFFu;

// Indexed by the pending error's kind, 0 to 3, so the order matters and the range test in
// ShowPendingError must match the length.
const char* const kErrorTexts[] = {
    "Open is greater than the high.",
    "High is less than the low.",
    "Low is greater than the close.",
    "High is less than the close.",
};

int ColOf(uint32_t cell) { return static_cast<int>(cell & 0xFFFF); }
int RowOf(uint32_t cell) { return static_cast<int>(cell >> 16); }
// The column takes the low 16 bits and the row the high 16: column 3, row 2 gives 0x00020003.
uint32_t MakeCell(int col, int row) { return static_cast<uint32_t>(col & 0xFFFF) | (static_cast<uint32_t>(row) << 16); }

}  // namespace

CColRowEdit::CColRowEdit(ColRowClient* client, const char* caption, QWidget* parent)
    : QAbstractScrollArea(parent), client_(client), caption_(caption ? caption : "") {
    setObjectName("TOVCOLROWEDIT");
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setRange(0, 0);
    horizontalScrollBar()->setRange(0, 0);
    // Listens to user actions, not value changes, so the setValue calls in MoveToCell do not start
    // another move.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { ScrollAction(true, a); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { ScrollAction(false, a); });
    m_hEdit = new QLineEdit(viewport());
    m_hEdit->setObjectName("1");
    m_hEdit->setFrame(false);
    m_hEdit->setMaxLength(64);
    m_hEdit->installEventFilter(this);
    // The edit must exist by now, since this sets its font too; the cell sizes it works out are
    // needed by CellRect just below.
    SetCellFont(font());
    m_hEdit->setGeometry(CellRect(0, 0).adjusted(1, 0, 0, 0));
    m_hEdit->show();
    client_->CellNotice(0, 0);
}

CColRowEdit::~CColRowEdit() = default;

// The inside of a cell, without its grid lines; row + 1 leaves room for the header. With cells 50
// wide and no scroll, column 2 spans pixels 101 to 149, and its lines lie at 100 and 150.
QRect CColRowEdit::CellRect(int col, int row) const {
    const int left = col * m_cxCell - m_nHOffset + 1;
    const int top = (row + 1) * m_cyCell - m_nVOffset + 1;
    return QRect(QPoint(left, top), QPoint(left - 1 + m_cxCell - 1, top - 1 + m_cyCell - 1));
}

QString CColRowEdit::Text() const { return m_hEdit->text(); }

void CColRowEdit::SetCellFont(const QFont& font) {
    setFont(font);
    m_hEdit->setFont(font);
    const QFontMetrics metrics(font);
    m_cyCell = metrics.height() + metrics.leading() + 2;
    m_cxCell = m_nColChars * metrics.averageCharWidth() + 2;
    Recount();
    m_dwCur = kNoCell;
}

void CColRowEdit::Recount() {
    const QSize client = viewport()->size();
    m_nVisCols = m_cxCell > 0 ? client.width() / m_cxCell : 0;
    // Counts whole rows only, less one for the header: 200 pixels at 20 a row give 9.
    m_nVisRows = m_cyCell > 0 ? client.height() / m_cyCell - 1 : 0;
}

void CColRowEdit::SetRanges() {
    const QSize client = viewport()->size();
    // The maximum is the last index, as the bar's position is a cell; when everything fits, the
    // range is 0 to 0.
    horizontalScrollBar()->setRange(0, m_nCols * m_cxCell > client.width() ? m_nCols - 1 : 0);
    verticalScrollBar()->setRange(0, (m_nRows + 1) * m_cyCell > client.height() ? m_nRows - 1 : 0);
}

void CColRowEdit::SetLayout(int widthChars, int cols, int rows) {
    widthChars = std::min(widthChars, kMaxColChars);
    // Scales by the width of one character taken from the present cell: 72 pixels for 10
    // characters give 7 each, so 20 characters make 140.
    if (m_nColChars > 0) m_cxCell = widthChars * (m_cxCell / m_nColChars);
    m_nColChars = widthChars;
    m_nCols = std::max(1, cols);
    m_nRows = std::max(1, rows);
    SetRanges();
    Recount();
    // Without this, a grid already at cell 0, 0 would return early from MoveToCell and keep
    // showing the old text.
    m_dwCur = kNoCell;
    if (m_hEdit->isHidden()) m_hEdit->show();
    viewport()->update();
    MoveToCell(0, 0);
}

void CColRowEdit::SetPendingError(int kind, int col, int row, const std::string& rowText) {
    m_nErrKind = kind;
    m_nErrCol = col;
    m_nErrRow = row;
    m_strErrDate = rowText;
}

void CColRowEdit::ShowPendingError() {
    if (m_nErrKind < 0 || m_nErrKind > 3) return;
    char text[256];
    std::snprintf(text, sizeof text, "%s\nfor %s", kErrorTexts[m_nErrKind], m_strErrDate.c_str());
    // The message box takes the focus from the edit; the flag stops the event filter from starting
    // a move while the box is open.
    showingError_ = true;
    GetDialogHost().messageBeep(MB_ICONSTOP);
    GetDialogHost().messageBox(nullptr, text, caption_.c_str(), MB_OK | MB_ICONSTOP);
    showingError_ = false;
    // MoveToCell cleared the modified flag before calling here, so this move back neither commits
    // again nor shows the error a second time.
    MoveToCell(m_nErrCol, m_nErrRow);
    m_hEdit->setFocus();
}

void CColRowEdit::Navigate(int code, int col, int row) {
    const int c = m_dwCur == kNoCell ? 0 : ColOf(m_dwCur);
    const int r = m_dwCur == kNoCell ? 0 : RowOf(m_dwCur);
    switch (code) {
    case kUp:
        MoveToCell(c, r - 1);
        break;
    case kDown:
        MoveToCell(c, r + 1);
        break;
    case kLeft:
        MoveToCell(c - 1, r);
        break;
    case kRight:
        MoveToCell(c + 1, r);
        break;
    case kHome:
        // The first Home goes to the start of the row; from column 0 it goes on to the first row.
        // End works likewise towards the last cell.
        MoveToCell(0, c == 0 ? 0 : r);
        break;
    case kEnd:
        MoveToCell(m_nCols - 1, c == m_nCols - 1 ? m_nRows - 1 : r);
        break;
    case kGoTo:
        MoveToCell(col, row);
        break;
    case kStay:
        // A move to the same cell commits a changed text and leaves the rest of the edit as it is.
        MoveToCell(c, r);
        break;
    default:
        break;
    }
}

// Targets outside the grid are clamped, so callers may pass r - 1 from row 0. The client hears of
// the target before the commit, and again once its text is loaded.
void CColRowEdit::MoveToCell(int col, int row) {
    col = std::clamp(col, 0, m_nCols - 1);
    row = std::clamp(row, 0, m_nRows - 1);
    client_->CellNotice(col, row);
    if (m_hEdit->isModified()) {
        if (!client_->Commit()) {
            // The commit was refused: the client is pointed back at the old cell, and the text
            // stays marked as modified, so the next move tries again.
            if (m_dwCur != kNoCell) client_->CellNotice(ColOf(m_dwCur), RowOf(m_dwCur));
            return;
        }
        m_hEdit->setModified(false);
        // Moves within the faulty row are let through, so that its other columns can be corrected;
        // only leaving the row shows the error.
        if (m_nErrKind >= 0 && row != m_nErrRow) {
            ShowPendingError();
            return;
        }
    }
    {
        const QSignalBlocker v(verticalScrollBar()), h(horizontalScrollBar());
        verticalScrollBar()->setValue(row);
        horizontalScrollBar()->setValue(col);
    }
    const uint32_t old = m_dwCur;
    // Taken before the offsets change, while it still matches where the old cell is on screen.
    const QRect oldRect = old == kNoCell ? QRect() : CellRect(ColOf(old), RowOf(old));
    m_dwCur = MakeCell(col, row);
    if (m_dwCur == old) return;

    const int oldV = m_nVOffset, oldH = m_nHOffset;
    // Scrolls by as little as brings the cell into view. With 9 visible rows from row 0, a move to
    // row 9 sets the offset to one row height, and row 1 becomes the top.
    if (row < m_nTopRow)
        m_nVOffset = row * m_cyCell;
    else if (row > m_nTopRow + m_nVisRows - 1)
        m_nVOffset = std::max(0, row - m_nVisRows + 1) * m_cyCell;
    if (col < m_nLeftCol)
        m_nHOffset = col * m_cxCell;
    else if (col > m_nLeftCol + m_nVisCols - 1)
        m_nHOffset = std::max(0, col - m_nVisCols + 1) * m_cxCell;
    m_nTopRow = m_cyCell ? m_nVOffset / m_cyCell : 0;
    m_nLeftCol = m_cxCell ? m_nHOffset / m_cxCell : 0;
    // The whole view repaints after a scroll (the header row stays put, so a
    // scroll of the pixels would have to spare it); otherwise only the cell left.
    if (oldV != m_nVOffset || oldH != m_nHOffset || old == kNoCell)
        viewport()->update();
    else
        viewport()->update(oldRect.adjusted(-1, -1, 1, 1));

    ColRowCell cell{col, row, 1, {}};
    client_->CellText(cell);
    cell.text[sizeof cell.text - 1] = 0;
    m_hEdit->setText(QString::fromLatin1(cell.text));
    m_hEdit->selectAll();
    // The flag decides whether the next move commits, so loading a text must not leave it set.
    m_hEdit->setModified(false);
    m_hEdit->setReadOnly(cell.readOnly != 0);
    m_hEdit->setGeometry(CellRect(col, row).adjusted(1, 0, 0, 0));
    client_->CellNotice(col, row);
}

void CColRowEdit::ScrollAction(bool vertical, int action) {
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    const int c = m_dwCur == kNoCell ? 0 : ColOf(m_dwCur);
    const int r = m_dwCur == kNoCell ? 0 : RowOf(m_dwCur);
    const int position = bar->sliderPosition();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        Navigate(vertical ? kDown : kRight);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        Navigate(vertical ? kUp : kLeft);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        // One row less than a page, so the last visible row becomes the reference for the next:
        // with 9 rows visible, row 0 leads to row 8.
        if (vertical)
            MoveToCell(c, r + m_nVisRows - 1);
        else
            MoveToCell(c + m_nVisCols, r);
        break;
    case QAbstractSlider::SliderPageStepSub:
        if (vertical)
            MoveToCell(c, r - m_nVisRows + 1);
        else
            MoveToCell(c - m_nVisCols, r);
        break;
    case QAbstractSlider::SliderMove:
        if (vertical)
            MoveToCell(c, position);
        else
            MoveToCell(position, r);
        break;
    default:
        return;
    }
    // The bar shows the current cell, whatever the action asked of it.
    const uint32_t cur = m_dwCur == kNoCell ? 0 : m_dwCur;
    bar->setSliderPosition(vertical ? RowOf(cur) : ColOf(cur));
}

void CColRowEdit::scrollContentsBy(int, int) {}  // the offsets follow the current cell

void CColRowEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Recount();
    SetRanges();
}

void CColRowEdit::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QColor face = palette().color(QPalette::Button);
    const QColor text = palette().color(QPalette::Text);
    const QRegion update = event->region();
    char header[65];
    // One column past the whole ones, to paint the part of a column cut off at the right edge; the
    // rows below do the same.
    const int lastCol = std::min(m_nCols - 1, m_nLeftCol + m_nVisCols);
    const QRect headerRow(0, 0, viewport()->width(), m_cyCell);
    if (update.intersects(headerRow)) {
        painter.fillRect(headerRow, face);
        for (int c = m_nLeftCol; c <= lastCol; ++c) {
            header[0] = 0;
            client_->HeaderText(c, header);
            header[64] = 0;
            const int left = c * m_cxCell - m_nHOffset + 1;
            const QRect box(left + 1, 1, m_cxCell - 1, m_cyCell - 1);
            painter.setPen(text);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromLatin1(header));
        }
    }
    // Keeps the cells from painting over the header, which does not scroll vertically.
    painter.setClipRect(QRect(0, m_cyCell, viewport()->width(), viewport()->height()));
    const int lastRow = std::min(m_nRows - 1, m_nTopRow + m_nVisRows);
    for (int r = m_nTopRow; r <= lastRow; ++r)
        for (int c = m_nLeftCol; c <= lastCol; ++c) {
            const QRect cell = CellRect(c, r);
            painter.setPen(face);
            // The outline reaches one pixel past the rectangle's width and height, so neighbouring
            // cells share their lines. It is drawn before the update test; only the text is
            // skipped for cells outside the region.
            painter.drawRect(cell.adjusted(-1, -1, 0, 0));
            if (!update.intersects(cell)) continue;
            ColRowCell request{c, r, 1, {}};
            client_->CellText(request);
            request.text[64] = 0;
            painter.setPen(text);
            painter.drawText(cell.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             QString::fromLatin1(request.text));
        }
}

void CColRowEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const QPoint at = viewport()->mapFrom(this, event->position().toPoint());
    const int col = (at.x() + m_nHOffset) / m_cxCell;
    // A click on the header picks row 0, even when the grid is scrolled. Otherwise, with rows of
    // 20 and an offset of 40, y = 30 gives 70 / 20 - 1 = 2.
    const int row = at.y() < m_cyCell ? 0 : (at.y() + m_nVOffset) / m_cyCell - 1;
    if (col < 0 || col >= m_nCols || row < 0 || row >= m_nRows) return;
    m_hEdit->setFocus();
    MoveToCell(col, row);
}

void CColRowEdit::focusInEvent(QFocusEvent*) { m_hEdit->setFocus(); }

// Returns true when the grid used the key, false to let the edit have it. A freshly loaded "1234"
// is fully selected, from 0 to 4, so Left, Right and End leave the cell at once, while Home first
// moves the cursor.
bool CColRowEdit::EditKey(int key) {
    const int length = static_cast<int>(m_hEdit->text().size());
    const int selStart = m_hEdit->hasSelectedText() ? m_hEdit->selectionStart() : m_hEdit->cursorPosition();
    const int selEnd = m_hEdit->hasSelectedText() ? m_hEdit->selectionEnd() : m_hEdit->cursorPosition();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Navigate(kRight);
        return true;
    case Qt::Key_PageUp:
        ScrollAction(true, QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_PageDown:
        ScrollAction(true, QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_End:
        if (selEnd == length) {
            Navigate(kEnd);
            return true;
        }
        return false;
    case Qt::Key_Home:
        if (selEnd == 0) {
            Navigate(kHome);
            return true;
        }
        return false;
    case Qt::Key_Left:
        if (selStart == 0) {
            Navigate(kLeft);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (selEnd == length) {
            Navigate(kRight);
            return true;
        }
        return false;
    case Qt::Key_Up:
        Navigate(kUp);
        return true;
    case Qt::Key_Down:
        Navigate(kDown);
        return true;
    default:
        return false;
    }
}

bool CColRowEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_hEdit) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Shift and Ctrl combinations stay with the edit for selecting and copying; the keypad
            // flag alone does not count as a modifier.
            if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
            return EditKey(key->key());
        }
        // Commits a changed cell when the focus goes elsewhere, without moving.
        if (event->type() == QEvent::FocusOut && !showingError_) Navigate(kStay);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
