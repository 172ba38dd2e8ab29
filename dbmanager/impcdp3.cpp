// Wizard pages 3 and 4: the markets, and the price and volume screens.
#include "dbmanager/impcdpages.h"

#include "dbmanager/msgbox.h"
#include "market/tokens.h"
#include "platform/base/fixedtext.h"
#include "ui/dialogkit.h"
#include "ui/numedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <string>

// Builds the market page and the price and volume page, which narrow the import by filling the
// sheet's options. Both pages follow the same cycle: OnSetActive shows the stored options, and
// OnWizardNext checks the entries and writes them back, returning false to keep the user on the
// page. Markets travel as a list of two-letter codes, and comparison operators as the very texts
// shown in the combo boxes. On the second page Refresh keeps the enabled widgets in step with the
// check boxes and radio buttons.
CImpCDp3::CImpCDp3(CImpCDSheet* sheet) : CImpCDPage(sheet, "Market Screening") {
    setObjectName("CImpCDp3");
    choice_ = new QButtonGroup(this);
    markets_ = new QListWidget(this);
    markets_->setObjectName(ll::ControlName(IDC_MARKETS));
    markets_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    markets_->setSortingEnabled(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(GroupRadio("All Markets", IDC_ALL_MARKETS, choice_, 0, this), 0, 0);
    layout->addWidget(GroupRadio("Selected Markets", IDC_SELECTED_MARKETS, choice_, 1, this), 1, 0);
    layout->addWidget(markets_, 2, 0);
    connect(choice_, &QButtonGroup::idClicked, this, [this](int id) { markets_->setEnabled(id == 1); });
}

// The first two characters of each entry are its code, and both OnSetActive and OnWizardNext cut
// them off with left(2). A new entry must keep that form. The widget sorts its rows, so the order
// here is not the order shown.
void CImpCDp3::OnInitDialog() {
    for (const char* entry :
         {"NY\tNew York", "CB\tChicago Board", "AM\tAmerican", "PH\tPhiladelphia", "PC\tPacific", "MD\tMidwest",
          "OC\tOTC-NASDAQ", "LN\tLondon", "MO\tMontreal", "TO\tToronto", "VC\tVancouver", "CA\tAlberta"})
        markets_->addItem(entry);
}

void CImpCDp3::OnSetActive() {
    sheet_->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const std::string codes = sheet_->options->marketCode;
    bool any = false;
    // The page can be entered repeatedly, so rows selected on an earlier visit are dropped before
    // the stored codes are applied.
    markets_->clearSelection();
    // An empty code and "XX" both skip the matching and end up as All Markets.
    if (!codes.empty() && codes != "XX") {
        char list[sizeof sheet_->options->marketCode];
        // The token check edits its argument in place, so it works on a copy of equal size and
        // leaves the options alone.
        ll::CopyText(list, codes.c_str());
        _tovtokcheck(list, 2);
        for (const std::string& code : ll::ListItems(list))
            for (int i = 0; i < markets_->count(); ++i)
                if (markets_->item(i)->text().left(2).compare(QString::fromLatin1(code.c_str()), Qt::CaseInsensitive) ==
                    0) {
                    markets_->item(i)->setSelected(true);
                    any = true;
                }
    }
    // Codes that match no row are ignored. If none match, the page falls back to All Markets
    // instead of showing an empty selection.
    choice_->button(any ? 1 : 0)->setChecked(true);
    markets_->setEnabled(any);
}

bool CImpCDp3::OnWizardNext() {
    CDImportStruct& o = *sheet_->options;
    // An empty code stands for all markets, so that choice is complete after this line.
    o.marketCode[0] = '\0';
    if (choice_->checkedId() != 1) return true;
    std::string codes;
    // Codes are joined in row order, which is sorted: choosing New York and American gives
    // "AM;NY". All twelve rows take 24 letters and 11 separators, 35 characters plus the
    // terminator.
    for (int i = 0; i < markets_->count(); ++i)
        if (markets_->item(i)->isSelected())
            codes += (codes.empty() ? "" : ";") + markets_->item(i)->text().left(2).toStdString();
    if (codes.empty()) {
        RefuseEntry(markets_, "You must choose a market!");
        return false;
    }
    ll::CopyText(o.marketCode, codes.c_str());
    return true;
}

namespace {

// The texts are also data: OnWizardNext stores the current one in the options and SelectText looks
// it up again, so changing a text changes what is stored.
QComboBox* OpCombo(int id, std::initializer_list<const char*> texts, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(ll::ControlName(id));
    for (const char* t : texts) combo->addItem(t);
    return combo;
}

// Each number keeps room for a price of four decimals, so the operator lists
// beside it cannot squeeze it to its last digits.
CTOVNumEdit* Number(int id, char storeType, float min, float max, QWidget* parent) {
    auto* edit = new CTOVNumEdit(parent);
    edit->SubclassEdit(id, parent);
    edit->setObjectName(ll::ControlName(id));
    edit->setMinimumWidth(DialogUnits(40, 0).width());
    // Callers pass 'I' for the fields read back as int and '4' for the prices read as float.
    edit->m_cStoreType = storeType;
    edit->SetRange(min, max);
    return edit;
}

// findText gives -1 for a text that is not in the list, such as an operator not yet set; the first
// entry is chosen then.
void SelectText(QComboBox* combo, const char* text) {
    const int at = combo->findText(text);
    combo->setCurrentIndex(at < 0 ? 0 : at);
}

// True for "<" and "<=", the operators that make a limit of zero pointless, since no positive
// price or volume could pass.
bool BelowZeroOp(const QString& op) { return op.startsWith('<'); }

}  // namespace

CImpCDp4::CImpCDp4(CImpCDSheet* sheet) : CImpCDPage(sheet, "Price and Volume Screening") {
    setObjectName("CImpCDp4");
    auto check = [this](const char* text, int id) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(ll::ControlName(id));
        return box;
    };
    // Two groups are needed because all four radio buttons share one parent: choosing AND or OR
    // must not clear the choice between single price and range.
    auto* radios = new QButtonGroup(this);
    auto* joins = new QButtonGroup(this);
    price_ = check("Use Price Screening", IDC_PRICE);
    priceDays_ = Number(IDC_PRICE_DAYS, 'I', 1, 1500, this);
    single_ = GroupRadio("", IDC_SINGLE, radios, 0, this);
    priceOp_ = OpCombo(IDC_PRICE_OP, {">=", ">", "<=", "<", "="}, this);
    limit_ = Number(IDC_LIMIT, '4', 0, 1000000, this);
    range_ = GroupRadio("", IDC_RANGE, radios, 1, this);
    lowOp_ = OpCombo(IDC_LOW_OP, {">=", ">", "="}, this);
    low_ = Number(IDC_LOW, '4', 0, 1000000, this);
    highOp_ = OpCombo(IDC_HIGH_OP, {"<=", "<", "="}, this);
    high_ = Number(IDC_HIGH, '4', 0, 1000000, this);
    andRadio_ = GroupRadio("AND", IDC_AND, joins, 0, this);
    orRadio_ = GroupRadio("OR", IDC_OR, joins, 1, this);
    volume_ = check("Use Volume Screening", IDC_VOLUME);
    volumeDays_ = Number(IDC_VOLUME_DAYS, 'I', 1, 1500, this);
    volumeOp_ = OpCombo(IDC_VOLUME_OP, {">=", ">", "<=", "<", "="}, this);
    volumeLimit_ = Number(IDC_VOLUME_LIMIT, 'I', 0, 999999999, this);
    daily_ = check("Use Daily Data", IDC_DAILY);
    auto* layout = new QGridLayout(this);
    layout->addWidget(price_, 0, 0);
    layout->addWidget(new QLabel("Period Average Price", this), 0, 1);
    layout->addWidget(priceDays_, 0, 2);
    layout->addWidget(single_, 1, 0);
    layout->addWidget(priceOp_, 1, 1);
    layout->addWidget(limit_, 1, 2);
    layout->addWidget(range_, 2, 0);
    layout->addWidget(lowOp_, 2, 1);
    layout->addWidget(low_, 2, 2);
    layout->addWidget(highOp_, 2, 3);
    layout->addWidget(high_, 2, 4);
    layout->addWidget(andRadio_, 3, 0);
    layout->addWidget(orRadio_, 3, 1);
    layout->addWidget(volume_, 4, 0);
    layout->addWidget(new QLabel("Period Average Volume", this), 4, 1);
    layout->addWidget(volumeDays_, 4, 2);
    layout->addWidget(volumeOp_, 5, 1);
    layout->addWidget(volumeLimit_, 5, 2);
    layout->addWidget(daily_, 6, 0);
    // The AND, OR and daily buttons are left out because no widget's enabled state depends on
    // them.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{price_, single_, range_, volume_})
        connect(b, &QAbstractButton::clicked, this, [this] { Refresh(); });
}

