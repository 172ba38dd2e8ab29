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
