// The preferences' Data Paths page (template 126): the six directory lists
// of [PATHS] the database manager uses, each a radio button and its edit.
// The page is checked when it is left: missing directories may be created,
// a ticker directory without the master list may be accepted for a rebuild,
// and a new report directory receives the program's report files.
#pragma once

#include "ui/propertysheet.h"

#include <string>

class QButtonGroup;
class QLineEdit;

class CDMPref1 : public CPropertyPage {
public:
    enum : int {
        IDC_TICKER_RADIO = 1214,
        IDC_TICKER_PATH = 1215,
        IDC_MARKET_RADIO = 1216,
        IDC_MARKET_PATH = 1217,
        IDC_GROUP_RADIO = 1218,
        IDC_GROUP_PATH = 1219,
        IDC_REPORT_RADIO = 1220,
        IDC_REPORT_PATH = 1221,
        IDC_PROFIT_RADIO = 1222,
        IDC_PROFIT_PATH = 1223,
        IDC_NOTE_RADIO = 1224,
        IDC_NOTE_PATH = 1225,
        IDC_BROWSE = 1228,
    };
    // The kinds in the order of the page.
    enum Kind : int { Ticker, Market, Group, Report, Profit, Note, KindCount };

    explicit CDMPref1(QWidget* parent = nullptr);

    // Leaving the page (and OK while it is active): the checks, then the new
    // lists rebuilt from the edits whatever the outcome.
    bool Validate() override;
    // Writes each new list that is not empty into [PATHS]; a list that could
    // not be written is named in a stop box, and the others are still
    // written. 1 when every list was written.
    int SavePaths();

    int m_bPathsValid = 0;
    int m_bPathsChanged = 0;
    int m_bRebuildAgreed = 0;

    // The new list of a kind in its stored form (directories ending with '/',
    // joined with ';', "./" for an empty field); empty until the page was left.
    const std::string& NewList(Kind kind) const { return lists_[kind]; }

protected:
    // Entering an edit checks its kind's radio button.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnBrowse();
    bool CheckDirectories(Kind kind);
    bool CopyReportFiles(const std::string& directory);
    void BuildLists();
    QByteArray FieldText(Kind kind) const;

    QLineEdit* edits_[KindCount];
    QButtonGroup* radios_;
    std::string lists_[KindCount];
};
