// The preferences' Miscellaneous page (template 132): whether the reminders
// hidden with "Don't show this again" show again.
#pragma once

#include "ui/propertysheet.h"

class QCheckBox;

class CDMPref4 : public CPropertyPage {
public:
    enum : int { IDC_SHOW_HIDDEN = 1535 };
    explicit CDMPref4(QWidget* parent = nullptr);
    // 1 when the box is checked.
    int ShowHidden() const;

private:
    QCheckBox* box_;
};
