// The preferences sheet ("Property Sheet"): its pages, and after OK the
// writing of what changed into the frame, the master-list pane and the
// settings, with whether the master ticker list must be rebuilt.
#pragma once

#include "dbmanager/dmpref1.h"
#include "ui/propertysheet.h"

class CMainFrame;
class CMasterList;

class CDMPreferences : public CPropertySheet {
public:
    CDMPreferences(CMainFrame* frame, CMasterList* masterView, QWidget* parent);

    // After OK: the paths when their page validated, then the rebuild the
    // page agreed to, or the rebuild question when a data path changed (No
    // refills the master-list pane from the new lists).
    void ApplyPreferences(const char* section, const char* sortKey);

    int m_bRebuildMaster = 0;

    CDMPref1& pathsPage() { return *m_pPref1; }

private:
    CMainFrame* m_pFrame;
    CMasterList* m_pMasterView;
    CDMPref1* m_pPref1;
};
