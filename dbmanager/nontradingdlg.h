// Delete Non-Trading Stocks (template 141): the date since which a stock
// must have been updated to stay, and whether deleted stocks leave every
// list; then the count of what would go, confirmed by the user.
#pragma once

#include "ui/dialog.h"

class CTOVDateEdit;
class QCheckBox;

class CDeleteNonTradingDlg : public CDialog {
public:
    enum : int { IDC_DATE = 1123, IDC_REMOVE_FROM_LISTS = 1483 };

    explicit CDeleteNonTradingDlg(QWidget* parent);
    // DoModal: 1 OK, 2 Cancel.
    // The date one month back, the check box on.
    bool OnInitDialog() override;
    // OK: a date far enough back, then the user's Yes to the deletion.
    bool Validate() override;

    short Date() const { return date_; }
    int RemoveFromLists() const { return remove_; }

private:
    CTOVDateEdit* edit_;
    QCheckBox* lists_;
    short date_ = 0;
    int remove_ = 1;
};

// Counts the master list's stocks and those whose last date is not after
// the date, tells the user when there is nothing to do (or everything
// would go) and otherwise asks; 1 only when the user chose Yes.
int CountNonTradingStocks(short date);
