// The tree pane's behaviour: opening and closing levels from the list file,
// finding a symbol's occurrences, linking and unlinking symbols, and the
// pane's mouse, keyboard and drop handling. Every operation opens the list
// file for itself and closes it before returning.
#include "dbmanager/heirlist.h"

#include "dbmanager/commandids.h"
#include "dbmanager/droptickers.h"
#include "dbmanager/heirdelegate.h"
#include "dbmanager/heirmodel.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/prompts.h"
#include "dbmanager/waitcursor.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tokens.h"
#include "market/userlist.h"
#include "platform/suiteio/message.h"
#include "tasks/listquery.h"
#include "tasks/taskstruct.h"
#include "tasks/utilities.h"

#include <QApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>

#include <strings.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxDepth = 15;  // depths 0 to 15: a node keeps its depth in 4 bits
constexpr int kPromptSize = 900;
constexpr int kSymbolMax = 8;

int Depth(const HeirNode& node) { return static_cast<int>(node.flags & HEIR_DEPTH); }

bool HasChildren(UserList& list, const char* symbol) {
    NODEKEEPER child;
    return list.FirstChild(symbol, child) != 0;
}

HeirNode MakeNode(const NODEKEEPER& link, int depth, bool children, uint32_t lines) {
    HeirNode node{};
    node.lines = lines;
    node.flags = static_cast<uint32_t>(depth) & HEIR_DEPTH;
    if (children) node.flags |= HEIR_CHILDREN;
    if (link.active) node.flags |= HEIR_ACTIVE;
    std::snprintf(node.text, sizeof node.text, "%s", link.symbol);
    return node;
}

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The symbol's parent link that follows the one from `parent`, the first
// again after the last (or when `parent` holds no link of it any more).
int NextParentLink(UserList& list, const char* symbol, const char* parent, NODEKEEPER& link) {
    bool passed = false;
    for (int found = list.FindSymbol(symbol, link); found; found = list.FindNextSymbol(link)) {
        if (passed) return 1;
        passed = std::strcmp(link.parent, parent) == 0;
    }
    return list.FindSymbol(symbol, link);
}

// The symbol of `link` and its ancestors up to the top symbol, top first.
// Empty when the parents do not lead to the top within the levels the tree
// can show: a cycle in the file, or a symbol whose parent has no parent.
std::vector<std::string> AncestorChain(UserList& list, NODEKEEPER link, const char* top) {
    std::vector<std::string> chain{link.symbol};
    while (chain.back() != top) {
        if (!link.parent[0] || static_cast<int>(chain.size()) > kMaxDepth) return {};
        chain.push_back(link.parent);
        if (chain.back() != top && !list.GetParent(chain.back().c_str(), link)) return {};
    }
    return {chain.rbegin(), chain.rend()};
}

// Whether a group symbol may be linked into the shown list: not when the
// list holds it already, and after asking when another list does.
bool MayLinkGroup(const char* symbol, const char* listName) {
    char holder[kSymbolMax + 1] = "";
    if (!DoesGroupExistInAnotherList(symbol, holder)) return true;
    DorvanBeep(MB_ICONSTOP);
    if (strcasecmp(holder, listName) != 0) {
        const std::string text = Format(
            "Warning, Group/Sector symbol %s already exists in the list %s. "
            "If the list %s is not a Tag List you may have problems in your Group/Sector "
            "computation.  Do you want to Continue?",
            symbol, holder, holder);
        return DorvanMessageBox(text.c_str(), MB_YESNO | MB_DEFBUTTON2, 156) == IDYES;
    }
    const std::string text = Format(
        "This Group/Sector symbol %s already exists in your list %s. "
        "If you still wish to add this symbol to this level then remove the "
        "previous entry and reinsert this symbol.",
        symbol, listName);
    DorvanMessageBox(text.c_str(), MB_OK | MB_ICONSTOP, 155);
    return false;
}

