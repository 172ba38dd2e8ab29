// The frame's construction in the order the program has always made it
// (settings, font, bars, panes, the lists filled, the removed items taken
// off), its settings, the update pass, the task state and closing.
#include "dbmanager/mainframe.h"

#include "dbmanager/app.h"
#include "dbmanager/commands.h"
#include "dbmanager/heirlist.h"
#include "dbmanager/listfont.h"
#include "dbmanager/listtoolbar.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/waitcursor.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/userlist.h"
#include "platform/profile/profile.h"
#include "tasks/everylist.h"
#include "ui/statuspanes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>

namespace {

// Keeps the profile settings, the list selector, the tree pane and the master pane in step.
// Settings are read into members before a bar or pane exists, because the font, the splitter and
// the first list are made from them, and are written back when a close is accepted. A list name
// goes from the selector through LoadSelectedList into the tree and m_strList, which the next
// start reads again. The task flag holds input back: SetTaskRunning disables the panes and the
// tool bar, CurrentState hands the flag to the command rules, and closeEvent turns a close into a
// request to cancel.
constexpr char kDorvan[] = "Dorvan";
constexpr char kFonts[] = "Fonts";
constexpr char kIdlePrompt[] = "For Help, press F1";
constexpr int kSplitterGap = 4;
constexpr int kNearestToSide = 50;

int ProfileInt(const char* section, const char* key, int defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, GetProfileName());
}

std::string ProfileText(const char* section, const char* key, const char* defaultValue) {
    char value[256];
    GetPrivateProfileString(section, key, defaultValue, value, sizeof value, GetProfileName());
    return value;
}

void WriteProfileText(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, GetProfileName());
}

void WriteProfileNumber(const char* section, const char* key, int value) {
    WriteProfileText(section, key, std::to_string(value).c_str());
}

// Null text gives an empty string. Names enter the selector as Latin-1 and LoadSelectedList takes
// them out the same way, so they come back unchanged.
QString Latin1(const char* text) { return QString::fromLatin1(text ? text : ""); }

}  // namespace

// CurrentState dereferences both panes and the tool bar, so the state callback given to commands_
// here must not run before BuildPanes is done; UpdateCommands is therefore called near the end.
CMainFrame::CMainFrame(CDorvanApp& app)
    : app_(app), window_(this), commands_(*this, DorvanCommands(), &RuleEnables, [this] { return CurrentState(); }) {
    setObjectName("mainframe");
    setWindowTitle(kDorvanTitle);
    window_.setMessageHandler(
        [this](unsigned msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_MISSING_MASTER ? OnMissingMaster() : 0; });
    ReadSettings();
    ll::SetMessageOwner(FrameWindow());

    commands_.BuildMenus(ID_LIST_SELECTOR);
    // BuildPanes and ListFont() dereference m_pListFont, so the font has to exist before the first
    // pane is made.
    CreateListFont();
    BuildBars();
    BuildPanes();
    selector().setFont(*m_pListFont);

    FillListSelector(1);
    // Without a match nothing is loaded into the tree, and m_strList keeps the remembered name.
    if (SelectInSelector(m_strList)) LoadSelectedList();

    m_wndMasterList->SetColumns(m_nView, 1);
    m_wndMasterList->Reload(m_nSort, 1, 1);
    m_wndMasterList->setFocus();
    m_wndMasterList->Locate(m_strTicker.c_str(), 1, 0);
    m_wndMasterList->SetDefaultFirstDate(m_strTkrFDate);
    m_wndMasterList->SetDefaultRSIndex(m_strRSIndex);
    m_wndHeirList->Locate(m_strTicker.c_str());

    // Commands are taken off only after the menus and the tool bar have been built from the full
    // table.
    commands_.RemoveAtStart(RemovedAtStartUp());
    UpdateCommands();
    // Installed on the application, the filter sees a key press before the focused pane does, so a
    // keypad key can run a command instead of reaching the list.
    qApp->installEventFilter(this);
}

// Message boxes take the frame as owner from the constructor on; the owner is cleared so that none
// refers to a window that is gone.
CMainFrame::~CMainFrame() { ll::SetMessageOwner(nullptr); }

