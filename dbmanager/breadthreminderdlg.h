// CBreadthReminderDlg (template 143, "Market Breadth Must Be Computed"): the
// reminder after a new market with computed breadth; its check box silences
// it (and the import wizard's add-ticker prompt) for later.
#pragma once

#include "ui/dialog.h"

class CBreadthReminderDlg : public CDialog {
public:
    enum : int { IDC_HIDE_REMINDER = 1492 };

    // DoModal: 1 "Compute It &Now", 2 "Compute It &Later".
    explicit CBreadthReminderDlg(QWidget* parent);
};
