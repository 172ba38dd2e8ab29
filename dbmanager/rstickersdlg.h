// CSetRSTickersDlg (template 146, "Set RS Tickers"): the lists whose members
// get the group or sector they are listed under as RS ticker, and the task's
// kind (0 overwrite, 1 keep existing, 2 clear all first, 3 only clear).
#pragma once

#include "ui/dialog.h"

class QButtonGroup;
class QListWidget;
struct TicTaskStruct;

class CSetRSTickersDlg : public CDialog {
public:
    // The lists and the first of the four task radios.
    enum : int { IDC_LISTS = 1323, IDC_FIRST_KIND = 1350 };

    CSetRSTickersDlg(TicTaskStruct* task, QWidget* parent);
    // DoModal: 1 OK, 2 Cancel.
    // Fills the list box with the lists and selects the one in the record.
    bool OnInitDialog() override;
    // OK: a task chosen and, unless it only clears, a list.
    bool Validate() override;
    int Kind() const { return kind_; }

private:
    TicTaskStruct* task_;
    QListWidget* lists_;
    QButtonGroup* kinds_;
    int kind_ = 0;
};
