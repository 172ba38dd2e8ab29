// CAboutDlg (template 5000): the product name, product version and copyright
// of a binary's version block. Texts the block lacks stay empty.
#pragma once

#include "ui/api.h"

#include "ui/dialog.h"

class QLabel;

class TOVUI_API CAboutDlg : public CDialog {
public:
    enum : int { IDC_PRODUCT = 1000, IDC_COPYRIGHT = 1001, IDC_VERSION = 1002, IDC_BLANK = 1003, IDC_ICON = 1004 };

    // Shows the block of the module holding moduleAddress (a function or
    // object of a library), or of the running program when it is null.
    explicit CAboutDlg(QWidget* parent = nullptr, const void* moduleAddress = nullptr);

    // Reads the block into the texts; DoModal runs it.
    bool OnInitDialog() override;

private:
    const void* module_;
    QLabel *product_, *version_, *copyright_, *blank_;
};
