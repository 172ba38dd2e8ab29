// CBreadthBuilderDlg (template 123, "Market Breadth Builder"): which markets
// with computed breadth to compute, every one or those typed, and over which
// days; OK fills the request for the master-list view to run.
#pragma once

#include "ui/dialog.h"

struct BreadthRequest;
class CTOVDateEdit;
class QButtonGroup;
class QLineEdit;

class CBreadthBuilderDlg : public CDialog {
public:
    enum : int {
        IDC_MARKETS = 1147,
        IDC_ALL_DATES = 1153,
        IDC_FROM_LAST_DATE = 1154,
        IDC_DATE_RANGE = 1155,
        IDC_FIRST_DATE = 1157,
        IDC_LAST_DATE = 1158,
        IDC_ALL_MARKETS = 1485,
        IDC_SOME_MARKETS = 1486,
    };

    // The request's markets are the proposed list (the tickers selected).
    // DoModal: 1 OK (the request is filled), 2 Cancel.
    CBreadthBuilderDlg(BreadthRequest* request, QWidget* parent);

    // Keeps the proposed symbols that are markets with computed breadth and
    // sets the controls from them.
    bool OnInitDialog() override;
    // The checks of OK, in order; a refusal focuses the control at fault,
    // beeps and shows why. 1 taken, 0 refused, -1 refused and the dialog ends
    // as cancelled.
    int CheckEntry();

protected:
    bool Validate() override;

private:
    void SetRange(int range);

    BreadthRequest* request_;
    QButtonGroup* which_;   // 0 all markets, 1 those of 1147
    QButtonGroup* ranges_;  // 0 all dates, 1 from the last date of data, 2 a range
    QLineEdit* markets_;    // 1147
    CTOVDateEdit* first_;   // 1157
    CTOVDateEdit* last_;    // 1158
};
