// The database manager's one window: the tool bar with the list selector,
// the tree of the shown user list and the master ticker list side by side,
// and the status bar with the ticker count. The frame keeps the program's
// settings ([Dorvan] and [Fonts] of tov32.ini, read when it is made and
// written when it closes), the list font both panes draw with, and the task
// state: while a task runs the panes and the tool bar are disabled, every
// command's rule disables it, and closing only asks the task to stop.
#pragma once

#include "dbmanager/commands.h"
#include "dbmanager/panehost.h"
#include "ui/commandtable.h"
#include "ui/qtwindow.h"

#include <QFont>
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <string>

class CDorvanApp;
class CHeirList;
class CListSelector;
class CListToolBar;
class CMasterList;
class QAction;
class QLabel;
class QSplitter;
class QStatusBar;

class CMainFrame : public QMainWindow, public PaneHost {
public:
    // Reads the settings and builds the window: menus, bars, both panes
    // filled (the shown list and the master list at the remembered ticker).
    explicit CMainFrame(CDorvanApp& app);
    ~CMainFrame() override;

    // PaneHost.
    const QFont& ListFont() const override { return *m_pListFont; }
    // "No Tickers", "1 Ticker", "%ld Tickers" in status-bar pane 1.
    void SetTickerCount(long count) override;
    // The type-ahead search: a letter or digit opens the search prompt with
    // it (in capitals) and locates the entered ticker in both panes.
    int OnCharToItem(QWidget* pane, int ch) override;
    void TrackContextMenu(int menu, QPoint globalPosition) override;
    // The master-list pane edits its ticker; the tree pane toggles its item.
    void OnPaneActivated(QWidget* pane) override;
    HWND FrameWindow() const override { return window_.handle(); }

    // on 1: the task state, with the running task's cancel flag; on 0: idle
    // again (the flag argument is then ignored).
    void SetTaskRunning(int on, int* cancelFlag = nullptr);
    int IsTaskRunning() const { return m_bTaskRunning; }
    // Applies a new list font to the panes and the selector and refills both
    // panes at the current ticker.
    void SetListFont(std::unique_ptr<QFont> font);
    // The stems of the "*.lis" files of the project directory. fill 0 only
    // tests for one; fill 1 refills the selector (an empty entry first).
    // 1 when a stem was found.
    int FillListSelector(int fill);
    // Shows the selector's selected list in the tree pane.
    void LoadSelectedList();
    // Reloads the shown list and locates the symbol in it; with onlyIfMember
    // only when the symbol is linked in that list.
    void ReloadListView(int onlyIfMember, const char* symbol);

    // The suite's broadcast message (kinds 0, 1, 2, 4 and 5); answers 0.
    int OnTOVMessage(unsigned kind, intptr_t handle);
    // WM_MISSING_MASTER: unless the master list opened meanwhile, offers to
    // rebuild it. Answers 0.
    LRESULT OnMissingMaster();

    // The update pass: every command's rule applied to its action.
    void UpdateCommands() { commands_.UpdateCommands(); }
    // Runs the command when its rule enables it now.
    void RunCommand(int id) { commands_.RunCommand(id); }
    // The command's menu or key action; null for none (or one removed at start-up).
    QAction* action(int id) const { return commands_.action(id); }

    // The idle work of the frame: the master table closed, the commands updated.
    void OnIdleUpdate();
    // Keeps the keyboard focus in a pane: off the selector once its list is
    // closed, and on the master list when the window is active and neither a
    // pane nor the menu bar has it.
    void FixFocus();

    CHeirList& heirList() { return *m_wndHeirList; }
    CMasterList& masterList() { return *m_wndMasterList; }
    CListToolBar& toolBar() { return *m_pToolBar; }
    CListSelector& selector();
    QSplitter& splitter() { return *splitter_; }
    const std::string& ShownList() const { return m_strList; }
    // The settings the preferences sheet edits: the master list's sort word
    // ([Dorvan] Sort) and column bits, the list font's size, bold flag and face.
    int SortWord() const { return m_nSort; }
    void SetSortWord(int sort) { m_nSort = sort; }
    int ColumnBits() const { return m_nView; }
    void SetColumnBits(int bits) { m_nView = bits; }
    int& FontSize() { return m_nFontSize; }
    int& FontBold() { return m_bFontBold; }
    const std::string& FontName() const { return m_strFontName; }

    // The commands, as the command table names them.
    void OnListNew();
    void OnListDelete();
    void OnListSelect();
    void OnLocateInMaster();
    void OnToggleLevel();
    void OnInsertTickers();
    void OnRemoveTicker();
    void OnTickerNew();
    void OnLocateInList();
    void OnChart();
    void OnDisplayFundamentals();
    void OnComputeGroups();
    void OnMarketBreadth();
    void OnRebuildMaster();
    void OnDeleteKey();
    void OnNews();
    void OnQuickLaunch();
    void OnCohorta();
    void OnAppExit();
    void OnAppAbout();
    void OnTechSupport();
    // The list and database maintenance commands (maintflows.cpp).
    void OnListRename();
    void OnRemoveInactive();
    void OnRebuildLists();
    void OnChangeStatus();
    // The CD import and the advanced delete (cdflows.cpp).
    void OnTickerImport();
    void OnAdvancedDelete();
    void OnChangeDates();
    void OnClearUserCodes();
    void OnDeleteNonTrading();
    void OnCheckData();
    void OnSetRSTickers();
    void OnSetRSIndices();
    // The commands that edit one ticker (tickerflows.cpp).
    void OnTickerEdit();
    void OnTickerDelete();
    void OnTickerRename();
    // Ticker Maintenance on the master list's current ticker, and the data
    // check it may ask for; its lists-changed flag, else 0.
    int EditCurrentTicker();

    // Preferences (prefflows.cpp).
    void OnPreferences();
    // The Print commands (printflows.cpp).
    void OnPrintMaster();
    void OnPrintList();
    void OnPrintException();
    void OnPrintSetup();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The keypad accelerators, from key presses aimed at this window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadSettings();
    void WriteSettings();
    void CreateListFont();
    void BuildBars();
    void BuildPanes();
    CommandState CurrentState();
    // Selects the entry of the selector that begins with the name (the first
    // from the top, without regard to case); false when none does.
    bool SelectInSelector(const std::string& name);
    // A new market through the Modify Market dialog, computing its breadth
    // when the dialog asks for it; the dialog's result.
    int NewMarket(const char* symbol);
    void FillTaskSource(struct TicTaskStruct& task);
    // A current ticker that does not open: offers to delete its master record.
    void OfferToDeleteUnopened(const std::string& symbol);

    CDorvanApp& app_;
    int m_nLastNewClass = -1;
    QStatusBar* m_pStatusBar = nullptr;
    CListToolBar* m_pToolBar = nullptr;
    CHeirList* m_wndHeirList = nullptr;
    CMasterList* m_wndMasterList = nullptr;
    std::string m_strList;
    std::string m_strRSIndex;
    int* m_pCancelFlag = nullptr;
    uint16_t m_nSplit = 150;
    int m_nView = 0;
    int m_nSort = 0;
    std::string m_strTicker;
    std::string m_strTkrFDate;
    int m_nFontSize = 0;
    int m_bFontBold = 0;
    std::unique_ptr<QFont> m_pListFont;
    std::string m_strFontName;
    int m_bTaskRunning = 0;

    QtWindow window_;
    QSplitter* splitter_ = nullptr;
    QLabel* tickerCount_ = nullptr;
    ll::CommandTable<CMainFrame, Rule, CommandState> commands_;
};
