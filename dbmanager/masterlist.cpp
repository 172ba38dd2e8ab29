// The master-list pane. The table is opened on demand (read-only, except by
// Reload, which may have to make the sort index) and closed at idle. The
// pane remembers the table's record count at each fill: when the table is
// reopened with another count, the master files were rebuilt meanwhile and
// the record numbers name other records, so the pane is filled again
// around the ticker that had the caret.
#include "dbmanager/masterlist.h"

#include "dbmanager/cddrivers.h"
#include "dbmanager/commandids.h"
#include "dbmanager/droptickers.h"
#include "dbmanager/masterdelegate.h"
#include "dbmanager/mastermodel.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/prompts.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/base/fixedtext.h"
#include "tasks/masterfiles.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The record-file layer keeps a walk's reads in one read transaction for its
// table classes only; the fill borrows that through this name.
struct MasterRun : MasterList {
    using MasterList::ReadRun;
};

}  // namespace

CMasterList::CMasterList(PaneHost& host, QWidget* parent)
    : QListView(parent),
      host_(host),
      model_(new MasterListModel(this)),
      delegate_(
          new MasterDelegate([this](long number, SymDesc* record) { return ReadForPaint(number, record); }, this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);  // the drag is the pane's own (StartDrag)
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(host.ListFont());
}

CMasterList::~CMasterList() = default;

int CMasterList::count() const { return model_->rowCount(); }

bool CMasterList::hasCaret() const { return currentIndex().isValid(); }

long CMasterList::RecordAt(int i) const { return model_->RecordAt(i); }

MasterList* CMasterList::OpenTable(int mode) {
    if (m_pMaster) return m_pMaster.get();
    {
        QuietErrors quiet;
        m_pMaster = std::make_unique<MasterList>(mode, "master", FirstLocalPath(GetEquityPaths()));
    }
    if (m_pMaster->status) {
        m_pMaster.reset();
        return nullptr;
    }
    if (fillCount_ >= 0 && m_pMaster->GetNumRecords() != fillCount_) stale_ = true;
    return m_pMaster.get();
}

MasterList* CMasterList::Table() {
    MasterList* table = OpenTable(NDX_READ);
    if (table && stale_) RefillKeepingCaret();
    return m_pMaster.get();
}

void CMasterList::CloseTable() {
    if (m_pMaster && !stale_) {
        SymDesc caret;
        const QModelIndex index = currentIndex();
        if (index.isValid() && ReadRecord(model_->RecordAt(index.row()), &caret))
            caretTicker_ = caret.ticker;
        else
            caretTicker_.clear();
    }
    m_pMaster.reset();
}

bool CMasterList::ReadRecord(long number, SymDesc* record) {
    if (!m_pMaster || !m_pMaster->DbLocateByRecordNumber(number) ||
        !m_pMaster->GetRawBuffer(reinterpret_cast<char*>(record), sizeof *record))
        return false;
    record->ticker[sizeof record->ticker - 1] = '\0';  // the file's bytes are outside input
    return true;
}

