// The master-list pane: every record of the master table, one line per
// ticker, in the order of the chosen sort index, with the chosen columns.
// Items are record numbers of the table; each line is drawn from the record
// read raw when it is painted, so filling stays fast for any size of table.
// The table is opened only while needed and closed at every idle time, so
// other programs and tasks may rewrite it between user actions.
#pragma once

#include "dbmanager/panehost.h"
#include "market/masterlist.h"

#include <QListView>
#include <QPersistentModelIndex>

#include <memory>
#include <string>
#include <vector>

struct BreadthRequest;
class MasterDelegate;
class MasterListModel;

// Column bits (the frame's View setting).
enum : int {
    COL_TICKER = 0x01,
    COL_CLASS = 0x02,
    COL_DESCRIPTION = 0x04,
    COL_FIRSTDATE = 0x08,
    COL_LASTDATE = 0x10,
    COL_CUSIP = 0x20,
    COL_USERCODE = 0x40,
    COL_MARKET = 0x80,
};

class CMasterList : public QListView {
public:
    explicit CMasterList(PaneHost& host, QWidget* parent = nullptr);
    ~CMasterList() override;

    const std::string& GetDefaultFirstDate() const { return m_strDefFirstDate; }
    void SetDefaultFirstDate(const std::string& text) { m_strDefFirstDate = text; }
    const std::string& GetDefaultRSIndex() const { return m_strDefRSIndex; }
    void SetDefaultRSIndex(const std::string& text) { m_strDefRSIndex = text; }
    int GetSortWord() const { return m_nSort; }
    int GetColumns() const { return m_nColumns; }
    const char* IndexName() const { return m_szIndex; }
    // 1 when the last reload opened the table.
    int Opened() const { return m_bOpened; }

    // The open table (opened read-only when needed), or null when it cannot be opened.
    // A table whose record count changed since the last fill was rebuilt
    // under the pane: the pane is filled again first, around the ticker the
    // caret had when the table was last closed.
    MasterList* Table();
    void CloseTable();

    void SetColumns(int bits, int noRepaint);
    // Opens the table sorted by the sort word and refills the pane; shows the
    // "Please Wait..." box only for a change of sort without force.
    void Reload(int sort, int quiet, int force);
    // The caret item's ticker, or null. The text lives until the next call.
    const char* GetCurrentTicker();
    // Selects the ticker's record, or the nearest one in index order. With
    // offerCD, a ticker the table lacks is first offered to the data-CD
    // search; once imported, it is selected.
    void Locate(const char* ticker, int clearOthers, int offerCD);
    // The selected tickers (at most limit) joined by ';'; with warn, a warning
    // names the last one taken when more were selected.
    std::string GetSelectedTickers(int warn, int limit);

    int count() const;  // items in the pane
    bool hasCaret() const;
    // The record number of item i, for the tests and the benchmark.
    long RecordAt(int i) const;

    // Runs the breadth computation the request describes, then reloads and
    // returns to the ticker that was current; the log viewer shows the
    // errors of a run that was not cancelled.
    void ComputeBreadth(const BreadthRequest& request);
    // The edit-ticker command for a market: the Modify Market dialog, then
    // the breadth it asks for; the pane is reloaded after a change. 0.
    int EditCurrentTicker(const char* listName);

    // The idle update: closes the table.
    void OnIdle() { CloseTable(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Typed characters are the host's type-ahead search; the items have no
    // text for the view's own search to find.
    void keyboardSearch(const QString&) override {}
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

private:
    MasterList* OpenTable(int mode);
    // Reads the record raw; false when it cannot be located or read.
    bool ReadRecord(long number, SymDesc* record);
    // Reads a record for painting: while the pane waits for a refill its
    // record numbers are stale, so nothing is read and the refill is queued.
    bool ReadForPaint(long number, SymDesc* record);
    void Refill();
    void RefillKeepingCaret();
    // Makes the row the caret item and the selection anchor, applying the
    // selection command to it.
    void SetCaret(int row, QItemSelectionModel::SelectionFlags command);
    // The selection a click with these modifiers makes on the row.
    void ClickSelect(int row, Qt::KeyboardModifiers modifiers);
    void StartDrag();
    void OpenContextMenu(QPoint globalPosition);

    PaneHost& host_;
    std::unique_ptr<MasterList> m_pMaster;
    int m_nColumns = 0;
    int m_nSort = 0;
    char m_szIndex[36] = "ticker";
    std::string m_strDefFirstDate;
    std::string m_strDefRSIndex;
    int m_bOpened = 0;
    SymDesc current_{};  // the record GetCurrentTicker read last
    MasterListModel* model_;
    MasterDelegate* delegate_;
    long fillCount_ = -1;  // the table's record count at the last fill; -1 before any
    bool stale_ = false;   // the table was rebuilt under the pane: its record numbers point elsewhere
    bool refillQueued_ = false;
    std::string caretTicker_;       // the caret item's ticker when the table was last closed
    QPersistentModelIndex anchor_;  // where a Shift click's range starts
    // SetCaret's command, given to the view's own caret move through selectionCommand.
    QItemSelectionModel::SelectionFlags caretCommand_;
    bool settingCaret_ = false;
    // A left press on an item: the drag starts once the mouse leaves the
    // item; the click selection of an item already selected waits for the
    // release (or the end of the drag).
    struct Press {
        bool pending = false;
        int row = -1;
        QRect rect;
        bool wasSelected = false;
        Qt::KeyboardModifiers modifiers;
    } press_;
};
