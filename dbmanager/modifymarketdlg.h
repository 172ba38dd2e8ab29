// CModifyMarketDlg (template 1541, "Modify Market"): makes a new market or
// edits an existing one. A new market chooses where its breadth comes from
// (downloaded for one of four exchanges, or computed from a list, the whole
// master list, a sector or a group); an existing one keeps its source and
// changes its description, price ticker and status. Every save fills the
// request with this market, from its last date of data.
#pragma once

#include "ui/dialog.h"

#include <string>

struct BreadthRequest;
struct WinApp;
class CTOVDateEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CModifyMarketDlg : public CDialog {
public:
    enum : int {
        IDC_DESCRIPTION = 1023,
        IDC_ACTIVE = 1027,
        IDC_FIRST_DATE = 1031,
        IDC_LAST_DATE = 1032,
        IDC_DATA = 1043,
        IDC_PRICE_TICKER = 1107,
        IDC_NOTES = 1110,
        IDC_DOWNLOAD = 1111,
        IDC_FROM_LIST = 1112,
        IDC_FROM_SECTOR = 1113,
        IDC_FROM_GROUP = 1114,
        IDC_LISTS = 1115,
        IDC_SECTORS = 1116,
        IDC_GROUPS = 1117,
        IDC_EXCHANGES = 1145,
        IDC_NAME = 1147,
        IDC_COMPUTED = 1501,
    };

    CModifyMarketDlg(const char* symbol, BreadthRequest* request, QWidget* parent);
    // Ends the editor "&Notes..." started.
    ~CModifyMarketDlg() override;

    // DoModal: 1 OK, 2 Cancel, 1165 compute this market's breadth now (the
    // request says how). 2 without the dialog when the master list cannot be read.
    // True once a save succeeded.
    bool Changed() const { return changed_; }

    // Fills the controls; false (the reason shown) when the dialog cannot be used.
    bool OnInitDialog() override;
    // The save of OK; a refusal beeps, shows why and keeps the dialog open.
    bool Save();
    // OK: the save, then 1, or 1165 when the reminder asks to compute now.
    void accept() override;

private:
    void FillFromMarket();
    void SetSource(int source, bool chosen);
    void ComboChosen(int source);
    QComboBox* ComboOf(int source) const;

    std::string symbol_;
    BreadthRequest* request_;
    bool new_ = false, readOnly_ = false, computeNeeded_ = false, breadthExists_ = false, changed_ = false;
    int source_ = IDC_DOWNLOAD;  // the source radio chosen
    WinApp* notepad_ = nullptr;

    QLabel* name_;
    QLineEdit* description_;
    QLineEdit* price_;
    QButtonGroup* sources_;
    QComboBox* exchanges_;
    QComboBox* lists_;
    QComboBox* sectors_;
    QComboBox* groups_;
    CTOVDateEdit* first_;
    CTOVDateEdit* last_;
    QLabel* computed_;
    QCheckBox* active_;
    QPushButton* data_;
};
