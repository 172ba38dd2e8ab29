// The tree pane: one user list as an indented tree with connecting lines,
// opened level by level. The items are the tree flattened in display order
// (children follow their parent at one depth more). The list file is read
// each time it is needed and never held open. Tickers dragged from the
// master-list pane, or typed into the insert prompt, are linked under the
// selected symbol; the selected symbol can be removed with all below it.
#pragma once

#include "dbmanager/panehost.h"

#include <QListView>

#include <cstdint>
#include <string>
#include <vector>

// One item: connecting lines, depth and state bits, the symbol.
struct HeirNode {
    uint32_t lines;  // bit d: a line continues at level d
    uint32_t flags;  // HEIR_* below
    char text[12];
};
static_assert(sizeof(HeirNode) == 20);

enum : uint32_t {
    HEIR_DEPTH = 0x0F,
    HEIR_LAST = 0x10,
    HEIR_CHILDREN = 0x20,
    HEIR_EXPANDED = 0x40,
    HEIR_ACTIVE = 0x80,
};

class HeirDelegate;
class HeirListModel;
class UserList;

class CHeirList : public QListView {
public:
    explicit CHeirList(PaneHost& host, QWidget* parent = nullptr);
    ~CHeirList() override;

    // Shows the list of that name from the project directory; "" (or a name
    // too long for m_szListName) empties the pane.
    void LoadList(const char* name);
    const char* ListName() const { return m_szListName; }
    void Toggle(int index);
    void ToggleCurrent();
    int CanExpand() const;
    int CanContract() const;
    int ParentIndex(int index) const;
    int FindItem(const char* text, int from) const;
    // The selected item's symbol ("" when none); sets m_nCurIndex and m_nParentIndex.
    void GetCurrentSymbol(char* out);
    int ParentOfCurrent() const { return m_nParentIndex; }
    // Shows and selects an occurrence of the symbol; repeated calls cycle
    // through its parents. 1 when shown; 0 otherwise, also when the list does
    // not open or the parents found do not lead up to the top symbol.
    int Locate(const char* symbol);
    void InsertPrompt(const char* parent, const char* tickers);
    void InsertSymbols(const char* parent, const char* tickers);
    void RemoveCurrent();
    // In every list file, replaces symbol by newSymbol (replace 1; each link
    // keeps its active state) or removes it (replace 0), each list in one
    // write run; posts ListChanged per changed list. A link that cannot be
    // removed ends the work in that list. 1 when the shown list held it.
    int ReplaceInAllLists(const char* symbol, const char* newSymbol, int replace);
    // Asks for a new name for the list in name (9 bytes) and renames it in
    // every place that names it; 1 with the new name in name, else 0.
    int RenameList(char* name);
    void UpdateExtent();
    // The item under a point of the viewport, or -1.
    int HitTest(QPoint point) const;

    int count() const;
    const HeirNode& node(int index) const;
    int selectedIndex() const;  // -1 when none
    void selectIndex(int index);
    void Clear();  // empties the pane (the frame's close)

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Typed characters go to the frame's type-ahead search instead.
    void keyboardSearch(const QString&) override {}

private:
    std::string ListFile() const;  // the shown list's file name in the project directory
    void ExpandItem(UserList& list, int index);
    void CollapseItem(int index);
    void RefreshOccurrences(const char* symbol);
    void TrackMenuAtCorner();

    PaneHost& host_;
    int m_nCurIndex = -1;
    int m_nParentIndex = -1;
    char m_szListName[12] = "";
    HeirListModel* model_;
    HeirDelegate* delegate_;
};
