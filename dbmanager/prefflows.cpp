// The Preferences command: the sheet, and after OK its changes applied and
// the master list rebuilt when they ask for it.
#include "dbmanager/dmpreferences.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/waitcursor.h"

#include <QApplication>
#include <QPointer>

void CMainFrame::OnPreferences() {
    QPointer<QWidget> focus = QApplication::focusWidget();
    CDMPreferences sheet(this, m_wndMasterList, nullptr);
    if (sheet.DoModal() == 1) {
        {
            CWaitCursor wait;
            sheet.ApplyPreferences("Dorvan", "Sort");
        }
        if (sheet.m_bRebuildMaster) OnRebuildMaster();
    }
    if (focus) focus->setFocus();
}
