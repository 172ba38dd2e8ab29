// Choose Tickers (template 509): the screened tickers of a scratch table, of
// which the user keeps a selection; on OK the table holds exactly the
// selected tickers.
#pragma once

#include "ui/dialog.h"

class MasterList;
class QLabel;
class QListWidget;
class QPushButton;

class CChooseTickersDlg : public CDialog {
public:
    enum : int {
        IDC_SELECT_ALL = 1027,
        IDC_DESELECT_ALL = 1028,
        IDC_TICKERS = 1029,
        IDC_COUNT = 1039,
    };

    // mode 0 import, 1 delete (which asks before it accepts).
    CChooseTickersDlg(int mode, MasterList* table, QWidget* parent);
    // DoModal: 1 OK, 2 Cancel.
    bool OnInitDialog() override;
    void OnSelectAll();
    void OnDeselectAll();

private:
    // OK: a selection, confirmed in mode 1; the table keeps only it.
    bool Validate() override;
    void SelectEvery(bool on);

    int mode_;
    MasterList* table_;
    QListWidget* list_;
    QLabel* count_;
    QPushButton *ok_, *selectAll_, *deselectAll_;
};
