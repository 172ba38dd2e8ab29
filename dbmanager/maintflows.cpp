// The list and database maintenance commands: rename the shown list, remove
// its inactive members, rebuild every list, and the task commands whose
// dialogs choose the tickers (status, start dates, user codes, non-trading
// stocks, RS tickers and indices).
#include "dbmanager/checkdatadlg.h"
#include "dbmanager/heirlist.h"
#include "dbmanager/launch.h"
#include "dbmanager/listtoolbar.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/maintdlgs.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/nontradingdlg.h"
#include "dbmanager/rstickersdlg.h"
#include "dbmanager/taskbracket.h"
#include "dbmanager/waitcursor.h"
#include "platform/base/fixedtext.h"
#include "tasks/alllists.h"
#include "tasks/datachk.h"
#include "tasks/maintenance.h"

#include <cstdio>
#include <string>

namespace {

// Runs the maintenance commands, most of them in one pattern: a job is built on a task record, a
// dialog or question settles what it covers, the job runs inside a TaskBracket, and the panes are
// refreshed. The order of the declarations matters: the job points to the record and the bracket
// to a flag inside the job, so they must be destroyed in reverse. The bracket has a block of its
// own so that the task state ends before the refresh. Leaving a dialog with anything but 1 starts
// nothing.
constexpr int kSelectionLimit = 100;

// Turns the null of no current ticker into empty text, and gives the caller a copy to keep while
// the panes reload.
std::string CurrentTicker(CMasterList& master) {
    const char* current = master.GetCurrentTicker();
    return current ? current : "";
}

// A question with No as the default; true on Yes.
bool Ask(const char* format, const char* list, unsigned helpId) {
    // The list name is the only argument, so a format may hold one %s at most. Text beyond 199
    // characters is cut off.
    char text[200];
    std::snprintf(text, sizeof text, format, list);
    DorvanBeep(MB_ICONQUESTION);
    return DorvanMessageBox(text, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, helpId) == IDYES;
}

}  // namespace

void CMainFrame::OnListRename() {
    if (m_strList.empty()) return;
    // Room for a name of 8 characters and the terminator. RenameList receives the old name and
    // leaves the new one in the same buffer.
    char name[9];
    ll::CopyText(name, m_strList);
    if (!m_wndHeirList->RenameList(name)) return;
    m_strList = name;
    FillListSelector(1);
    // The whole name is compared here, ignoring case. SelectInSelector is content with a beginning
    // and could pick another list whose name merely starts with the new one.
    const int index = selector().findText(QString::fromLatin1(name), Qt::MatchFixedString);
    if (index >= 0) selector().setCurrentIndex(index);
    LoadSelectedList();
}

void CMainFrame::OnRemoveInactive() {
    const std::string list = m_wndHeirList->ListName();
    TicTaskStruct task;
    RemoveInactiveTickers job(&task, 1, 0);
    task.lists = list;
    // Both questions have No as the default, and the job starts only after two Yes answers.
    if (!Ask("Remove all tickers in List %s which are shown as inactive?", list.c_str(), 160)) return;
    if (!Ask("Are you sure you wish to delete the inactive tickers from List %s?", list.c_str(), 160)) return;
    {
        TaskBracket running(*this, &job.cancelled);
        job.StartRemoveInactiveTickers(FrameWindow());
    }
    // With 0 the tree is reloaded whether or not the current ticker is in the list, since removed
    // members have to disappear in any case.
    ReloadListView(0, CurrentTicker(*m_wndMasterList).c_str());
    DorvanBeep();
}

void CMainFrame::OnRebuildLists() {
    DorvanBeep(MB_ICONQUESTION);
    if (DorvanMessageBox("Rebuild All User Lists?\nPress F1 for Help.", MB_YESNO | MB_ICONINFORMATION, 171) != IDYES)
        return;
    CRebuildUserLists job(FrameWindow(), 1);
    // failed has two uses: the constructor can set it, and then the rebuild is not started; during
    // the run it is the cancel flag that closing the frame sets.
    if (!job.failed) {
        TaskBracket running(*this, &job.failed);
        job.StartRebuild();
    }
    ReloadListView(1, CurrentTicker(*m_wndMasterList).c_str());
    DorvanBeep();
}

// Fills the record as the task commands do before their dialogs: the
// selected tickers and the shown list.
void CMainFrame::FillTaskSource(TicTaskStruct& task) {
    // The job was built on this record while it was still empty, so these values reach it only
    // through its pointer, and have to be in place before the dialog opens.
    task.symbols = m_wndMasterList->GetSelectedTickers(1, kSelectionLimit);
    task.lists = m_wndHeirList->ListName();
}

