/*
 * Turns a word of column bits into check boxes and back, one row of kColumns for each box. The
 * boxes are not kept as members: Validate finds them by the object name built from the id, so the
 * constructor must set exactly that name.
 */
#include "dbmanager/dmpref6.h"

#include "ui/dialog.h"
#include "ui/dialogkit.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

struct Column {
    const char* text;
    int bit;
    int id;
};

const Column kColumns[] = {
    {"&Ticker", 0x01, CDMPref6::IDC_TICKER},           {"T&ype", 0x02, CDMPref6::IDC_TYPE},
    {"&Description", 0x04, CDMPref6::IDC_DESCRIPTION}, {"&First Date", 0x08, CDMPref6::IDC_FIRST_DATE},
    {"&Last Date", 0x10, CDMPref6::IDC_LAST_DATE},     {"&Alias", 0x20, CDMPref6::IDC_ALIAS},
    {"&User Code", 0x40, CDMPref6::IDC_USER_CODE},     {"&Market", 0x80, CDMPref6::IDC_MARKET},
};

}  // namespace

CDMPref6::CDMPref6(int columnBits, QWidget* parent)
    : CPropertyPage("View Tickers Fields", parent), result_(columnBits) {
    setObjectName("CDMPref6");
    auto* layout = new QVBoxLayout(this);
    for (const Column& column : kColumns) {
        auto* box = new QCheckBox(column.text, this);
        box->setObjectName(ll::ControlName(column.id));
        box->setChecked((columnBits & column.bit) != 0);
        layout->addWidget(box);
    }
    layout->addStretch();
}

bool CDMPref6::Validate() {
    // Ticker and Last Date checked give 0x01 | 0x10 = 0x11.
    int bits = 0;
    for (const Column& column : kColumns)
        if (findChild<QCheckBox*>(ll::ControlName(column.id))->isChecked()) bits |= column.bit;
    // The refusal comes before result_ is touched, so the last accepted bits stand while the page
    // stays.
    if (bits == 0) {
        RefuseEntry(findChild<QCheckBox*>(ll::ControlName(IDC_TICKER)), "Error - You must check a field!");
        return false;
    }
    result_ = bits;
    return true;
}
