// The preferences sheet and ApplyPreferences.
#include "dbmanager/dmpreferences.h"

#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/msgbox.h"
#include "market/paths.h"
#include "platform/profile/profile.h"

#include <string>

// The old values are copied from the frame before the pages exist. The Font Size page gets
// pointers into the frame and writes there when it is left, so ApplyPreferences can see a font
// change only against these copies.
CDMPreferences::CDMPreferences(CMainFrame* frame, CMasterList* masterView, QWidget* parent)
    : CPropertySheet(parent, "Property Sheet"),
      m_pFrame(frame),
      m_pMasterView(masterView),
      m_nOldSort(frame->SortWord()),
      m_nOldView(frame->ColumnBits()),
      m_nOldFontSize(frame->FontSize()),
      m_bOldFontBold(frame->FontBold()) {
    setObjectName("CDMPreferences");
    m_pPref1 = new CDMPref1(this);
    m_pPref2 = new CDMPref2(this);
    m_pPref3 = new CDMPref3(&frame->FontSize(), &frame->FontBold(), frame->ListFont(), frame->FontName(), this);
    m_pPref4 = new CDMPref4(this);
    m_pPref5 = new CDMPref5(frame->SortWord(), this);
    m_pPref6 = new CDMPref6(frame->ColumnBits(), this);
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(m_pPref1), static_cast<CPropertyPage*>(m_pPref2),
                                static_cast<CPropertyPage*>(m_pPref3), static_cast<CPropertyPage*>(m_pPref4),
                                static_cast<CPropertyPage*>(m_pPref5), static_cast<CPropertyPage*>(m_pPref6)})
        AddPage(page);
}

void CDMPreferences::ApplyPreferences(const char* section, const char* sortKey) {
    // An unchecked box leaves both settings as they are; it does not write a 0.
    if (m_pPref4->ShowHidden()) {
        WritePrivateProfileString(section, "HintCompBreadth", "1", GetProfileName());
        WritePrivateProfileString(section, "HintAddTickPrompt", "1", GetProfileName());
    }
    const int sort = m_pPref5->Result();
    const bool sortChanged = sort != m_nOldSort;
    if (sortChanged) {
        m_pFrame->SetSortWord(sort);
        WritePrivateProfileString(section, sortKey, std::to_string(sort).c_str(), GetProfileName());
    }
    const int view = m_pPref6->Result();
    const bool viewChanged = view != m_nOldView;
    // The column bits go to the frame alone, while the sort word above is also written to the
    // settings.
    if (viewChanged) m_pFrame->SetColumnBits(view);
    if (sortChanged) m_pMasterView->Reload(sort, 0, 0);
    if (viewChanged) m_pMasterView->SetColumns(view, 0);
    // Going back to the first size and weight leaves a preview font behind, but the frame's values
    // then equal the old ones and the font is not taken.
    if (m_pFrame->FontSize() != m_nOldFontSize || m_pFrame->FontBold() != m_bOldFontBold)
        if (std::unique_ptr<QFont> font = m_pPref3->TakePreviewFont()) m_pFrame->SetListFont(std::move(font));
    ApplyPaths();
}

void CDMPreferences::ApplyPaths() {
    if (!m_pPref1->m_bPathsValid) return;
    // The paths are saved first, so the reload further down works with the new ones.
    m_pPref1->SavePaths();
    // A rebuild agreed to on the page needs no second question. The flag merely records the wish;
    // the rebuild itself is left to the caller.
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
