/*
 * Edits the holiday file one year at a time, with a date and a description in each row. The first
 * activation loads the current year into record_ and the fields; after that the fields hold the
 * user's edits until StoreYear checks them and writes the year out. Changing the year and leaving
 * the page both go through StoreYear, so a row without a description stops either one. In the
 * record a day of 0 marks a free slot, while the date edits use kNoDate.
 */
#include "dbmanager/dmpref2.h"

#include "dbmanager/msgbox.h"
#include "market/datetext.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kFirstYear = 1970;

QPushButton* Button(const char* text, int id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(ll::ControlName(id));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Builds the controls only; no year is read until the page is activated or Open is called. Row n
// has the ids IDC_DATE + n and IDC_DESCRIPTION + n.
CDMPref2::CDMPref2(QWidget* parent) : CPropertyPage("Holidays", parent) {
    setObjectName("CDMPref2");
    box_ = new QGroupBox(this);
    box_->setObjectName(ll::ControlName(IDC_YEAR_BOX));
    auto* rows = new QGridLayout(box_);
    for (int row = 0; row < kHolidaySlots; ++row) {
        // Attached to the page, then placed in the year's box.
        dates_[row] = new CTOVDateEdit(this);
        dates_[row]->SubclassEdit(IDC_DATE + row, this);
        names_[row] = new QLineEdit(box_);
        names_[row]->setObjectName(ll::ControlName(IDC_DESCRIPTION + row));
        names_[row]->setMaxLength(kHolidayNameSize);
        rows->addWidget(dates_[row], row, 0);
        rows->addWidget(names_[row], row, 1);
    }
    previous_ = Button("&Previous Year <<", IDC_PREVIOUS, this);
    QPushButton* next = Button("&Next Year >>", IDC_NEXT, this);
    QPushButton* clear = Button("&Clear Holidays...", IDC_CLEAR, this);
    QObject::connect(previous_, &QPushButton::clicked, this, [this] { OnPrevious(); });
    QObject::connect(next, &QPushButton::clicked, this, [this] { OnNext(); });
    QObject::connect(clear, &QPushButton::clicked, this, [this] { OnClear(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous_);
    buttons->addWidget(next);
    buttons->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_);
    layout->addLayout(buttons);
}

// Loads once only, since loading again on each return to the page would overwrite unsaved edits.
// If the first load fails, the whole sheet is closed with 2, the Cancel result.
void CDMPref2::OnSetActive() {
    if (opened_) return;
    opened_ = true;
    if (!Open())
        if (auto* sheet = dynamic_cast<CDialog*>(window())) sheet->EndDialog(2);
}

bool CDMPref2::Open() {
    opened_ = true;
    int day, month, year;
    j_to_dmy(cfbday(GetDosDate()), &day, &month, &year);
    if (!LoadYear(year)) {
        DorvanBeep(MB_ICONSTOP);
        DorvanMessageBox("Error - Unable to open Holiday File!", MB_ICONSTOP);
        return false;
    }
    return true;
}

// Below 1970 it only sets year_ back to 1970 and leaves fields and record untouched. For other
// years the fields are filled even when the read reports failure.
bool CDMPref2::LoadYear(int year) {
    if (year < kFirstYear) {
        year_ = kFirstYear;
        return false;
    }
    year_ = year;
    const int read = flush_in_holidays(year, &record_);
    char title[32];
    std::snprintf(title, sizeof title, "Holidays for %d", year);
    box_->setTitle(title);
    for (int row = 0; row < kHolidaySlots; ++row) {
        // A stored name may fill its slot without a terminating zero, so the length is bounded by
        // the slot size.
        names_[row]->setText(
            QString::fromLatin1(record_.names[row], static_cast<int>(strnlen(record_.names[row], kHolidayNameSize))));
        dates_[row]->SetBDate(record_.days[row] ? ctbday(record_.days[row]) : kNoDate);
    }
    return read != 0;
}

// A row without a date is cleared together with any description typed in it. A refused row returns
// before the write, so the file keeps its old contents though record_ already holds the rows
// above.
bool CDMPref2::StoreYear() {
    for (int row = 0; row < kHolidaySlots; ++row) {
        const short day = dates_[row]->GetBDate();
        if (day == kNoDate) {
            record_.days[row] = 0;
            std::memset(record_.names[row], 0, kHolidayNameSize);
            continue;
        }
        const QByteArray name = names_[row]->text().toLatin1();
        if (name.isEmpty()) {
            char text[80];
            std::snprintf(text, sizeof text, "Error - Enter a holiday description for %s!", bdate2str(day));
            RefuseEntry(names_[row], text);
            return false;
        }
        std::memset(record_.names[row], 0, kHolidayNameSize);
        // Copies at most one byte less than the slot, so the zeros set before it always end the
        // name.
        std::memcpy(record_.names[row], name.constData(), std::min<size_t>(name.size(), kHolidayNameSize - 1));
        record_.days[row] = cfbday(day);
    }
    flush_out_holidays(year_, &record_);
    return true;
}

void CDMPref2::OnPrevious() {
    if (!StoreYear()) return;
    // From 1970 the step to 1969 fails: the page stays on 1970, already stored, and the button is
    // disabled until OnNext enables it.
    if (!LoadYear(year_ - 1)) previous_->setEnabled(false);
}

void CDMPref2::OnNext() {
    if (!StoreYear()) return;
    LoadYear(year_ + 1);
    previous_->setEnabled(true);
}

// Clears the record and the fields but writes nothing; the file changes with the next StoreYear,
// on a change of year or on leaving the page.
void CDMPref2::OnClear() {
    DorvanBeep(MB_ICONQUESTION);
    if (DorvanMessageBox("Clear Holidays for Current Year?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    for (int row = 0; row < kHolidaySlots; ++row) {
        record_.days[row] = 0;
        std::memset(record_.names[row], 0, kHolidayNameSize);
        names_[row]->clear();
        dates_[row]->SetBDate(kNoDate);
    }
}

// A page that was never opened has loaded no year, so its blank rows must not be stored.
bool CDMPref2::Validate() { return !opened_ || StoreYear(); }
