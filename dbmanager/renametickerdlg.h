// CRenameTickerDlg (template 116, "Rename Ticker"): the new symbol, with the
// description, alias and market code it may change at the same time; then
// RenameTicker carries the new name into every place that names the old
// one: the user lists, the data file (a market's ".MKT"), the markets
// indexed on it, its note files, the portfolios and the market-ticker list.
#pragma once

#include "ui/dialog.h"

#include <string>

class QLineEdit;

class CRenameTickerDlg : public CDialog {
public:
    enum : int {
        IDC_NEW_MARKET = 1059,
        IDC_NEW_ALIAS = 1060,
        IDC_NEW_DESCRIPTION = 1061,
        IDC_NEW_SYMBOL = 1062,
        IDC_OLD_SYMBOL = 1063,
        IDC_OLD_DESCRIPTION = 1064,
        IDC_OLD_ALIAS = 1065,
        IDC_OLD_MARKET = 1066,
        IDC_NEW_MARKET_LABEL = 1265,
        IDC_OLD_MARKET_LABEL = 1266,
        IDC_NEW_ALIAS_LABEL = 1267,
        IDC_OLD_ALIAS_LABEL = 1268,
    };

    CRenameTickerDlg(const char* oldSymbol, QWidget* parent);
    // DoModal: 1 OK, 2 Cancel (also when the old symbol does not open or is
    // read only, after the message, without showing the dialog).

    // False when the dialog is not to be shown.
    bool OnInitDialog() override;
    // Checks the new symbol; takes the new values when it passes.
    bool Validate() override;
    // The rename, after OK; non-zero on success.
    int RenameTicker();

    const std::string& NewSymbol() const { return m_strNewSymbol; }

private:
    int RenameData();
    int RenameTickerData();
    int RenameMarketData();
    QLineEdit* Edit(int id) const;

    std::string m_strOldSymbol;
    std::string m_strNewSymbol;
    int m_bMarket = 0;
    std::string m_strDescription;
    std::string m_strAlias;
    std::string m_strMarketCode;
};

// Points every local market whose index ticker is `from` at `to`.
void RepointMarkets(const char* from, const char* to);