// On a first run the defaults given here count, not the member initialisers: View starts as 0xFE
// and Sort as 0x0101, though both members are declared as 0.
void CMainFrame::ReadSettings() {
    m_nSplit = static_cast<uint16_t>(ProfileInt(kDorvan, "Split", 150));
    m_nView = ProfileInt(kDorvan, "View", 0xFE);
    m_nSort = ProfileInt(kDorvan, "Sort", 0x0101);
    m_strList = ProfileText(kDorvan, "List", "");
    m_strTicker = ProfileText(kDorvan, "Ticker", "");
    m_strTkrFDate = ProfileText(kDorvan, "TkrFDate", "");
    m_strRSIndex = ProfileText(kDorvan, "RSIndex", "SPX");
    m_strFontName = ProfileText(kFonts, "Name", "Helv");
    m_nFontSize = ProfileInt(kFonts, "Size", 6);
    m_bFontBold = ProfileInt(kFonts, "Bold", 0);
}

void CMainFrame::WriteSettings() {
    // The width is taken from the splitter only while it is on screen. Otherwise the value from
    // ReadSettings or the last drag stays, so closing a hidden window does not replace it with a
    // meaningless size.
    if (splitter_->isVisible()) m_nSplit = static_cast<uint16_t>(splitter_->sizes().value(0));
    WriteProfileNumber(kDorvan, "Split", m_nSplit);
    WriteProfileNumber(kDorvan, "View", m_nView);
    WriteProfileNumber(kDorvan, "Sort", m_nSort);
    WriteProfileText(kDorvan, "List", m_strList.c_str());
    // A null value removes the key: no current ticker leaves no empty entry.
    WriteProfileText(kDorvan, "Ticker", m_wndMasterList->GetCurrentTicker());
    WriteProfileText(kDorvan, "TkrFDate", m_wndMasterList->GetDefaultFirstDate().c_str());
    // OnSetRSIndices puts a new index into the pane without touching m_strRSIndex, so the pane has
    // to be asked; saving the member would lose the change.
    WriteProfileText(kDorvan, "RSIndex", m_wndMasterList->GetDefaultRSIndex().c_str());
    WriteProfileText(kFonts, "Name", m_strFontName.c_str());
    WriteProfileNumber(kFonts, "Size", m_nFontSize);
    WriteProfileNumber(kFonts, "Bold", m_bFontBold);
}

void CMainFrame::CreateListFont() { m_pListFont = MakeListFont(m_strFontName.c_str(), m_nFontSize, m_bFontBold); }

void CMainFrame::BuildBars() {
    m_pToolBar = new CListToolBar(this);
    m_pToolBar->setObjectName("59392");
    commands_.BuildToolBar(*m_pToolBar, ToolBarLayout(), ID_LIST_SELECTOR, &selector());
    m_pToolBar->Create(this);

    // Refilling at each drop-down picks up lists made or deleted since the last fill. The fill
    // loses the selection, so the name the tree shows is selected again; doing that in code does
    // not emit activated and so loads nothing.
    selector().onDropDown = [this] {
        const std::string shown = m_wndHeirList->ListName();
        FillListSelector(1);
        SelectInSelector(shown);
    };
    // Qt emits activated only for a choice the user makes. currentIndexChanged would also fire
    // while FillListSelector clears and refills the combo, and would load lists on the way.
    connect(&selector(), &QComboBox::activated, this, [this] { LoadSelectedList(); });

    m_pStatusBar = new QStatusBar(this);
    m_pStatusBar->setObjectName("59393");
    AddIdlePrompt(m_pStatusBar, kIdlePrompt);
    tickerCount_ = new QLabel(m_pStatusBar);
    tickerCount_->setObjectName(QString::number(ID_TICKER_COUNT_PANE));
    tickerCount_->setMinimumWidth(150);
    m_pStatusBar->addPermanentWidget(tickerCount_);
    setStatusBar(m_pStatusBar);
    SetTickerCount(0);
}