void CImpCDp4::OnInitDialog() {
    for (QComboBox* c : {priceOp_, lowOp_, highOp_, volumeOp_}) c->setCurrentIndex(0);
}

void CImpCDp4::OnSetActive() {
    sheet_->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const CDImportStruct& o = *sheet_->options;
    *priceDays_ = o.priceDays;
    *limit_ = o.priceLimit;
    *low_ = o.rangeLow;
    *high_ = o.rangeHigh;
    *volumeDays_ = o.volumeDays;
    *volumeLimit_ = o.volumeLimit;
    SelectText(priceOp_, o.priceOp);
    SelectText(lowOp_, o.rangeLowOp);
    SelectText(highOp_, o.rangeHighOp);
    SelectText(volumeOp_, o.volumeOp);
    // One check box covers both price flags; the radio button tells which applies, with the single
    // limit as the default. All of them must be set before Refresh reads them.
    price_->setChecked(o.priceLimitOn || o.priceRangeOn);
    (o.priceRangeOn ? range_ : single_)->setChecked(true);
    (o.priceOrVolume ? orRadio_ : andRadio_)->setChecked(true);
    volume_->setChecked(o.volumeOn != 0);
    daily_->setChecked(o.daily != 0);
    Refresh();
}

void CImpCDp4::Refresh() {
    const bool price = price_->isChecked(), volume = volume_->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{priceDays_, single_, range_}) w->setEnabled(price);
    for (QWidget* w : std::initializer_list<QWidget*>{priceOp_, limit_}) w->setEnabled(price && single_->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{lowOp_, low_, highOp_, high_})
        w->setEnabled(price && range_->isChecked());
    // Joining the two screens has a meaning only when both are on, while daily data matters as
    // soon as either is.
    andRadio_->setEnabled(price && volume);
    orRadio_->setEnabled(price && volume);
    daily_->setEnabled(price || volume);
    for (QWidget* w : std::initializer_list<QWidget*>{volumeDays_, volumeOp_, volumeLimit_}) w->setEnabled(volume);
}