// The items of a ';'-list, read out whole before any box can run another
// reader of the process-wide tokenizer. Empty items name nothing and go.
std::vector<std::string> Items(const char* tickers) {
    char text[kPromptSize];
    std::snprintf(text, sizeof text, "%s", tickers ? tickers : "");
    std::vector<std::string> items;
    for (char* item = _tovtok(text); item; item = _tovtok(nullptr))
        if (*item) items.emplace_back(item);
    return items;
}

}  // namespace

CHeirList::CHeirList(PaneHost& host, QWidget* parent)
    : QListView(parent), host_(host), model_(new HeirListModel(this)), delegate_(new HeirDelegate(this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setFont(host_.ListFont());
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

CHeirList::~CHeirList() = default;

std::string CHeirList::ListFile() const { return std::string(m_szListName) + ".lis"; }

int CHeirList::count() const { return model_->rowCount(); }

const HeirNode& CHeirList::node(int index) const { return model_->node(index); }

int CHeirList::selectedIndex() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void CHeirList::selectIndex(int index) {
    if (index < 0 || index >= count()) return;
    const QModelIndex at = model_->index(index);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
}

void CHeirList::Clear() { model_->clear(); }

void CHeirList::LoadList(const char* name) {
    m_szListName[0] = '\0';
    model_->clear();
    // A name that does not fit would be cut to the name of another list.
    if (!name || !*name || std::strlen(name) >= sizeof m_szListName) return;
    std::strcpy(m_szListName, name);
    {
        UserList list(ListFile().c_str(), 1, GetProjectPath());
        NODEKEEPER top;
        if (list.status || !list.TopSymbol(top)) return;
        HeirNode node = MakeNode(top, 0, HasChildren(list, top.symbol), 0);
        node.flags |= HEIR_LAST;
        model_->insertNodes(0, {node});
        selectIndex(0);
    }
    Toggle(0);
}

void CHeirList::Toggle(int index) {
    if (index < 0 || index >= count()) return;
    CWaitCursor wait;
    UserList list(ListFile().c_str(), 1, GetProjectPath());
    if (list.status) return;
    if (node(index).flags & HEIR_EXPANDED)
        CollapseItem(index);
    else
        ExpandItem(list, index);
    UpdateExtent();
}

void CHeirList::ToggleCurrent() { Toggle(selectedIndex()); }

void CHeirList::CollapseItem(int index) {
    const HeirNode& item = node(index);
    int end = index + 1;
    while (end < count() && Depth(node(end)) > Depth(item)) ++end;
    model_->setFlags(index, item.flags & ~HEIR_EXPANDED);
    model_->removeNodes(index + 1, end - index - 1);
}

// Inserts the item's children after it. No level opens below the deepest
// one, whatever an item's bits say.
void CHeirList::ExpandItem(UserList& list, int index) {
    const HeirNode item = node(index);
    if (!(item.flags & HEIR_CHILDREN) || Depth(item) >= kMaxDepth) return;
    const int depth = Depth(item) + 1;
    const std::vector<NODEKEEPER> links = list.Children(item.text);
    std::vector<HeirNode> children;
    children.reserve(links.size());
    for (const NODEKEEPER& link : links) {
        const bool below = depth < kMaxDepth && HasChildren(list, link.symbol);
        HeirNode child = MakeNode(link, depth, below, item.lines & 0xFFFF);
        child.lines |= 1u << depth;  // a later sibling follows, until the last
        children.push_back(child);
    }
    if (children.empty()) return;
    HeirNode& last = children.back();
    last.lines &= ~(1u << depth);
    last.flags |= HEIR_LAST;
    model_->setFlags(index, item.flags | HEIR_EXPANDED);
    model_->insertNodes(index + 1, std::move(children));
}

int CHeirList::CanExpand() const {
    const int index = selectedIndex();
    return index >= 0 && (node(index).flags & (HEIR_CHILDREN | HEIR_EXPANDED)) == HEIR_CHILDREN;
}

int CHeirList::CanContract() const {
    const int index = selectedIndex();
    return index >= 0 && (node(index).flags & (HEIR_CHILDREN | HEIR_EXPANDED)) == (HEIR_CHILDREN | HEIR_EXPANDED);
}

int CHeirList::ParentIndex(int index) const {
    if (index < 0 || index >= count()) return -1;
    const int depth = Depth(node(index));
    for (int at = index - 1; at >= 0; --at)
        if (Depth(node(at)) < depth) return at;
    return -1;
}

int CHeirList::FindItem(const char* text, int from) const {
    for (int at = from < 0 ? 0 : from; at < count(); ++at)
        if (std::strcmp(node(at).text, text) == 0) return at;
    return -1;
}

void CHeirList::GetCurrentSymbol(char* out) {
    m_nCurIndex = selectedIndex();
    m_nParentIndex = ParentIndex(m_nCurIndex);
    std::strcpy(out, m_nCurIndex >= 0 ? node(m_nCurIndex).text : "");
}

int CHeirList::Locate(const char* symbol) {
    if (!m_szListName[0] || !symbol) return 0;
    std::vector<std::string> chain;
    {
        UserList list(ListFile().c_str(), 1, GetProjectPath());
        NODEKEEPER link, top;
        if (list.status || !list.FindSymbol(symbol, link) || !list.TopSymbol(top)) return 0;
        const int selected = selectedIndex();
        if (selected < 0 || std::strcmp(node(selected).text, symbol) != 0) {
            const int shown = FindItem(symbol, 0);
            if (shown >= 0) {
                selectIndex(shown);
                return 1;
            }
        } else {
            // Shown and selected already: on to the occurrence under its next parent.
            const int parent = ParentIndex(selected);
            NextParentLink(list, symbol, parent >= 0 ? node(parent).text : "", link);
        }
        chain = AncestorChain(list, link, top.symbol);
    }
    if (chain.empty() || count() == 0) return 0;

    if (node(0).flags & HEIR_EXPANDED) Toggle(0);
    int at = 0;
    for (const std::string& name : chain) {
        at = FindItem(name.c_str(), at);
        if (at < 0) return 0;  // the file changed under the walk
        Toggle(at);
    }
    selectIndex(at);
    return 1;
}

void CHeirList::InsertPrompt(const char* parent, const char* tickers) {
    char text[kPromptSize];
    std::snprintf(text, sizeof text, "%s", tickers ? tickers : "");
    const std::string prompt = Format("Insert the following Ticker(s) under %s:", parent);
    for (;;) {
        CInputDlg dialog(this, "Insert Ticker Into List", prompt.c_str(), text, sizeof text, 167);
        if (dialog.DoModal() != IDOK || m_nCurIndex < 0 || !text[0]) return;
        if (CheckForSpaces(text, kSymbolMax, 1)) break;
    }
    if (m_nCurIndex >= count() || Depth(node(m_nCurIndex)) >= kMaxDepth) return;
    CWaitCursor wait;
    InsertSymbols(parent, text);
    RefreshOccurrences(parent);
}

// Reopens every occurrence of the symbol, so each shows its children as the
// file now holds them.
void CHeirList::RefreshOccurrences(const char* symbol) {
    UserList list(ListFile().c_str(), 1, GetProjectPath());
    if (list.status) return;
    for (int at = FindItem(symbol, 0); at >= 0; at = FindItem(symbol, at + 1)) {
        uint32_t flags = node(at).flags & ~HEIR_CHILDREN;
        if (Depth(node(at)) < kMaxDepth && HasChildren(list, symbol)) flags |= HEIR_CHILDREN;
        model_->setFlags(at, flags);
        if (flags & HEIR_EXPANDED) Toggle(at);
        Toggle(at);
    }
}

void CHeirList::InsertSymbols(const char* parent, const char* tickers) {
    UserList list(ListFile().c_str(), 2, GetProjectPath());
    NODEKEEPER link;
    if (list.status || !list.FindSymbol(parent, link)) return;
    MasterList master;
    if (master.status) return;
    int written = 0;
    for (const std::string& item : Items(tickers)) {
        if (item.size() > kSymbolMax) continue;  // no symbol is longer
        SymDesc record{};
        std::snprintf(record.ticker, sizeof record.ticker, "%s", item.c_str());
        int found;
        {
            QuietErrors quiet;
            found = master.FindTicker(&record);
        }
        if (found && IsAGroupClass(static_cast<ClassType>(record.classType)) &&
            !MayLinkGroup(record.ticker, m_szListName))
            continue;
        if (list.SetParentChild(parent, record.ticker, found ? record.active : 0, 0)) {
            written = 1;
        } else if (list.IsCircRef(parent, record.ticker)) {
            DorvanBeep(MB_ICONSTOP);
            const std::string text = Format(
                "Adding ticker %s to list %s will cause the list to become circular.  "
                "The ticker most likely exists somewhere else in the list.  Remove the "
                "ticker in the list and then reinsert this symbol.",
                record.ticker, m_szListName);
            DorvanMessageBox(text.c_str(), MB_OK | MB_ICONSTOP, 154);
        }
    }
    if (written) PostTOVMessage(ListChanged, m_szListName);
}

void CHeirList::RemoveCurrent() {
    const int selected = selectedIndex();
    const int parent = ParentIndex(selected);
    if (parent < 0) return;
    {
        UserList list(ListFile().c_str(), 2, GetProjectPath());
        if (list.status) return;
        const HeirNode& item = node(parent);
        list.DelParentChild(item.text, node(selected).text);
        uint32_t flags = item.flags & ~HEIR_CHILDREN;
        if (HasChildren(list, item.text)) flags |= HEIR_CHILDREN;
        model_->setFlags(parent, flags);
    }
    Toggle(parent);
    Toggle(parent);
    selectIndex(selected - 1);
    PostTOVMessage(ListChanged, m_szListName);
}

void CHeirList::UpdateExtent() {
    int deepest = 0;
    for (int at = 0; at < count(); ++at) deepest = std::max(deepest, Depth(node(at)));
    const int extent = 8 * QFontMetrics(font()).horizontalAdvance(QLatin1Char('X')) + 12 * deepest;
    delegate_->setWidth(extent);
    scheduleDelayedItemsLayout();
}

int CHeirList::HitTest(QPoint point) const {
    const QModelIndex at = indexAt(point);
    return at.isValid() ? at.row() : -1;
}

void CHeirList::TrackMenuAtCorner() { host_.TrackContextMenu(MENU_TREE, mapToGlobal(QPoint(5, 5))); }

void CHeirList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        host_.OnPaneActivated(this);
    } else if (key == Qt::Key_Menu || (key == Qt::Key_F10 && (modifiers & Qt::ShiftModifier))) {
        TrackMenuAtCorner();
    } else if (const QString text = event->text(); text.size() == 1 && text[0].unicode() >= 0x20 &&
                                                   text[0].unicode() < 0x100 && text[0].unicode() != 0x7F &&
                                                   !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        host_.OnCharToItem(this, text[0].unicode());
    } else {
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CHeirList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (HitTest(event->position().toPoint()) >= 0) host_.OnPaneActivated(this);
}

// The menu keys are handled with the other keys, so only the mouse's request
// opens the menu here.
void CHeirList::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) host_.TrackContextMenu(MENU_TREE, event->globalPos());
    event->accept();
}

// Tickers dragged in are welcome wherever they enter: a drag whose entry is
// refused is given no further moves, so one that enters over blank space
// could never reach an item. A move follows every entry; the moves decide,
// item by item. Hovering over an item selects it, so the drop goes under the
// item that the cursor shows.
void CHeirList::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasFormat(kDropTickersMime)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CHeirList::dragMoveEvent(QDragMoveEvent* event) {
    const int at = HitTest(event->position().toPoint());
    if (at < 0 || !event->mimeData()->hasFormat(kDropTickersMime)) {
        event->ignore();
        return;
    }
    if (at != selectedIndex()) selectIndex(at);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CHeirList::dropEvent(QDropEvent* event) {
    if (HitTest(event->position().toPoint()) < 0 || !event->mimeData()->hasFormat(kDropTickersMime)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    char symbol[sizeof HeirNode::text];
    GetCurrentSymbol(symbol);
    if (symbol[0]) InsertPrompt(symbol, ReadDropTickers(event->mimeData()).c_str());
}
