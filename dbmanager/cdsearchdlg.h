// Search for Symbol (template 512): a symbol the master list does not hold,
// offered for a search on the data CD. Yes and No both store whether the
// question is asked again ([Dorvan] HintAddTickPrompt).
#pragma once

#include "ui/dialog.h"

class QCheckBox;

class CCDSearchDlg : public CDialog {
public:
    enum : int {
        IDC_SYMBOL = 1022,
        IDC_NO_LONGER_SHOW = 1040,
    };

    CCDSearchDlg(const char* symbol, QWidget* parent);
    // DoModal: 1 Yes, 2 No.

    // Every ending stores the check box.
    void done(int result) override;

private:
    QCheckBox* silence_;
};
