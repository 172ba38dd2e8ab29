// The maintenance commands: each takes what is selected in the two panes,
// runs its dialog, does the work (a task runs inside the task bracket, which
// disables the frame's commands and lets closing ask the task to stop) and
// refreshes the panes afterwards.
#include "dbmanager/computegroupsdlg.h"
#include "dbmanager/heirlist.h"
#include "dbmanager/listrename.h"
#include "dbmanager/listtoolbar.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/newname.h"
#include "dbmanager/newtickerdlg.h"
#include "dbmanager/prompts.h"
#include "dbmanager/taskbracket.h"
#include "dbmanager/tickermaintdlg.h"
#include "dbmanager/waitcursor.h"
#include "market/calendar.h"
#include "market/datetext.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/userlist.h"
#include "platform/suiteio/files.h"
#include "platform/suiteio/message.h"
#include "tasks/buildmaster.h"
#include "tasks/masterfiles.h"
#include "tasks/utilities.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kSelectionLimit = 100;

std::string ListPath(const char* name) { return std::string(GetProjectPath()) + name + ".lis"; }

// 1 when the symbol opens as a ticker of any class.
bool IsATicker(const char* symbol) {
    // Failing to open is the normal answer for a name that is still free, so the guard lives
    // through the whole attempt.
    QuietErrors quiet;
    std::unique_ptr<Ticker> ticker(GetTicker(symbol, TICKER_READ, ctUndefined));
    return ticker && !ticker->isBad();
}

