// CNewTickerDlg (template 120, "New Ticker"): the symbol and the class of a
// ticker to be created. The class chosen is remembered in the caller's int,
// which opens the next use on it.
#pragma once

#include "market/classtype.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;

class CNewTickerDlg : public QDialog {
public:
    // lastClass: the caller's memory of the class chosen last; below 1 opens
    // on "Stock", 10 or more on no class at all.
    CNewTickerDlg(int* lastClass, QWidget* parent);

    int DoModal();  // 1 OK, 2 Cancel

    // After OK: the symbol (at most 8 characters) and its class.
    const char* Symbol() const { return symbol_; }
    ClassType Class() const { return class_; }

    // The checks of OK, in order; a refusal beeps, shows why and puts the
    // focus into the edit. True when the entry is taken: the symbol and the
    // class are set, and the class is written to the caller's last class.
    bool Validate();
    void accept() override;

private:
    int* lastClass_;
    char symbol_[9] = "";
    ClassType class_ = ctUndefined;
    QLineEdit* edit_;
    QButtonGroup* types_;
};
