// The preferences sheet and ApplyPreferences.
#include "dbmanager/dmpreferences.h"

#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"

CDMPreferences::CDMPreferences(CMainFrame* frame, CMasterList* masterView, QWidget* parent)
    : CPropertySheet(parent, "Property Sheet"), m_pFrame(frame), m_pMasterView(masterView) {
    setObjectName("CDMPreferences");
    m_pPref1 = new CDMPref1(this);
    AddPage(m_pPref1);
}

void CDMPreferences::ApplyPreferences(const char* /*section*/, const char* /*sortKey*/) {
    if (!m_pPref1->m_bPathsValid) return;
    m_pPref1->SavePaths();
    if (m_pPref1->m_bRebuildAgreed) {
        m_bRebuildMaster = 1;
    } else if (m_pPref1->m_bPathsChanged) {
        DorvanBeep(MB_ICONQUESTION);
        if (DorvanMessageBox("Symbol Data Path(s) Have Been Changed.  Rebuild Master Ticker List?",
                             MB_YESNO | MB_ICONQUESTION) == IDYES) {
            m_bRebuildMaster = 1;
        } else {
            m_pMasterView->CloseTable();
            m_pMasterView->Reload(m_pFrame->SortWord(), 1, 1);
            m_pMasterView->viewport()->update();
        }
    }
}
