// The list reports' dialogs: Print Master List (template 1537), the classes
// the master-list report includes, and Print Exception List (template 169),
// which comparison the exception report makes. The master dialog is also
// the context of every report writer, shown or not.
#pragma once

#include "ui/dialog.h"

class QCheckBox;
class QRadioButton;

class CPrintMasterDlg : public CDialog {
public:
    enum : int {
        IDC_STOCKS = 1366,
        IDC_INDICES = 1367,
        IDC_MUTUAL_FUNDS = 1368,
        IDC_WARRANTS = 1369,
        IDC_FUTURES = 1370,
        IDC_GROUPS = 1371,
        IDC_MFUND_GROUPS = 1372,
        IDC_MARKETS = 1373,
        IDC_PORTFOLIO_GROUPS = 1464,
    };
    explicit CPrintMasterDlg(QWidget* parent);
    // OK: at least one class.
    bool Validate() override;
    // 1 when the report includes records of the class (every box is on at
    // opening).
    int IncludesClass(int classType) const;

private:
    QCheckBox* boxes_[9];  // in the order of the template
};

class CPrintExceptionDlg : public CDialog {
public:
    enum : int { IDC_NOT_IN_LIST = 1537, IDC_NOT_IN_MASTER = 1538 };
    explicit CPrintExceptionDlg(QWidget* parent);
    // 1 for the master-list tickers missing from the list, 0 for the list's
    // symbols missing from the master list.
    int NotInList() const;

private:
    QRadioButton* first_;
};
