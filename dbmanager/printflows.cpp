// The Print commands: the master list, the list on show and its exceptions,
// written as reports and printed by the viewer; Print Setup.
#include "dbmanager/listreports.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/printmasterdlg.h"

#include <QPrintDialog>
#include <QPrinter>

void CMainFrame::OnPrintMaster() {
    CPrintMasterDlg dialog(this);
    if (dialog.DoModal() == 1) WriteMasterReport(dialog, 1, nullptr, m_wndMasterList->IndexName());
}

void CMainFrame::OnPrintList() {
    CPrintMasterDlg context(this);
    WriteListReport(context, 1, m_strList.c_str(), FrameWindow());
}

void CMainFrame::OnPrintException() {
    CPrintExceptionDlg dialog(this);
    if (dialog.DoModal() != 1) return;
    CPrintMasterDlg context(this);
    if (dialog.NotInList())
        WriteMasterReport(context, 0, m_strList.c_str(), m_wndMasterList->IndexName());
    else
        WriteListReport(context, 0, m_strList.c_str(), FrameWindow());
}

void CMainFrame::OnPrintSetup() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("PrintSetup");
    dialog.exec();
}
