// The preferences' Font Size page (template 128): the lists' font at the
// large or small size of [Fonts], bold or not, with a sample. Leaving the
// page writes the size and bold flag into the frame; the last preview font
// is the frame's new list font when the sheet applies a change.
#pragma once

#include "ui/propertysheet.h"

#include <QFont>

#include <memory>
#include <string>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class CDMPref3 : public CPropertyPage {
public:
    enum : int { IDC_LARGE = 1531, IDC_SMALL = 1532, IDC_BOLD = 1524, IDC_SAMPLE = 1525 };

    // The frame's font size and bold flag (written when the page is left),
    // its current list font (the first sample) and its face name.
    CDMPref3(int* fontSize, int* fontBold, const QFont& currentFont, std::string faceName, QWidget* parent = nullptr);

    bool Validate() override;
    // The last preview font, given up to the caller; null when none was made.
    std::unique_ptr<QFont> TakePreviewFont() { return std::move(preview_); }

private:
    void RebuildPreview();

    int* fontSize_;
    int* fontBold_;
    std::string face_;
    int size_;
    int large_;
    int small_;
    std::unique_ptr<QFont> preview_;
    QRadioButton* largeRadio_;
    QRadioButton* smallRadio_;
    QCheckBox* bold_;
    QLineEdit* sample_;
};
