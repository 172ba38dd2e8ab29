// The preferences' View Tickers Fields page (template 134): the master
// list's columns, one check box a column bit.
#pragma once

#include "ui/propertysheet.h"

class QCheckBox;

class CDMPref6 : public CPropertyPage {
public:
    enum : int {
        IDC_TICKER = 1002,
        IDC_DESCRIPTION = 1003,
        IDC_TYPE = 1004,
        IDC_FIRST_DATE = 1005,
        IDC_LAST_DATE = 1006,
        IDC_ALIAS = 1007,
        IDC_USER_CODE = 1448,
        IDC_MARKET = 1461,
    };
    CDMPref6(int columnBits, QWidget* parent = nullptr);
    // Leaving the page: the checked columns, at least one.
    bool Validate() override;
    // The column bits chosen; the given ones until the page was left.
    int Result() const { return result_; }

private:
    int result_;
};