void CMainFrame::BuildPanes() {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setHandleWidth(kSplitterGap);
    splitter_->setChildrenCollapsible(false);
    m_wndHeirList = new CHeirList(*this);
    m_wndHeirList->setObjectName("59399");
    m_wndMasterList = new CMasterList(*this);
    m_wndMasterList->setObjectName("59398");
    for (QWidget* pane : {static_cast<QWidget*>(m_wndHeirList), static_cast<QWidget*>(m_wndMasterList)}) {
        pane->setFont(*m_pListFont);
        // With collapsing switched off, this minimum keeps the splitter handle at least 50 pixels
        // from either side.
        pane->setMinimumWidth(kNearestToSide);
        splitter_->addWidget(pane);
    }
    // The tree keeps its width when the window is resized.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({m_nSplit, QWIDGETSIZE_MAX});
    // Following each drag keeps m_nSplit right for a WriteSettings that finds the splitter hidden.
    connect(splitter_, &QSplitter::splitterMoved, this,
            [this](int position) { m_nSplit = static_cast<uint16_t>(position); });
    setCentralWidget(splitter_);
    setTabOrder(&selector(), m_wndHeirList);
    setTabOrder(m_wndHeirList, m_wndMasterList);
}

CListSelector& CMainFrame::selector() { return m_pToolBar->selector(); }

void CMainFrame::SetTickerCount(long count) {
    QString text = "No Tickers";
    if (count > 0) {
        text = QString::asprintf("%ld Tickers", count);
        // Dropping the last letter turns "1 Tickers" into "1 Ticker". Zero and negative counts
        // keep "No Tickers".
        if (count == 1) text.chop(1);
    }
    tickerCount_->setText(text);
}

CommandState CMainFrame::CurrentState() {
    CommandState s;
    s.taskRunning = m_bTaskRunning != 0;
    s.masterItems = m_wndMasterList->count();
    s.masterCaret = m_wndMasterList->hasCaret();
    s.treeItems = m_wndHeirList->count();
    s.treeSelection = m_wndHeirList->selectedIndex() >= 0;
    s.canExpand = m_wndHeirList->CanExpand() != 0;
    s.canContract = m_wndHeirList->CanContract() != 0;
    // With 0 the selector is left untouched and the search ends at the first list found, which
    // matters because this runs on every update pass.
    s.listsExist = FillListSelector(0) != 0;
    return s;
}

void CMainFrame::TrackContextMenu(int menu, QPoint globalPosition) {
    commands_.TrackContextMenu(ContextMenuItems(menu), globalPosition);
}

// The flag is borrowed: closeEvent writes 1 through it, so it must stay alive until the state is
// switched off, which drops the pointer.
void CMainFrame::SetTaskRunning(int on, int* cancelFlag) {
    m_bTaskRunning = on ? 1 : 0;
    m_pCancelFlag = on ? cancelFlag : nullptr;
    for (QWidget* w : {static_cast<QWidget*>(m_wndMasterList), static_cast<QWidget*>(m_wndHeirList),
                       static_cast<QWidget*>(m_pToolBar)})
        w->setEnabled(!on);
    // The task's progress window pumps events but the program is not idle
    // meanwhile, so the rules are applied now.
    UpdateCommands();
}

void CMainFrame::SetListFont(std::unique_ptr<QFont> font) {
    // This destroys the old font, so a reference obtained earlier from ListFont() must not be used
    // afterwards.
    m_pListFont = std::move(font);
    m_wndHeirList->setFont(*m_pListFont);
    m_wndMasterList->setFont(*m_pListFont);
    selector().setFont(*m_pListFont);

    CWaitCursor wait;
    const char* current = m_wndMasterList->GetCurrentTicker();
    // The copy carries the ticker across the Reload, so that Locate can return to it; no current
    // ticker becomes empty text.
    const std::string ticker = current ? current : "";
    m_wndMasterList->Reload(m_nSort, 1, 1);
    m_wndMasterList->Locate(ticker.c_str(), 1, 0);
    selector().clear();
    // With no list shown the selector stays empty here, until its next drop-down fills it.
    if (!m_strList.empty()) {
        FillListSelector(1);
        if (SelectInSelector(m_strList)) LoadSelectedList();
        ReloadListView(0, ticker.c_str());
    }
}

