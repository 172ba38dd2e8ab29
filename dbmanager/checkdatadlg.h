// CCheckDataDlg (template 142, "Check Ticker Data"): which tickers the data
// check examines, over which days, and which tests and repairs it runs;
// it fills the command's TicTaskStruct and a CheckStruct. In its
// single-ticker form (the price editor's) it opens on "Tickers:".
#pragma once

#include "ui/dialog.h"

class CTOVDateEdit;
class CTOVNumEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
struct CheckStruct;
struct TicTaskStruct;

class CCheckDataDlg : public CDialog {
public:
    enum : int {
        IDC_LAST_DATE = 1161,
        IDC_ALL_TICKERS = 1270,
        IDC_LIST_TICKERS = 1271,
        IDC_TICKERS = 1272,
        IDC_SYMBOLS = 1273,
        IDC_LIST = 1274,
        IDC_ALL_DATES = 1275,
        IDC_DATE_RANGE = 1276,
        IDC_FIRST_DATE = 1277,
        IDC_STOCKS = 1278,
        IDC_INDEXES = 1279,
        IDC_WARRANTS = 1280,
        IDC_MUTUAL_FUNDS = 1281,
        IDC_FUTURES = 1282,
        IDC_FIX_OPEN = 1283,
        IDC_CHECK_ZERO_VOLUME = 1284,
        IDC_CHECK_START_DATES = 1285,
        IDC_CHECK_OHLC = 1286,
        IDC_CHECK_VARIANCE = 1288,
        IDC_PERCENT = 1289,
        IDC_CHECK_NO_PRICES = 1290,
        IDC_FIX_START_DATE = 1291,
        IDC_OPERATOR = 1472,
        IDC_PRICE = 1473,
        IDC_FIX_NEGATIVE = 1474,
        IDC_FIX_ZERO_PRICES = 1475,
        IDC_GROUPS = 1502,
        IDC_FIX_END_DATE = 1540,
    };

    CCheckDataDlg(CheckStruct* check, TicTaskStruct* task, int singleTicker, QWidget* parent);
    // DoModal: 1 OK (both records filled), 2 Cancel.
    bool OnInitDialog() override;
    bool Validate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
