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
    int source_ = 1111;  // 1111 download, 1112 list, 1113 sector, 1114 group
    WinApp* notepad_ = nullptr;

    QLabel* name_;           // 1147
    QLineEdit* description_; // 1023
    QLineEdit* price_;       // 1107
    QButtonGroup* sources_;  // ids 1111 .. 1114
    QComboBox* exchanges_;   // 1145
    QComboBox* lists_;       // 1115
    QComboBox* sectors_;     // 1116
    QComboBox* groups_;      // 1117
    CTOVDateEdit* first_;    // 1031
    CTOVDateEdit* last_;     // 1032
    QLabel* computed_;       // 1501
    QCheckBox* active_;      // 1027
    QPushButton* data_;      // 1043
};