// A fill clears the selection, which the caller has to restore with SelectInSelector or an index
// of its own.
int CMainFrame::FillListSelector(int fill) {
    CListSelector& combo = selector();
    if (fill) {
        combo.setUpdatesEnabled(false);
        combo.clear();
        // The empty entry is how the user chooses no list: LoadSelectedList then empties
        // m_strList, and a command such as OnListRename returns at once.
        combo.addItem(QString());
    }
    int found = 0;
    ForEachList([&](const ListFile& list) {
        found = 1;
        if (fill) combo.AddString(Latin1(list.stem.c_str()));
        return fill != 0;
    });
    if (fill) combo.setUpdatesEnabled(true);
    return found;
}

bool CMainFrame::SelectInSelector(const std::string& name) {
    const int index = selector().FindString(Latin1(name.c_str()));
    if (index < 0) return false;
    selector().setCurrentIndex(index);
    return true;
}

// Index -1, as after clear(), counts as no list. m_strList follows the selector here, so
// WriteSettings later saves the list that was last loaded.
void CMainFrame::LoadSelectedList() {
    const std::string name = selector().currentIndex() < 0 ? "" : selector().currentText().toLatin1().toStdString();
    m_wndHeirList->LoadList(name.c_str());
    m_strList = name;
}

void CMainFrame::ReloadListView(int onlyIfMember, const char* symbol) {
    const std::string shown = m_wndHeirList->ListName();
    if (shown.empty()) return;
    if (onlyIfMember) {
        QuietErrors quiet;
        // The list object lives only inside this block, so it is gone before the tree loads the
        // same list. A list that does not open, or does not link the symbol, leaves the tree as it
        // was.
        UserList list(shown.c_str(), 1, GetProjectPath());
        NODEKEEPER link{};
        if (list.status != NDX_OK || !list.FindSymbol(symbol, link)) return;
    }
    CWaitCursor wait;
    m_wndHeirList->Clear();
    // The name to load comes from the selector, not from shown, so the selector must still have
    // the shown list selected when this method is called.
    LoadSelectedList();
    m_wndHeirList->Locate(symbol);
}

void CMainFrame::OnIdleUpdate() {
    m_wndMasterList->OnIdle();
    UpdateCommands();
}

void CMainFrame::FixFocus() {
    // focusWidget() names the frame's own focus child even while another window is active, hence
    // the isActiveWindow() test before the focus is moved to the master list.
    QWidget* focus = focusWidget();
    if (focus == &selector()) {
        // An open drop-down still needs the keys, so the focus moves on only when its view is
        // hidden.
        if (!selector().view()->isVisible()) m_wndHeirList->setFocus();
    } else if (isActiveWindow() && focus != m_wndHeirList && focus != m_wndMasterList && focus != menuBar()) {
        // A menu closed with Escape leaves the menu bar holding the focus with
        // its title lit; leaving the bar hands it back to the pane it came from.
        m_wndMasterList->setFocus();
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Qt marks keypad keys with this modifier, which tells the keypad's 5 from the 5 of the main
    // row; the latter goes on to the pane as ordinary typing.
    if (!(key->modifiers() & Qt::KeypadModifier)) return false;
    // A dialog's or a pop-up menu's keys are their own.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt also passes the press to the native window object, for which the cast gives null, so the
    // command runs for the delivery to a widget and not a second time.
    if (!widget || widget->window() != this) return false;
    return commands_.RunKeypadKey(key->keyCombination().toCombined());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (m_bTaskRunning) {
        event->ignore();
        DorvanBeep(MB_ICONQUESTION);
        if (DorvanMessageBox("The Ledgerline is running a task.\nAre you sure you want to quit?",
                             MB_YESNO | MB_ICONINFORMATION, 170) == IDYES) {
            // Even on Yes the window stays open, because the command that started the task is
            // still running further up the stack. The task is asked to stop and the quitting is
            // left to app_.
            app_.m_bQuitAtIdle = 1;
            if (m_pCancelFlag) *m_pCancelFlag = 1;
        }
        return;
    }
    // This must come before the table is closed and the tree cleared: it reads the current ticker
    // from the master pane and the width from a splitter that is still visible.
    WriteSettings();
    app_.StorePlacement(*this);
    m_wndMasterList->CloseTable();
    m_wndHeirList->Clear();
    selector().clear();
    event->accept();
}
