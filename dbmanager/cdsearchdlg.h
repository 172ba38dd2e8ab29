// Search for Symbol (template 512): a symbol the master list does not hold,
// offered for a search on the data CD. Yes and No both store whether the
// question is asked again ([Dorvan] HintAddTickPrompt).
#pragma once

#include <QDialog>

class QCheckBox;

class CCDSearchDlg : public QDialog {
public:
    CCDSearchDlg(const char* symbol, QWidget* parent);
    int DoModal();  // IDYES or IDNO
    void done(int result) override;

private:
    QCheckBox* silence_;
};
