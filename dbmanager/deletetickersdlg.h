// CDeleteTickersDlg (template 119, "Delete Ticker(s)"): confirms a ';'-list
// of symbols to delete and chooses whether they leave the master list (with
// their data files) and every user list. With it the two operations of the
// delete: the markets indexed on a deleted symbol, and its note files.
#pragma once

#include "ui/dialog.h"

#include <string>

class QCheckBox;
class QLineEdit;

class CDeleteTickersDlg : public CDialog {
public:
    enum : int {
        IDC_MASTER = 1089,
        IDC_ALL_LISTS = 1090,
        IDC_SYMBOLS = 1092,
        IDC_ADVANCED = 1539,
    };

    // The caller's text holds the symbols and receives the confirmed list on OK.
    CDeleteTickersDlg(std::string* text, QWidget* parent);
    // DoModal: 1 OK, 2 Cancel, 32843 "&Advanced".
    bool OnInitDialog() override;
    // Confirms the symbols; takes them when every one was found.
    bool Validate() override;

    int m_bAllLists = 0;  // IDC_ALL_LISTS "Delete From All Lists"
    int m_bMaster = 1;    // IDC_MASTER "Delete From Master Ticker List"

private:
    // Keeps the symbols that open or have a master record; reports each of
    // the others. True when none was missing.
    bool ConfirmSymbols();

    std::string* caller_;
    std::string symbols_;
    QLineEdit* edit_;
    QCheckBox* allLists_;
    QCheckBox* master_;
};

// Asks, for every market whose index ticker is an item of the list, whether
// that market goes too (Yes puts it before the item). A market whose file
// cannot be opened leaves the list, and when it was an item its master
// record is deleted here: then 1.
int AddAssociatedMarkets(std::string& text);

// Deletes a symbol's data file and master record; when the data file is
// missing, the record alone (DelTicker refuses a missing file). False when
// nothing went: the symbol is unknown, or another program holds its file.
bool DeleteTickerData(const char* symbol);
