/*
 * Shows a sort word as two columns of radio buttons and packs the checked pair into a word again.
 * KeyBox builds both columns from one key table and gives each button its sort code as group id,
 * so Validate reads the codes straight from checkedId.
 */
#include "dbmanager/dmpref5.h"

#include "tasks/masterfiles.h"
#include "ui/dialogkit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct SortKey {
    const char* text;
    int code;
    int primaryId;
};

// In the order of the template; the secondary radio's id is the primary's + 6.
const SortKey kKeys[] = {
    {"Ticker", SORT_TICKER, CDMPref5::IDC_PRIMARY_TICKER},
    {"Description", SORT_DESCRIPTION, CDMPref5::IDC_PRIMARY_DESCRIPTION},
    {"Type", SORT_CLASS, CDMPref5::IDC_PRIMARY_TYPE},
    {"Market", SORT_MARKET, CDMPref5::IDC_PRIMARY_MARKET},
    {"Alias", SORT_CUSIP, CDMPref5::IDC_PRIMARY_ALIAS},
    {"User Code", SORT_USERCODE, CDMPref5::IDC_PRIMARY_USERCODE},
};
constexpr int kSecondaryOffset = CDMPref5::IDC_SECONDARY_TICKER - CDMPref5::IDC_PRIMARY_TICKER;

QButtonGroup* KeyBox(const char* title, int idOffset, int keys, QWidget* page, QLayout* layout) {
    auto* box = new QGroupBox(title, page);
    auto* column = new QVBoxLayout(box);
    auto* group = new QButtonGroup(page);
    for (const SortKey& key : kKeys) {
        QRadioButton* radio = GroupRadio(key.text, key.primaryId + idOffset, group, key.code, box);
        // A shared bit is enough, equality is not asked for; a key of 0 checks no radio.
        radio->setChecked((keys & key.code) != 0);
        column->addWidget(radio);
    }
    layout->addWidget(box);
    return group;
}

}  // namespace

CDMPref5::CDMPref5(int sortWord, QWidget* parent) : CPropertyPage("Ticker Sort Order", parent), result_(sortWord) {
    setObjectName("CDMPref5");
    auto* layout = new QGridLayout(this);
    // A word of 0x0402 gives 0x02 to the primary box and 0x04 to the secondary.
    primary_ = KeyBox("Primary", 0, sortWord & 0xFF, this, layout);
    secondary_ = KeyBox("Secondary", kSecondaryOffset, (sortWord >> 8) & 0xFF, this, layout);
}

bool CDMPref5::Validate() {
    result_ = 0;
    // checkedId is -1 when nothing is checked, and that key then stays 0. Codes 2 and 4 give 2 + 4
    // * 256 = 1026, the 0x0402 the constructor takes apart.
    if (primary_->checkedId() > 0) result_ = primary_->checkedId();
    if (secondary_->checkedId() > 0) result_ += secondary_->checkedId() * 256;
    return true;
}
