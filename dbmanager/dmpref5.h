// The preferences' Ticker Sort Order page (template 133): the primary key
// (low byte of the sort word) and the secondary key (high byte), one radio
// button each among the master table's sort keys.
#pragma once

#include "ui/propertysheet.h"

class QButtonGroup;

class CDMPref5 : public CPropertyPage {
public:
    enum : int {
        IDC_PRIMARY_TICKER = 1542,
        IDC_PRIMARY_DESCRIPTION = 1543,
        IDC_PRIMARY_TYPE = 1544,
        IDC_PRIMARY_MARKET = 1545,
        IDC_PRIMARY_ALIAS = 1546,
        IDC_PRIMARY_USERCODE = 1547,
        IDC_SECONDARY_TICKER = 1548,
        IDC_SECONDARY_DESCRIPTION = 1549,
        IDC_SECONDARY_TYPE = 1550,
        IDC_SECONDARY_MARKET = 1551,
        IDC_SECONDARY_ALIAS = 1552,
        IDC_SECONDARY_USERCODE = 1553,
    };
    // The radios show the word's keys.
    CDMPref5(int sortWord, QWidget* parent = nullptr);
    // Leaving the page: the checked keys become the result.
    bool Validate() override;
    // The sort word chosen; the given one until the page was left.
    int Result() const { return result_; }

private:
    QButtonGroup* primary_;
    QButtonGroup* secondary_;
    int result_;
};
