/*
 * Edits the size and bold flag of the lists' font on working copies and shows each choice in a
 * sample line. A click on a radio or the check box rebuilds the preview from size_ and the box.
 * The frame's two values change in Validate alone, through the pointers given to the constructor,
 * so both must outlive the page.
 */
#include "dbmanager/dmpref3.h"

#include "dbmanager/listfont.h"
#include "market/paths.h"
#include "platform/profile/profile.h"
#include "ui/dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

CDMPref3::CDMPref3(int* fontSize, int* fontBold, const QFont& currentFont, std::string faceName, QWidget* parent)
    : CPropertyPage("Font Size", parent), fontSize_(fontSize), fontBold_(fontBold), face_(std::move(faceName)) {
    setObjectName("CDMPref3");
    size_ = *fontSize_;
    // Without these settings the two sizes are 10 and 6.
    large_ = GetPrivateProfileInt("Fonts", "LargeFont", 10, GetProfileName());
    small_ = GetPrivateProfileInt("Fonts", "SmallFont", 6, GetProfileName());
    largeRadio_ = new QRadioButton("Large", this);
    largeRadio_->setObjectName(ll::ControlName(IDC_LARGE));
    smallRadio_ = new QRadioButton("Small", this);
    smallRadio_->setObjectName(ll::ControlName(IDC_SMALL));
    bold_ = new QCheckBox("Bold", this);
    bold_->setObjectName(ll::ControlName(IDC_BOLD));
    sample_ = new QLineEdit("AaBbCDdEe", this);
    sample_->setObjectName(ll::ControlName(IDC_SAMPLE));
    sample_->setReadOnly(true);
    sample_->setFont(currentFont);
    (size_ == large_ ? largeRadio_ : smallRadio_)->setChecked(true);
    bold_->setChecked(*fontBold_ != 0);
    auto* layout = new QGridLayout(this);
    layout->addWidget(largeRadio_, 0, 0);
    layout->addWidget(smallRadio_, 1, 0);
    layout->addWidget(bold_, 2, 0);
    layout->addWidget(sample_, 0, 1, 3, 1);
    // setChecked does not emit clicked, so showing a state from code builds no preview, and an
    // untouched page leaves preview_ null.
    QObject::connect(largeRadio_, &QRadioButton::clicked, this, [this] {
        size_ = large_;
        RebuildPreview();
    });
    QObject::connect(smallRadio_, &QRadioButton::clicked, this, [this] {
        size_ = small_;
        RebuildPreview();
    });
    QObject::connect(bold_, &QCheckBox::clicked, this, [this] { RebuildPreview(); });
}

void CDMPref3::RebuildPreview() {
    // The assignment destroys the previous preview; the sample keeps a QFont copy of its own.
    preview_ = MakeListFont(face_.c_str(), size_, bold_->isChecked());
    sample_->setFont(*preview_);
}

bool CDMPref3::Validate() {
    *fontSize_ = size_;
    *fontBold_ = bold_->isChecked() ? 1 : 0;
    return true;
}
