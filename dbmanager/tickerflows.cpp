// The commands that edit one ticker: Edit (Ticker Maintenance, then the data
// check it may ask for), Delete Ticker(s) and Rename Ticker.
#include "dbmanager/deletetickersdlg.h"
#include "dbmanager/heirlist.h"
#include "dbmanager/launch.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/renametickerdlg.h"
#include "dbmanager/taskbracket.h"
#include "dbmanager/tickermaintdlg.h"
#include "dbmanager/tickernotes.h"
#include "dbmanager/waitcursor.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "platform/suiteio/message.h"
#include "tasks/alllists.h"
#include "tasks/datachk.h"
#include "tasks/maintenance.h"
#include "tasks/taskstruct.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kSelectionLimit = 100;
// The dialog result of Ticker Maintenance that asks for a data check, besides the usual 1 for OK.
constexpr int kCheckAsked = 1201;

}  // namespace

void CMainFrame::OnTickerEdit() {
    if (EditCurrentTicker()) {
        const char* current = m_wndMasterList->GetCurrentTicker();
        // The symbol is copied into a temporary that lasts for the whole call, so the argument
        // does not depend on the master list's own buffer while the view reloads.
        ReloadListView(1, current ? std::string(current).c_str() : "");
    }
    m_wndMasterList->viewport()->update();
}

// Returns non-zero when the list view has to be reloaded. The symbol is first opened quietly just
// to learn its class, which decides the way on: markets go to the master list's own editor,
// symbols that do not open to the offer to delete, and the rest to Ticker Maintenance.
int CMainFrame::EditCurrentTicker() {
    const char* current = m_wndMasterList->GetCurrentTicker();
    if (!current) return 0;
    const std::string symbol = current;
    ClassType type = ctUndefined;
    {
        // The block releases the ticker and ends the quiet state before a dialog works on the same
        // symbol. A failed open and a bad ticker both leave the type at ctUndefined.
        QuietErrors quiet;
        std::unique_ptr<Ticker> ticker(GetTicker(symbol.c_str(), TICKER_READ, ctUndefined));
        if (ticker && !ticker->isBad()) type = ticker->isA();
    }
    m_wndMasterList->CloseTable();
    if (type == ctMarket) return m_wndMasterList->EditCurrentTicker(m_strList.c_str());  // Modify Market
    if (type == ctUndefined) {
        OfferToDeleteUnopened(symbol);
        return 0;
    }
    CheckStruct check{};
    TicTaskStruct task;
    InitialzeTaskStructure(&task);
    // These are copied out because the dialog is destroyed at the end of the block, before the
    // check and the reload run.
    int result, writable, listsChanged;
    {
        CTickerMaintDlg dialog(type, m_wndMasterList, symbol.c_str(), m_wndMasterList);
        dialog.SetCheckData(&check, &task);
        result = dialog.DoModal();
        writable = dialog.Writable();
        listsChanged = dialog.ListsChanged();
    }
    bool startViewer = false;
    if (result == kCheckAsked) {
        // The job is declared outside the bracket because the frame holds a pointer to its
        // cancelled flag while the task runs. The bracket ends before the result is shown, so the
        // frame has left its task state by then.
        DataChk job(&task, 0, 0);
        {
            TaskBracket running(*this, &job.cancelled);
            job.StartCheck(FrameWindow(), &check);
        }
        m_wndMasterList->viewport()->update();
        DorvanBeep();
        // A cancelled check shows no result. Errors only set startViewer, so the viewer is
        // launched after the master list has been reloaded and the change posted.
        if (!job.cancelled) {
            if (job.tickerError) {
                startViewer = true;
            } else {
                DorvanBeep();
                DorvanMessageBox("Check Data - No Errors Found.", MB_OK, 170);
            }
        }
    }
    // A requested check counts like OK here, even if it was cancelled; without write access there
    // is nothing to reload.
    if ((result == 1 || result == kCheckAsked) && writable) {
        m_wndMasterList->Reload(m_nSort, 1, 1);
        m_wndMasterList->Locate(symbol.c_str(), 1, 0);
        m_wndMasterList->viewport()->update();
        PostTOVMessage(TickerChanged, symbol.c_str());
    }
    if (startViewer) Launch("tambur32.exe", "");
    return listsChanged;
}

