// CNewTickerDlg (template 120, "New Ticker"): the symbol and the class of a
// ticker to be created. The class chosen is remembered in the caller's int,
// which opens the next use on it.
#pragma once

#include "market/classtype.h"
#include "ui/dialog.h"

class QButtonGroup;
class QLineEdit;

class CNewTickerDlg : public CDialog {
public:
    enum : int {
        IDC_SYMBOL = 1094,
        IDC_STOCK = 1554,
        IDC_INDEX = 1555,
        IDC_MUTUAL_FUND = 1556,
        IDC_WARRANT = 1557,
        IDC_FUTURE = 1558,
        IDC_MARKET = 1559,
        IDC_GROUP = 1560,
        IDC_SECTOR = 1561,
        IDC_MFUND_GROUP = 1562,
    };

    // lastClass: the caller's memory of the class chosen last; below 1 opens
    // on "Stock", 10 or more on no class at all.
    CNewTickerDlg(int* lastClass, QWidget* parent);

    // DoModal: 1 OK, 2 Cancel.

    // After OK: the symbol (at most 8 characters) and its class.
    const char* Symbol() const { return symbol_; }
    ClassType Class() const { return class_; }

    // The checks of OK, in order; a refusal beeps, shows why and puts the
    // focus into the edit. True when the entry is taken: the symbol and the
    // class are set, and the class is written to the caller's last class.
    bool Validate() override;

private:
    int* lastClass_;
    char symbol_[9] = "";
    ClassType class_ = ctUndefined;
    QLineEdit* edit_;
    QButtonGroup* types_;
};
