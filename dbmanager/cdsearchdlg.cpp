// The Search for Symbol question.
#include "dbmanager/cdsearchdlg.h"

#include "market/paths.h"
#include "platform/profile/profile.h"
#include "ui/dialogkit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

// Asks whether a missing symbol should be looked for on the CD. Both buttons end in done, which
// stores the check box before the dialog closes, so the answer and the hint are independent of
// each other.
CCDSearchDlg::CCDSearchDlg(const char* symbol, QWidget* parent) : CDialog(parent) {
    setObjectName("CCDSearchDlg");
    setWindowTitle("Search the Data CD");
    auto* layout = new QVBoxLayout(this);
    char text[40];
    // The label takes 39 characters, 8 of them "Symbol: ", so a symbol beyond 31 characters is
    // cut.
    std::snprintf(text, sizeof text, "Symbol: %s", symbol);
    auto* name = new QLabel(text, this);
    name->setObjectName(ll::ControlName(IDC_SYMBOL));
    layout->addWidget(name);
    layout->addWidget(new QLabel("This ticker was not found in your Master Ticker List.", this));
    layout->addWidget(new QLabel("Do you wish to search for it on the data CD?", this));
    silence_ = new QCheckBox("No longer show this screen", this);
    silence_->setObjectName(ll::ControlName(IDC_NO_LONGER_SHOW));
    layout->addWidget(silence_);
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton("&Yes", this);
    yes->setObjectName("1");
    yes->setDefault(true);
    auto* no = new QPushButton("&No", this);
    no->setObjectName("2");
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    resize(DialogUnits(200, 90));
}

void CCDSearchDlg::done(int result) {
    // An unticked box writes "1" instead of leaving the key alone. Overriding done catches accept
    // and reject in one place, so No with the box ticked also silences later questions.
    WritePrivateProfileString("Dorvan", "HintAddTickPrompt", silence_->isChecked() ? "0" : "1", GetProfileName());
    CDialog::done(result);
}
