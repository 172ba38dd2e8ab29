// CTOVDateEdit: a business day typed over the template of the user's date
// order and separator ("MM/DD/YY", "DD.MM.YY", "YY-MM-DD"), read from [intl]
// of win.ini when the control is made. Digits are refused where no date can
// have them, including a day past the end of its month; parts left untyped
// read as today's.
#pragma once

#include "ui/fmtedit.h"

class CTOVDateEdit : public CTOVFmtEdit {
public:
    explicit CTOVDateEdit(QWidget* parent = nullptr);

    // Shows the day as "%02d%c%02d%c%02d" in the date order with a two-digit
    // year, or the template for kNoDate (market/calendar.h).
    CTOVDateEdit& SetBDate(short day);
    // The business day of the window text, kNoDate when it holds no digit.
    // Untyped parts take today's day, month or year; a year below 50 lies in
    // the 2000s, one from 50 in the 1900s. A part read as 0 counts as 1 and
    // a day past the end of its month as that month's last day (29 February
    // typed while the year is left open reads as the 28th in a common year).
    short GetBDate() const;

    // Completes a partly typed date with today's parts, or shows the
    // template when nothing was typed.
    void Reformat() override;
    // Fills in the date read so far, today's when nothing was typed; 1.
    int Complete() override;
    // Digits only, and only where a date may have them: a day's first digit
    // 0-3, a month's 0-1, no day or month 00, 1x only to 12, 3x only to 31,
    // and no day past the end of its month once day and month are both
    // typed (29 February only while the year is open or a leap year). A
    // first digit that leaves its part impossible blanks the second (3 over
    // 35 leaves "3 ").
    int AcceptChar(char ch, int pos) override;

protected:
    char m_nDateOrder = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
};
