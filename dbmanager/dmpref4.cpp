/*
 * Offers one check box, unchecked at first, and reports it as 0 or 1; nothing is stored here, so
 * the sheet must ask after OK.
 */
#include "dbmanager/dmpref4.h"

#include "ui/dialog.h"

#include <QCheckBox>
#include <QVBoxLayout>

CDMPref4::CDMPref4(QWidget* parent) : CPropertyPage("Miscellaneous", parent) {
    setObjectName("CDMPref4");
    box_ = new QCheckBox("Show all information hidden with \"Don't show this again\".", this);
    box_->setObjectName(ll::ControlName(IDC_SHOW_HIDDEN));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_);
    layout->addStretch();
}

int CDMPref4::ShowHidden() const { return box_->isChecked() ? 1 : 0; }
