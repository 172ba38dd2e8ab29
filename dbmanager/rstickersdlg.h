// CSetRSTickersDlg (template 146, "Set RS Tickers"): the lists whose members
// get the group or sector they are listed under as RS ticker, and the task's
// kind (0 overwrite, 1 keep existing, 2 clear all first, 3 only clear).
#pragma once

#include <QDialog>

class QButtonGroup;
class QListWidget;
struct TicTaskStruct;

class CSetRSTickersDlg : public QDialog {
public:
    CSetRSTickersDlg(TicTaskStruct* task, QWidget* parent);
    int DoModal();  // OnInitDialog, then the dialog: 1 OK, 2 Cancel
    // Fills the list box with the lists and selects the one in the record.
    void OnInitDialog();
    void accept() override;
    int Kind() const { return kind_; }

private:
    TicTaskStruct* task_;
    QListWidget* lists_;
    QButtonGroup* kinds_;
    int kind_ = 0;
};
