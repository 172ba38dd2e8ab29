// The preferences' Holidays page (template 127): the ten holidays of one
// year of "holiday.idx", a date and a description a row. A year is written
// when the page moves to another year and when it is left, whatever the
// sheet ends with.
#pragma once

#include "market/calendar.h"
#include "ui/propertysheet.h"

class CTOVDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

class CDMPref2 : public CPropertyPage {
public:
    enum : int {
        IDC_DESCRIPTION = 1241,  // to 1250, row by row
        IDC_DATE = 1251,         // to 1260
        IDC_PREVIOUS = 1261,
        IDC_NEXT = 1262,
        IDC_YEAR_BOX = 1263,
        IDC_CLEAR = 1363,
    };

    explicit CDMPref2(QWidget* parent = nullptr);

    // Loads the year of today's business day; false when the holiday file
    // cannot be opened (the refusal has been shown) and the sheet ends as
    // Cancel.
    bool Open();
    // Leaving the page: the year stored; a dated row without a description
    // keeps the page.
    bool Validate() override;
    // Opened the first time the page shows; when that fails, the sheet ends
    // as Cancel.
    void OnSetActive() override;

    int Year() const { return year_; }
    void OnPrevious();
    void OnNext();
    void OnClear();

private:
    bool LoadYear(int year);
    bool StoreYear();

    bool opened_ = false;
    int year_ = 1970;
    HolidayRecord record_{};
    QGroupBox* box_;
    QLineEdit* names_[kHolidaySlots];
    CTOVDateEdit* dates_[kHolidaySlots];
    QPushButton* previous_;
};