bool CImpCDp4::Fail(QWidget* focus, const char* text) {
    RefuseEntry(focus, text);
    return false;
}

// Stores the page as it goes, so a refusal halfway leaves the earlier fields already written; the
// next attempt writes them again. At most one of the two price flags is set, and OnSetActive
// relies on them to pick the radio button.
bool CImpCDp4::OnWizardNext() {
    CDImportStruct& o = *sheet_->options;
    o.volumeDays = static_cast<int>(*volumeDays_);
    o.priceDays = static_cast<int>(*priceDays_);
    o.daily = daily_->isChecked() ? 1 : 0;
    if (price_->isChecked() && single_->isChecked()) {
        o.priceLimitOn = 1;
        o.priceRangeOn = 0;
        ll::CopyText(o.priceOp, priceOp_->currentText().toLatin1().constData());
        const float limit = *limit_;
        // A limit of 0 is accepted with ">=", ">" or "=". With "<" or "<=" the field is set to
        // 0.001 and the page is refused.
        if (limit <= 0 && BelowZeroOp(priceOp_->currentText())) {
            *limit_ = 0.001f;
            return Fail(limit_, "Price can't be less than zero!");
        }
        o.priceLimit = limit;
    } else if (price_->isChecked()) {
        o.priceLimitOn = 0;
        o.priceRangeOn = 1;
        ll::CopyText(o.rangeLowOp, lowOp_->currentText().toLatin1().constData());
        ll::CopyText(o.rangeHighOp, highOp_->currentText().toLatin1().constData());
        const float low = *low_, high = *high_;
        // Comes before the order check, so a range of 5 to 0 with "<=" gets this message; the high
        // field then becomes 5.
        if (high <= 0 && BelowZeroOp(highOp_->currentText())) {
            *high_ = low;
            return Fail(high_, "Price can't be less than zero!");
        }
        // For 20 to 10 the low field becomes 10 and the focus goes to the high one. Pressing Next
        // again unchanged finds equal prices and reaches the next check.
        if (low > high) {
            *low_ = high;
            return Fail(high_, "Low Range Price is greater than High Range Price!");
        }
        // Turns a range of 10 to 10 into the single check "= 10", but still returns false so that
        // the user sees the change before going on.
        if (low == high) {
            *limit_ = low;
            SelectText(priceOp_, "=");
            single_->setChecked(true);
            // setChecked emits no clicked signal, so the newly chosen row has to be enabled by
            // hand before it gets the focus.
            Refresh();
            return Fail(limit_, "Prices are equal!\nUse the non-range price check!");
        }
        o.rangeLow = low;
        o.rangeHigh = high;
    } else {
        // Only the flags are cleared; the stored limits and operators remain and are shown on the
        // next visit.
        o.priceLimitOn = o.priceRangeOn = 0;
    }
    o.priceOrVolume = orRadio_->isChecked() ? 1 : 0;
    if (volume_->isChecked()) {
        ll::CopyText(o.volumeOp, volumeOp_->currentText().toLatin1().constData());
        const int limit = static_cast<int>(*volumeLimit_);
        // Same rule as for prices, but the entry is left as typed. volumeOn is set only after this
        // check has passed.
        if (limit <= 0 && BelowZeroOp(volumeOp_->currentText()))
            return Fail(volumeLimit_, "Volume can't be less than zero!");
        o.volumeOn = 1;
        o.volumeLimit = limit;
    } else {
        o.volumeOn = 0;
    }
    return true;
}
