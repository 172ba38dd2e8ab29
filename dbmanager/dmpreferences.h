// The preferences sheet ("Property Sheet"): its six pages, and after OK the
// writing of what changed into the frame, the master-list pane and the
// settings, with whether the master ticker list must be rebuilt.
#pragma once

#include "dbmanager/dmpref1.h"
#include "dbmanager/dmpref2.h"
#include "dbmanager/dmpref3.h"
#include "dbmanager/dmpref4.h"
#include "dbmanager/dmpref5.h"
#include "dbmanager/dmpref6.h"
#include "ui/propertysheet.h"

class CMainFrame;
class CMasterList;

class CDMPreferences : public CPropertySheet {
public:
    CDMPreferences(CMainFrame* frame, CMasterList* masterView, QWidget* parent);

    // After OK: the reminders, the sort word (written under the key of the
    // section), the columns and the list font when they changed; the paths
    // when their page validated, then the rebuild the page agreed to, or the
    // rebuild question when a data path changed (No refills the master-list
    // pane from the new lists).
    void ApplyPreferences(const char* section, const char* sortKey);

    int m_bRebuildMaster = 0;

    CDMPref1& pathsPage() { return *m_pPref1; }
    CDMPref2& holidaysPage() { return *m_pPref2; }
    CDMPref3& fontPage() { return *m_pPref3; }
    CDMPref4& miscPage() { return *m_pPref4; }
    CDMPref5& sortPage() { return *m_pPref5; }
    CDMPref6& viewPage() { return *m_pPref6; }

private:
    void ApplyPaths();

    CMainFrame* m_pFrame;
    CMasterList* m_pMasterView;
    int m_nOldSort;
    int m_nOldView;
    int m_nOldFontSize;
    int m_bOldFontBold;
    CDMPref1* m_pPref1;
    CDMPref2* m_pPref2;
    CDMPref3* m_pPref3;
    CDMPref4* m_pPref4;
    CDMPref5* m_pPref5;
    CDMPref6* m_pPref6;
};
