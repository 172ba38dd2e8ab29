// The maintenance task dialogs of the source pattern: Change Status Codes
// (with the status to set), Clear User Codes, Change Start Dates (with the
// new first date, checked and confirmed) and Set RS Indices (with the index
// and the task's kind).
#pragma once

#include "dbmanager/tasksourcedlg.h"

#include <string>

class CTOVDateEdit;
class QButtonGroup;
class QComboBox;
class QRadioButton;

class CChangeStatusDlg : public CTaskSourceDlg {
public:
    enum : int {
        IDC_ALL_TICKERS = 1374,
        IDC_LIST_TICKERS = 1375,
        IDC_TICKERS = 1376,
        IDC_LIST = 1377,
        IDC_GROUPS = 1380,
        IDC_FUND_GROUPS = 1381,
        IDC_STOCKS = 1382,
        IDC_INDEXES = 1383,
        IDC_MUTUAL_FUNDS = 1384,
        IDC_WARRANTS = 1385,
        IDC_FUTURES = 1386,
        IDC_SYMBOLS = 1387,
        IDC_MARKETS = 1388,
    };

    CChangeStatusDlg(TicTaskStruct* task, QWidget* parent);
    int Active() const { return active_; }  // 1: "Change to Active" was on

private:
    bool ValidateMore() override;
    QRadioButton* toActive_;
    int active_ = 1;
};

class CClearUserCodesDlg : public CTaskSourceDlg {
public:
    enum : int {
        IDC_ALL_TICKERS = 1402,
        IDC_LIST_TICKERS = 1403,
        IDC_TICKERS = 1404,
        IDC_LIST = 1405,
        IDC_STOCKS = 1406,
        IDC_INDEXES = 1407,
        IDC_MUTUAL_FUNDS = 1408,
        IDC_WARRANTS = 1409,
        IDC_FUTURES = 1410,
        IDC_GROUPS = 1411,
        IDC_FUND_GROUPS = 1412,
        IDC_SYMBOLS = 1413,
    };

    CClearUserCodesDlg(TicTaskStruct* task, QWidget* parent);
};

class CChangeDatesDlg : public CTaskSourceDlg {
public:
    enum : int {
        IDC_ALL_TICKERS = 1389,
        IDC_LIST_TICKERS = 1390,
        IDC_TICKERS = 1391,
        IDC_LIST = 1392,
        IDC_SYMBOLS = 1393,
        IDC_STOCKS = 1394,
        IDC_INDEXES = 1395,
        IDC_MUTUAL_FUNDS = 1396,
        IDC_WARRANTS = 1397,
        IDC_FUTURES = 1398,
        IDC_GROUPS = 1399,
        IDC_FUND_GROUPS = 1400,
        IDC_START_DATE = 1401,
    };

    // remembered: the start-date text the command keeps ("" when none);
    // it becomes the text of the day OK accepts.
    CChangeDatesDlg(TicTaskStruct* task, std::string* remembered, QWidget* parent);
    short StartDate() const { return start_; }

private:
    bool ValidateMore() override;
    CTOVDateEdit* date_;
    std::string* remembered_;
    short start_ = 0;
};

class CSetRSIndicesDlg : public CTaskSourceDlg {
public:
    enum : int {
        IDC_ALL_TICKERS = 1414,
        IDC_LIST_TICKERS = 1415,
        IDC_TICKERS = 1416,
        IDC_SYMBOLS = 1417,
        IDC_STOCKS = 1418,
        IDC_INDEXES = 1419,
        IDC_MUTUAL_FUNDS = 1420,
        IDC_WARRANTS = 1421,
        IDC_FUTURES = 1422,
        IDC_GROUPS = 1423,
        IDC_FUND_GROUPS = 1424,
        IDC_LIST = 1425,
        IDC_INDEX = 1426,
        IDC_PORTFOLIO_GROUPS = 1427,
        IDC_FIRST_KIND = 1430,
    };

    // proposed: the index to select ("" for none).
    CSetRSIndicesDlg(TicTaskStruct* task, const std::string& proposed, QWidget* parent);
    // Also fills the index combo: every Index of the master list, with the
    // proposed one, else "SPX", else the first selected ("SPX" added when
    // there is none).
    bool OnInitDialog() override;
    int Kind() const { return kind_; }
    std::string Index() const;  // the combo's text, upper-cased

private:
    bool ValidateFirst() override;
    bool NoListAllowed() override { return kind_ == 3; }
    QComboBox* index_;
    QButtonGroup* kinds_;
    std::string proposed_;
    int kind_ = -1;
};