bool CMasterList::ReadForPaint(long number, SymDesc* record) {
    if (!OpenTable(NDX_READ)) return false;
    if (stale_) {
        // A refill resets the model, which must not happen inside a paint.
        if (!refillQueued_) {
            refillQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    refillQueued_ = false;
                    Table();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
    return ReadRecord(number, record);
}

void CMasterList::SetColumns(int bits, int noRepaint) {
    if (bits == m_nColumns && !noRepaint) return;
    m_nColumns = bits;
    delegate_->SetColumns(bits);
    scheduleDelayedItemsLayout();  // the line's extent follows the columns
    if (!noRepaint) viewport()->update();
}

void CMasterList::Reload(int sort, int quiet, int force) {
    std::unique_ptr<CPleaseWaitDlg> wait;
    if (!quiet) {
        wait = std::make_unique<CPleaseWaitDlg>(window());
        wait->SetWaitText();
    }
    if (!force && sort == m_nSort) return;

    CloseTable();
    OpenTable(NDX_READWRITE);
    const bool disabled = m_pMaster && !force;
    if (disabled) {
        EnableWindow(host_.FrameWindow(), 0);
        if (wait) wait->ShowNow();
    }
    if (!m_pMaster) {
        m_bOpened = 0;
    } else {
        m_nSort = sort;
        m_bOpened = 1;
        SetUpSortFlags(sort, m_pMaster.get(), m_szIndex);
        Refill();
    }
    if (disabled) EnableWindow(host_.FrameWindow(), 1);
}

void CMasterList::Refill() {
    MasterList* table = OpenTable(NDX_READ);
    if (!table) return;
    int index = table->OpenIndex(m_szIndex);
    if (index < 0) index = 0;  // the records in number order
    std::vector<long> records;
    records.reserve(static_cast<size_t>(std::max(0L, table->GetNumRecords())));
    {
        MasterRun::ReadRun run(*table);
        for (int at = table->DbFirst(index); at; at = table->DbNext(index)) {
            const long number = table->DbGetRecordNumber();
            if (number >= 0) records.push_back(number);
        }
    }
    if (index > 0) table->CloseIndex(index);
    fillCount_ = table->GetNumRecords();
    stale_ = false;
    model_->SetRecords(std::move(records));
    if (count() > 0) SetCaret(0, QItemSelectionModel::ClearAndSelect);
    host_.SetTickerCount(fillCount_);
}

void CMasterList::RefillKeepingCaret() {
    const std::string caret = caretTicker_;
    Refill();
    if (!caret.empty()) Locate(caret.c_str(), 1, 0);
}

const char* CMasterList::GetCurrentTicker() {
    if (!Table()) return nullptr;
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !ReadRecord(model_->RecordAt(index.row()), &current_)) return nullptr;
    return current_.ticker[0] ? current_.ticker : nullptr;
}

void CMasterList::Locate(const char* ticker, int clearOthers, int offerCD) {
    MasterList* table = Table();
    if (!table || !ticker) return;
    int index = table->OpenIndex("ticker");
    if (index < 0) return;
    char key[NDX_MAXKEY];
    table->MakeKey(index, key, "s", ticker);
    bool found = table->DbSearch(index, key, NDX_EXACT);
    if (!found && offerCD) {
        // A symbol not listed here may be on the data CD; once imported, the
        // table is read again and searched once more.
        char symbol[9];
        ll::CopyText(symbol, ticker);
        table->CloseIndex(index);
        CCDImport import;
        if (import.SearchOnCD(this, nullptr, symbol)) {
            Reload(m_nSort, 1, 1);
            DorvanBeep();
            Locate(symbol, clearOthers, 0);
            return;
        }
        table = Table();
        if (!table || (index = table->OpenIndex("ticker")) < 0) return;
        found = table->DbSearch(index, key, NDX_EXACT);  // positions the nearest key again
    }
    if (!found) {
        char nearest[NDX_MAXKEY];
        found = table->CurrentKey(index, nearest) > 0 && table->DbSearch(index, nearest, NDX_EXACT);
    }
    const int row = found ? model_->RowOf(table->DbGetRecordNumber()) : -1;
    table->CloseIndex(index);
    if (row < 0) return;
    SetCaret(row, clearOthers ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select);
    scrollTo(model_->index(row), QAbstractItemView::PositionAtTop);
}

std::string CMasterList::GetSelectedTickers(int warn, int limit) {
    std::string out;
    if (!Table()) return out;
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
    if (rows.empty()) return out;
    std::sort(rows.begin(), rows.end());

    int taken = 0;
    std::string last;
    SymDesc record;
    for (int row : rows) {
        if (taken >= limit) break;
        if (!ReadRecord(model_->RecordAt(row), &record) || !record.ticker[0]) continue;
        if (taken++) out += ';';
        last = record.ticker;
        out += last;
    }
    if (static_cast<int>(rows.size()) > limit && warn) {
        char head[128], text[256];
        std::snprintf(head, sizeof head, "For this function you are limited to a maximum of %d highlighted tickers.  ",
                      limit);
        std::snprintf(text, sizeof text, "%sThe tickers after symbol %s will not be included.", head, last.c_str());
        DorvanBeep(MB_ICONEXCLAMATION);
        DorvanMessageBox(text, MB_OK | MB_ICONINFORMATION, 170);
    }
    return out;
}

QItemSelectionModel::SelectionFlags CMasterList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    return settingCaret_ ? caretCommand_ : QListView::selectionCommand(index, event);
}