void CMainFrame::OnChangeStatus() {
    TicTaskStruct task;
    ChangeStatus job(&task, 1, 0);
    FillTaskSource(task);
    CChangeStatusDlg dialog(&task, this);
    if (dialog.DoModal() != 1) return;
    {
        TaskBracket running(*this, &job.cancelled);
        job.StartStatusChanges(FrameWindow(), dialog.Active());
    }
    ReloadListView(0, CurrentTicker(*m_wndMasterList).c_str());
    // The master list holds the same tickers as before, so repainting its visible rows is enough
    // and the caret stays where it was.
    m_wndMasterList->viewport()->update();
    DorvanBeep();
}

void CMainFrame::OnChangeDates() {
    TicTaskStruct task;
    ChangeDates job(&task, 1, 0);
    FillTaskSource(task);
    CChangeDatesDlg dialog(&task, &m_strTkrFDate, this);
    if (dialog.DoModal() != 1) return;
    // The dialog has already written the new date into m_strTkrFDate. The master list needs it
    // too, because WriteSettings saves the pane's value and not the member.
    m_wndMasterList->SetDefaultFirstDate(m_strTkrFDate);
    {
        TaskBracket running(*this, &job.cancelled);
        job.StartDateChanges(FrameWindow(), dialog.StartDate());
    }
    m_wndMasterList->viewport()->update();
    DorvanBeep();
}

void CMainFrame::OnClearUserCodes() {
    TicTaskStruct task;
    ClearUserCodes job(&task, 1, 0);
    FillTaskSource(task);
    CClearUserCodesDlg dialog(&task, this);
    if (dialog.DoModal() != 1) return;
    {
        TaskBracket running(*this, &job.cancelled);
        job.StartClearCodes(FrameWindow());
    }
    DorvanBeep();
}

void CMainFrame::OnDeleteNonTrading() {
    CDeleteNonTradingDlg dialog(this);
    if (dialog.DoModal() != 1) return;
    {
        CWaitCursor wait;
        // A count of zero ends the command before a job is built; the wait cursor covers only the
        // counting.
        if (!CountNonTradingStocks(dialog.Date())) return;
    }
    TicTaskStruct task;
    DeleteOldTickers job(&task, 1, 0);
    m_wndMasterList->CloseTable();
    {
        TaskBracket running(*this, &job.cancelled);
        job.StartDeleteTickers(FrameWindow(), dialog.Date(), dialog.RemoveFromLists());
    }
    CWaitCursor wait;
    // Deleted tickers change the rows themselves, so a repaint as in OnChangeStatus would not do:
    // the table is closed and read anew, and the tree is loaded again as well.
    m_wndMasterList->CloseTable();
    m_wndMasterList->Reload(m_nSort, 1, 1);
    m_wndMasterList->viewport()->update();
    LoadSelectedList();
    DorvanBeep();
}

void CMainFrame::OnCheckData() {
    TicTaskStruct task;
    DataChk job(&task, 1, 0);
    FillTaskSource(task);
    CheckStruct check{};
    CCheckDataDlg dialog(&check, &task, 0, nullptr);
    if (dialog.DoModal() != 1) return;
    {
        TaskBracket running(*this, &job.cancelled);
        job.StartCheck(FrameWindow(), &check);
    }
    m_wndMasterList->viewport()->update();
    DorvanBeep();
    // A cancelled check has not seen all its data, so it must not lead to the message that no
    // errors were found.
    if (job.cancelled) return;
    if (job.tickerError) {
        Launch("tambur32.exe", "");
    } else {
        DorvanBeep();
        DorvanMessageBox("Check Data - No Errors Found.", MB_OK, 170);
    }
}

void CMainFrame::OnSetRSTickers() {
    TicTaskStruct task;
    SetRSTickers job(&task, 1, 0);
    // Only the list is filled in; unlike FillTaskSource, this leaves the master list's selected
    // tickers out of the record.
    task.lists = m_wndHeirList->ListName();
    CSetRSTickersDlg dialog(&task, this);
    if (dialog.DoModal() != 1) return;
    {
        TaskBracket running(*this, &job.cancelled);
        job.StartRSChanges(FrameWindow(), dialog.Kind());
    }
    DorvanBeep();
}

void CMainFrame::OnSetRSIndices() {
    TicTaskStruct task;
    SetRSIndexes job(&task, 1, 0);
    FillTaskSource(task);
    CSetRSIndicesDlg dialog(&task, m_wndMasterList->GetDefaultRSIndex(), this);
    const int result = dialog.DoModal();
    // The index is kept even after a Cancel, so it becomes the next proposal and WriteSettings
    // saves it. That is why the result is tested only afterwards.
    m_wndMasterList->SetDefaultRSIndex(dialog.Index());
    if (result != 1) return;
    {
        TaskBracket running(*this, &job.cancelled);
        job.StartRSIChanges(FrameWindow(), dialog.Kind(), dialog.Index().c_str());
    }
    m_wndMasterList->viewport()->update();
    DorvanBeep();
}