// Deletes only on Yes. Errors are kept quiet just around DelTicker, and a failure is then reported
// by the message at the end.
void CMainFrame::OfferToDeleteUnopened(const std::string& symbol) {
    char text[256];
    std::snprintf(text, sizeof text, "Error! Unable to open symbol\n%sDelete symbol %s from your Master Ticker List?",
                  "", symbol.c_str());
    DorvanBeep(MB_ICONQUESTION);
    if (DorvanMessageBox(text, MB_YESNO | MB_ICONINFORMATION, 170) != IDYES) return;
    CWaitCursor wait;
    int deleted;
    {
        QuietErrors quiet;
        deleted = DelTicker(symbol.c_str());
    }
    if (deleted) {
        {
            CheckMarketTickers markets;
            markets.DeleteTicker(symbol.c_str());
        }
        m_wndMasterList->Reload(m_nSort, 1, 1);
        m_wndMasterList->viewport()->update();
        DorvanBeep();
        return;
    }
    std::snprintf(text, sizeof text,
                  "Error! Unable to Delete symbol %s.\n%sSuggest Rebuilding your Master Ticker List.", symbol.c_str(),
                  "");
    DorvanBeep(MB_ICONSTOP);
    DorvanMessageBox(text, MB_OK | MB_ICONSTOP, 170);
}

void CMainFrame::OnTickerDelete() {
    std::string text = m_wndMasterList->GetSelectedTickers(1, kSelectionLimit);
    int result, master, allLists;
    {
        CDeleteTickersDlg dialog(&text, this);
        result = dialog.DoModal();
        master = dialog.m_bMaster;
        allLists = dialog.m_bAllLists;
    }
    if (result == ID_ADVANCED_DELETE) {
        OnAdvancedDelete();
        return;
    }
    if (result == 1 && !text.empty()) {
        CWaitCursor wait;
        m_wndMasterList->CloseTable();
        // Runs before text is split below, and only for a master delete. A true result alone is
        // enough to have the master list reloaded.
        bool deleted = master && AddAssociatedMarkets(text);
        std::string first;
        {
            CheckMarketTickers markets;
            for (const std::string& symbol : ll::ListItems(text)) {
                // Taken before anything is deleted, so the list can be positioned near the first
                // symbol even if its own deletion fails.
                if (first.empty()) first = symbol;
                if (master) {
                    // When the data cannot be deleted, the symbol is skipped altogether: its
                    // market entries, notes and list memberships stay as they are.
                    if (!DeleteTickerData(symbol.c_str())) continue;
                    markets.DeleteTicker(symbol.c_str());
                    DeleteTickerNotes(symbol.c_str());
                    PostTOVMessage(TickerChanged, symbol.c_str());
                    deleted = true;
                }
                // With neither box ticked this is the only step done for a symbol. The CListStatus
                // object is never used after its declaration; its construction and destruction are
                // all that is wanted.
                if (allLists)
                    m_wndHeirList->ReplaceInAllLists(symbol.c_str(), "", 0);
                else
                    CListStatus status(0, symbol.c_str());
            }
        }
        if (deleted) {
            m_wndMasterList->Reload(m_nSort, 1, 1);
            m_wndMasterList->Locate(first.c_str(), 1, 0);
            m_wndMasterList->viewport()->update();
        }
        const char* current = m_wndMasterList->GetCurrentTicker();
        if (allLists)
            ReloadListView(0, current ? std::string(current).c_str() : "");
        else
            ReloadListView(1, first.c_str());
    }
}

// Cancel, or a rename that fails, returns before any reload. The table is closed again after the
// dialog so that it is shut while RenameTicker works. Afterwards both views are positioned by the
// new symbol, since the master list no longer holds the old one under its name.
void CMainFrame::OnTickerRename() {
    const char* current = m_wndMasterList->GetCurrentTicker();
    if (!current) return;
    const std::string symbol = current;
    m_wndMasterList->CloseTable();
    CRenameTickerDlg dialog(symbol.c_str(), this);
    if (dialog.DoModal() != 1) return;
    CWaitCursor wait;
    m_wndMasterList->CloseTable();
    if (!dialog.RenameTicker()) return;
    m_wndMasterList->Reload(m_nSort, 1, 1);
    m_wndMasterList->Locate(dialog.NewSymbol().c_str(), 1, 0);
    m_wndMasterList->viewport()->update();
    ReloadListView(0, dialog.NewSymbol().c_str());
}
