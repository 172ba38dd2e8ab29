// Choose Tickers (template 509): the screened tickers of a scratch table, of
// which the user keeps a selection; on OK the table holds exactly the
// selected tickers.
#pragma once

#include <QDialog>

class MasterList;
class QLabel;
class QListWidget;
class QPushButton;

class CChooseTickersDlg : public QDialog {
public:
    // mode 0 import, 1 delete (which asks before it accepts).
    CChooseTickersDlg(int mode, MasterList* table, QWidget* parent);
    int DoModal();  // 1 OK, 2 Cancel
    void OnInitDialog();
    void OnSelectAll();
    void OnDeselectAll();
    void accept() override;

private:
    void SelectEvery(bool on);

    int mode_;
    MasterList* table_;
    QListWidget* list_;
    QLabel* count_;
    QPushButton *ok_, *selectAll_, *deselectAll_;
};
