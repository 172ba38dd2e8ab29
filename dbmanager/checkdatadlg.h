// CCheckDataDlg (template 142, "Check Ticker Data"): which tickers the data
// check examines, over which days, and which tests and repairs it runs;
// it fills the command's TicTaskStruct and a CheckStruct. In its
// single-ticker form (the price editor's) it opens on "Tickers:".
#pragma once

#include <QDialog>

class CTOVDateEdit;
class CTOVNumEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
struct CheckStruct;
struct TicTaskStruct;

class CCheckDataDlg : public QDialog {
public:
    CCheckDataDlg(CheckStruct* check, TicTaskStruct* task, int singleTicker, QWidget* parent);
    int DoModal();  // OnInitDialog, then the dialog: 1 OK (both records filled), 2 Cancel
    void OnInitDialog();
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Validate();
    QCheckBox* Box(int id) const;
    void EnableVariance();

    CheckStruct* check_;
    TicTaskStruct* task_;
    int single_;
    QButtonGroup* sources_;
    QButtonGroup* ranges_;
    QComboBox* lists_;
    QLineEdit* symbols_;
    CTOVDateEdit* first_;
    CTOVDateEdit* last_;
    CTOVNumEdit* percent_;
    CTOVNumEdit* price_;
    QComboBox* op_;
};
