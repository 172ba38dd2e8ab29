// The split and distribution dialogs: controls by id and the checks of OK.
#include "dbmanager/splitdlgs.h"

#include "dbmanager/msgbox.h"
#include "market/calendar.h"
#include "ui/dateedit.h"
#include "ui/dialogkit.h"
#include "ui/numedit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr char kRecomputeText[] = "Recompute Appropriate Groups/Sectors.";

// The stop sound, the message with the stop icon and the focus to the field.
void Refuse(QWidget* field, const char* text) {
    DorvanBeep(MB_ICONSTOP);
    DorvanMessageBox(text, MB_OK | MB_ICONSTOP);
    field->setFocus();
}

}  // namespace

// OK has its own id here, so the button column is built by hand instead of with DialogButtons.
// Help is shown but disabled.
CSplitTickerDlg::CSplitTickerDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("CSplitTickerDlg");
    setWindowTitle("Split Ticker");
    auto* symbol = new QLabel(this);
    symbol->setObjectName(ll::ControlName(IDC_SYMBOL));
    date_ = new CTOVDateEdit(this);
    date_->SubclassEdit(IDC_DATE, this);
    factor_ = new CTOVNumEdit(this);
    factor_->SubclassEdit(IDC_FACTOR, this);
    amount_ = new CTOVNumEdit(this);
    amount_->SubclassEdit(IDC_AMOUNT, this);
    type_ = new QButtonGroup(this);
    recompute_ = new QCheckBox(kRecomputeText, this);
    recompute_->setObjectName(ll::ControlName(IDC_RECOMPUTE));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Ticker:", this), 0, 0);
    layout->addWidget(symbol, 0, 1);
    layout->addWidget(new QLabel("Date:", this), 1, 0);
    layout->addWidget(date_, 1, 1);
    layout->addWidget(GroupRadio("Split ", IDC_SPLIT, type_, 0, this), 2, 0);
    layout->addWidget(factor_, 2, 1);
    layout->addWidget(GroupRadio("Distribution", IDC_DISTRIBUTION, type_, 1, this), 3, 0);
    layout->addWidget(amount_, 3, 1);
    layout->addWidget(recompute_, 4, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    QPushButton* ok = IdButton("OK", IDC_OK, this);
    QPushButton* cancel = IdButton("Cancel", 2, this);
    QPushButton* help = IdButton("Help", 57670, this);
    help->setEnabled(false);
    for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons, 0, 2, 5, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // idClicked fires on a user's click and not on setChecked, which is why OnInitDialog has to
    // call EnableFields itself after it sets the type.
    connect(type_, &QButtonGroup::idClicked, this, [this] { EnableFields(); });
    resize(DialogUnits(220, 100));
}

bool CSplitTickerDlg::OnInitDialog() {
    // m_nType must be 0 or 1 before the dialog runs, since button() returns null for an id the
    // group does not have.
    type_->button(m_nType)->setChecked(true);
    recompute_->setChecked(m_bRecompute != 0);
    findChild<QLabel*>(ll::ControlName(IDC_SYMBOL))->setText(QString::fromLatin1(m_strSymbol.c_str()));
    date_->SetBDate(m_nDate);
    factor_->m_cStoreType = '4';
    // Zero lies within both ranges, but Validate refuses it for either type. The amount may be
    // negative, the factor may not.
    factor_->SetRange(0.0f, 100.0f);
    amount_->m_cStoreType = '4';
    amount_->SetRange(-500.0f, 500.0f);
    recompute_->setChecked(true);
    EnableFields();
    return true;
}

// Just one of the two value fields is open at a time, the one Validate will read for the checked
// type.
void CSplitTickerDlg::EnableFields() {
    const bool split = type_->checkedId() == 0;
    factor_->setEnabled(split);
    amount_->setEnabled(!split);
}

// A line edit passes Enter on to its dialog, where QDialog would press the default button.
// Returning here keeps a typed value from closing the dialog; Escape and the other keys still
// reach QDialog.
void CSplitTickerDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;  // no default action
    QDialog::keyPressEvent(event);
}

// The value is checked before the date, and a refused value does not end the method, so one OK can
// show two messages, with the focus left on the date. Type, recompute and the chosen value are
// stored even when the check fails. The value of the other type is not read and keeps what the
// caller had.
bool CSplitTickerDlg::Validate() {
    m_nType = type_->checkedId() == 1 ? 1 : 0;
    m_bRecompute = recompute_->isChecked() ? 1 : 0;
    short day = date_->GetBDate();
    bool valuesPass = true;
    if (m_nType == 1) {
        m_fAmount = static_cast<float>(*amount_);
        if (m_fAmount == 0.0f) {
            Refuse(amount_, "Error - Invalid Distribution !");
            valuesPass = false;
        }
    } else {
        // A factor of 2 passes; 0 and -1 are refused.
        m_fFactor = static_cast<float>(*factor_);
        if (m_fFactor <= 0.0f) {
            Refuse(factor_, "Error - Invalid Split Factor!");
            valuesPass = false;
        }
    }
    // A missing date is refused in either case, a future one only when the value passed. With
    // factor 0 and tomorrow's date the first OK complains about the factor alone; once that is
    // corrected, the next OK refuses the date. Today itself passes.
    const bool dateFails = day == kNoDate || (valuesPass && day > GetDosDate());
    if (dateFails) {
        // A refused date is replaced by today's in both the field and m_nDate, so pressing OK
        // again without retyping gets past the date check.
        day = GetDosDate();
        m_nDate = day;
        date_->SetBDate(day);
        Refuse(date_, "Invalid Date!");
    }
    if (!valuesPass || dateFails) return false;
    m_nDate = day;
    return true;
}

CFundDistributionDlg::CFundDistributionDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("CFundDistributionDlg");
    setWindowTitle("Process Mutual Fund Distribution(s)?");
    recompute_ = new QCheckBox(kRecomputeText, this);
    recompute_->setObjectName(ll::ControlName(IDC_RECOMPUTE));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(recompute_);
    layout->addLayout(DialogButtons(this));
    resize(DialogUnits(200, 60));
}

bool CFundDistributionDlg::OnInitDialog() {
    recompute_->setChecked(m_bRecompute != 0);
    return true;
}

// There is nothing to refuse here: the box's state is copied back as 1 or 0 and OK always passes.
bool CFundDistributionDlg::Validate() {
    m_bRecompute = recompute_->isChecked() ? 1 : 0;
    return true;
}
