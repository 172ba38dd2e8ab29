// The reminder that a new market's breadth must be computed.
#include "dbmanager/breadthreminderdlg.h"

#include "market/paths.h"
#include "platform/profile/profile.h"
#include "ui/dialogkit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Shows the reminder and offers computing now or later, with a check box whose effect is stored at
// each click and so survives either button. The buttons end the dialog through accept and reject,
// and the caller acts on the DoModal result. The computation itself is not started here.
CBreadthReminderDlg::CBreadthReminderDlg(QWidget* parent) : CDialog(parent) {
    setObjectName("CBreadthReminderDlg");
    setWindowTitle("Market Breadth Must Be Computed");
    auto* layout = new QVBoxLayout(this);
    for (const char* line :
         {"You have created a Market which uses breadth", "computed from your stocks in your data base.",
          "The INITIAL computation of this breadth may take an extended period of time",
          "and is best performed during the evening hours after a telephone update.",
          "You may compute this market breadth at a later time:",
          "1.) when you do a telephone update for your data base.", "or",
          "2) running the Market Breadth Builder function under", "Utilities menu in the Ledgerline program."})
        layout->addWidget(new QLabel(line, this));
    auto* silence = new QCheckBox("No longer show this screen", this);
    silence->setObjectName(ll::ControlName(IDC_HIDE_REMINDER));
    layout->addWidget(silence);
    // Each click writes both hints: 0 while the box is on, 1 once it is off again.
    connect(silence, &QCheckBox::clicked, this, [](bool on) {
        const char* value = on ? "0" : "1";
        // Both keys get the same value. HintAddTickPrompt is also the key CCDImport::SearchOnCD
        // reads before it asks about a missing symbol, so ticking this box silences that question
        // as well.
        WritePrivateProfileString("Dorvan", "HintCompBreadth", value, GetProfileName());
        WritePrivateProfileString("Dorvan", "HintAddTickPrompt", value, GetProfileName());
    });
    auto* buttons = new QHBoxLayout;
    auto* later = new QPushButton("Compute It &Later", this);
    later->setObjectName("2");
    // The default button, so Enter postpones the long computation instead of starting it.
    later->setDefault(true);
    auto* now = new QPushButton("Compute It &Now", this);
    now->setObjectName("1");
    auto* help = new QPushButton("&Help", this);
    help->setObjectName("57670");
    // Help stays visible but disabled, and no handler is connected to it.
    help->setEnabled(false);
    connect(later, &QPushButton::clicked, this, &CDialog::reject);
    connect(now, &QPushButton::clicked, this, &CDialog::accept);
    buttons->addWidget(later);
    buttons->addWidget(now);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    resize(DialogUnits(282, 157));
}