void CMasterList::SetCaret(int row, QItemSelectionModel::SelectionFlags command) {
    // Through the view's own caret move, so that its keyboard ranges start here too.
    caretCommand_ = command;
    settingCaret_ = true;
    setCurrentIndex(model_->index(row));
    settingCaret_ = false;
    anchor_ = model_->index(row);
}

void CMasterList::ClickSelect(int row, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier) {
        const QModelIndex clicked = model_->index(row);
        const QModelIndex from = anchor_.isValid() ? QModelIndex(anchor_) : clicked;
        selectionModel()->select(QItemSelection(from, clicked), QItemSelectionModel::ClearAndSelect);
        selectionModel()->setCurrentIndex(clicked, QItemSelectionModel::NoUpdate);
    } else if (modifiers & Qt::ControlModifier) {
        SetCaret(row, QItemSelectionModel::Toggle);
    } else {
        SetCaret(row, QItemSelectionModel::ClearAndSelect);
    }
}

void CMasterList::StartDrag() {
    auto* drag = new QDrag(this);
    drag->setMimeData(MakeDropTickers(GetSelectedTickers(0, 100)));
    drag->exec(Qt::CopyAction);
}

void CMasterList::OpenContextMenu(QPoint globalPosition) { host_.TrackContextMenu(MENU_MASTER, globalPosition); }

void CMasterList::mousePressEvent(QMouseEvent* event) {
    // The press takes the focus first, so a press on an item always starts
    // the pane's own tracking: the list does none of its own.
    setFocus(Qt::MouseFocusReason);
    event->accept();
    if (event->button() != Qt::LeftButton) return;  // the right button only opens the context menu
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    press_ = {true, index.row(), visualRect(index), selectionModel()->isSelected(index), event->modifiers()};
    if (!press_.wasSelected) ClickSelect(press_.row, press_.modifiers);
}

void CMasterList::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!press_.pending || !(event->buttons() & Qt::LeftButton) || press_.rect.contains(event->position().toPoint()))
        return;
    press_.pending = false;
    StartDrag();
    if (press_.wasSelected) ClickSelect(press_.row, press_.modifiers);
}

void CMasterList::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!press_.pending || event->button() != Qt::LeftButton) return;
    press_.pending = false;
    if (press_.wasSelected) ClickSelect(press_.row, press_.modifiers);
}

void CMasterList::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        host_.OnPaneActivated(this);
}

void CMasterList::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The menu keys are handled as key presses; some platforms send a
    // keyboard context event beside the key press as well.
    if (event->reason() != QContextMenuEvent::Keyboard) OpenContextMenu(event->globalPos());
}

void CMasterList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        event->accept();
        OpenContextMenu(mapToGlobal(QPoint(5, 5)));
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        host_.OnPaneActivated(this);
        return;
    }
    const QString text = event->text();
    const bool printable = text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x100 &&
                           text[0].unicode() != 0x7F &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && host_.OnCharToItem(this, text[0].unicode()) != -1) {
        event->accept();
        return;
    }
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    // A caret move without Shift moves the anchor with it, as the view's own ranges do.
    if (!(event->modifiers() & Qt::ShiftModifier) && currentIndex() != before) anchor_ = currentIndex();
}

void CMasterList::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    viewport()->update();  // selected lines change colour with the focus
}

void CMasterList::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    viewport()->update();
}
