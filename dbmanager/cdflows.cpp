// The Ticker Import Utility and Advanced Ticker Delete commands.
#include "dbmanager/cddrivers.h"
#include "dbmanager/heirlist.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"
#include "dbmanager/taskbracket.h"
#include "dbmanager/waitcursor.h"

#include <string>

// Runs each driver inside a TaskBracket whose scope ends before the lists are reloaded. A driver
// that returns 0 leaves the lists alone; otherwise both views are refreshed and a beep marks the
// end.
void CMainFrame::OnTickerImport() {
    CCDImport import;
    int imported;
    {
        // The passes cancel through their own progress boxes.
        int cancel = 0;
        TaskBracket task(*this, &cancel);
        imported = import.Run(this, FrameWindow());
    }
    if (!imported) return;
    const std::string symbol = import.FirstCopied();
    {
        CWaitCursor wait;
        m_wndMasterList->Reload(m_nSort, 1, 1);
        // Locating comes after the reload, as the newly copied symbol may not be in the list held
        // until then.
        m_wndMasterList->Locate(symbol.c_str(), 1, 1);
        ReloadListView(1, symbol.c_str());
        update();
    }
    DorvanBeep();
}

void CMainFrame::OnAdvancedDelete() {
    CAdvancedDelete deleting;
    int deleted;
    {
        int cancel = 0;
        TaskBracket task(*this, &cancel);
        deleted = deleting.Run(this, FrameWindow());
    }
    if (!deleted) return;
    {
        CWaitCursor wait;
        m_wndMasterList->Reload(m_nSort, 1, 1);
        // No symbol is passed, as the delete leaves none to move to.
        ReloadListView(0, "");
        update();
    }
    DorvanBeep();
}