// Fills at most two %s; a format with one ignores b. Longer results are cut to 511 characters.
std::string Format(const char* format, const char* a, const char* b = "") {
    char text[512];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

// Asks until a name passes the checks or the prompt is left, then creates the list unless its file
// exists. Either way the list is selected and loaded, so entering the name of an existing list
// simply opens it.
void CMainFrame::OnListNew() {
    // Eight characters and the NUL, matching the limit given to CheckForSpaces.
    char name[9] = "";
    for (;;) {
        CInputDlg prompt(this, "Create New List", "Enter List Name:", name, sizeof name, 166);
        if (prompt.DoModal() != 1 || !*name) return;
        if (!IsValidListName(name)) {
            DorvanBeep(MB_ICONSTOP);
            DorvanMessageBox("Error - A list name must not contain . / \\ : * or ?!", MB_ICONSTOP, 170);
            continue;
        }
        if (IsATicker(name)) {
            DorvanBeep(MB_ICONEXCLAMATION);
            DorvanMessageBox(Format("Error - %s is a ticker!\nChoose another name.", name).c_str(), MB_ICONSTOP, 170);
            // A name taken by a ticker is emptied for the next round, whereas one with a forbidden
            // character stays for correction.
            name[0] = '\0';
            continue;
        }
        if (CheckForSpaces(name, 8, 0)) break;
    }
    {
        // The inner block ends the new list object before the selector is refilled. Other programs
        // hear of the list only when it was created without error.
        QuietErrors quiet;
        if (TOV_Access(ListPath(name).c_str()) < 0) {
            UserList list(name, 4, GetProjectPath());
            if (list.status == NDX_OK) PostTOVMessage(ListChanged, name);
        }
    }
    FillListSelector(1);
    // MatchFixedString ignores case, so "tech" finds an entry "TECH". No entry means the list was
    // not created, and the current one stays.
    const int index = selector().findText(QString::fromLatin1(name), Qt::MatchFixedString);
    if (index < 0) return;
    selector().setCurrentIndex(index);
    LoadSelectedList();
}

void CMainFrame::OnListDelete() {
    // Copied into a string, because the name is still needed after LoadList("") has replaced the
    // list shown in the tree.
    const std::string name = m_wndHeirList->ListName();
    if (name.empty()) return;
    DorvanBeep(MB_ICONQUESTION);
    if (DorvanMessageBox(Format("Delete List %s?", name.c_str()).c_str(), MB_YESNO | MB_ICONINFORMATION, 170) ==
        IDYES) {
        m_wndMasterList->CloseTable();
        CWaitCursor wait;
        int marketDeleted = 0;
        if (CheckListMarkets(name.c_str(), &marketDeleted)) {
            // Only a positive result counts as deleted; otherwise the selector and the tree keep
            // the list and no message is sent.
            if (TOV_Delete(ListPath(name.c_str()).c_str()) > 0) {
                m_strList.clear();
                FillListSelector(1);
                selector().setCurrentIndex(0);
                m_wndHeirList->LoadList("");
                PropagateListName(name.c_str(), "");
                PostTOVMessage(ListChanged, name.c_str());
                DeleteListBreadthFile(name.c_str());
            }
            // Tested apart from the deletion of the list file: markets may be gone even when that
            // file could not be removed, and the pane must then drop their rows.
            if (marketDeleted) {
                m_wndMasterList->Reload(m_nSort, 1, 1);
                m_wndMasterList->viewport()->update();
            }
        }
        DorvanBeep();
    }
    m_wndHeirList->setFocus();
}

// The master list supplies up to 100 selected tickers and the tree the symbol they are inserted
// at; without a current symbol there, nothing is asked.
void CMainFrame::OnInsertTickers() {
    char symbol[12];
    m_wndHeirList->GetCurrentSymbol(symbol);
    if (!*symbol) return;
    m_wndHeirList->InsertPrompt(symbol, m_wndMasterList->GetSelectedTickers(1, kSelectionLimit).c_str());
}

void CMainFrame::OnRemoveTicker() {
    char symbol[12];
    m_wndHeirList->GetCurrentSymbol(symbol);
    // An item without a parent is the list's own symbol. Removing it would mean deleting the list,
    // so the user is sent to that command instead.
    if (m_wndHeirList->ParentOfCurrent() < 0) {
        const std::string first =
            Format("The symbol you tried to remove, %s, is actually the list symbol.  If", symbol);
        DorvanBeep(MB_ICONSTOP);
        DorvanMessageBox(
            Format("%s you wish to delete the entire list use the Delete List function", first.c_str()).c_str(),
            MB_ICONSTOP, 161);
        return;
    }
    if (!*symbol) return;
    DorvanBeep(MB_ICONQUESTION);
    if (DorvanMessageBox(
            Format("Remove %s and all its underlying\nsymbols from list %s?", symbol, m_wndHeirList->ListName())
                .c_str(),
            MB_YESNO | MB_ICONINFORMATION, 162) == IDYES)
        m_wndHeirList->RemoveCurrent();
}

// Takes one of two ways. A symbol that already has a file is registered, located in both panes and
// opened for editing; one without is created as a market or through the maintenance dialog, after
// which the panes are reloaded and the other programs told.
void CMainFrame::OnTickerNew() {
    CNewTickerDlg dialog(&m_nLastNewClass, this);
    if (dialog.DoModal() != 1) return;
    const std::string symbol = dialog.Symbol();
    const ClassType type = dialog.Class();

    SymDesc found{};
    bool onDisk;
    {
        QuietErrors quiet;
        onDisk = IdSymbol(symbol.c_str(), found) != ctUndefined;
    }
    if (onDisk) {
        // Opening it once registers the file in the master list.
        {
            QuietErrors quiet;
            delete GetTicker(symbol.c_str(), TICKER_READ, ctUndefined);
        }
        m_wndMasterList->Reload(m_nSort, 1, 1);
        m_wndMasterList->Locate(symbol.c_str(), 1, 0);
        // The tree and the reload follow the row the pane ended on, not the typed symbol. The copy
        // keeps that ticker's name through the edit, and no current row becomes an empty string.
        const char* current = m_wndMasterList->GetCurrentTicker();
        const std::string located = current ? current : "";
        m_wndHeirList->Locate(located.c_str());
        if (EditCurrentTicker()) ReloadListView(1, located.c_str());
        return;
    }
    bool created;
    if (type == ctMarket) {
        const int result = NewMarket(symbol.c_str());
        // Any result other than these two ends the command before a pane is touched.
        if (result != 1 && result != 1165) return;
        created = true;
    } else {
        // Declared before the bracket that gets its address, so the flag outlives it. The bracket
        // ends with this block, before the panes are refreshed.
        int cancel = 0;
        TaskBracket task(*this, &cancel);
        CTickerMaintDlg dialog(type, m_wndMasterList, symbol.c_str(), this);
        if (dialog.DoModal() != 1) return;
        created = true;
    }
    if (!created) {
        DorvanBeep(MB_ICONSTOP);
        DorvanMessageBox(Format("Error - Unable to open Ticker %s", symbol.c_str()).c_str(), MB_ICONSTOP, 170);
        return;
    }
    CWaitCursor wait;
    m_wndMasterList->Reload(m_nSort, 1, 1);
    m_wndMasterList->Locate(symbol.c_str(), 1, 0);
    m_wndMasterList->viewport()->update();
    const char* current = m_wndMasterList->GetCurrentTicker();
    ReloadListView(1, current ? std::string(current).c_str() : "");
    // The symbol matters: OnTOVMessage takes a TickerChanged without text as rebuilt master files
    // and reloads the whole pane.
    PostTOVMessage(TickerChanged, symbol.c_str());
}

void CMainFrame::OnComputeGroups() {
    // Remembered before the dialog runs, so that the tree can be reloaded at the same ticker
    // afterwards.
    const char* current = m_wndMasterList->GetCurrentTicker();
    const std::string ticker = current ? current : "";
    CComputeGroupsDlg dialog(this);
    dialog.SetSelectionText(m_wndMasterList->GetSelectedTickers(1, kSelectionLimit).c_str());
    dialog.SetCurrentListName(m_wndHeirList->ListName());
    if (dialog.DoModal() != 1) return;
    {
        // The block closes the bracket, and so enables the frame's commands again, before the
        // panes are refreshed.
        TaskBracket task(*this, CComputeGroupsDlg::CancelFlag());
        dialog.ComputeSelected();
    }
    m_wndMasterList->viewport()->update();
    ReloadListView(0, ticker.c_str());
    DorvanBeep();
}

// Builds the new master list in scratch files and puts them in place of the master files only when
// the build succeeded. A failed or stopped build leaves the old files as they were, though the
// pane's table has been closed.
void CMainFrame::OnRebuildMaster() {
    m_wndMasterList->CloseTable();
    CBuildMaster job(FrameWindow(), 0);
    if (!job.failed) {
        {
            // The same flag reports a failure of the job and receives the request to stop when the
            // frame is closed, so the one test below covers both.
            TaskBracket task(*this, &job.failed);
            job.StartBuild();
        }
        if (!job.failed) {
            CWaitCursor wait;
            // Closed once more just before the renaming, so that the pane does not hold the files
            // being replaced.
            m_wndMasterList->CloseTable();
            job.RenameScratchFilesToMasterFiles();
            if (MasterFilesExist(FirstLocalPath(GetEquityPaths()))) {
                m_wndMasterList->Reload(m_nSort, 1, 1);
                m_wndMasterList->viewport()->update();
            }
        }
    }
    DorvanBeep();
}

// Asks only while the pane has no table open. The result is 0 whatever the answer, and No leaves
// the pane empty.
LRESULT CMainFrame::OnMissingMaster() {
    if (m_wndMasterList->Opened()) return 0;
    DorvanBeep(MB_ICONQUESTION);
    if (DorvanMessageBox("No Master Ticker List Found.\nRebuild Master Ticker List?", MB_YESNO | MB_ICONINFORMATION,
                         164) == IDYES)
        OnRebuildMaster();
    return 0;
}
