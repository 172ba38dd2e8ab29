// The master-list view's breadth commands: computing the markets a breadth
// dialog asked for, and editing a market.
#include "dbmanager/breadthrequest.h"
#include "dbmanager/launch.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/modifymarketdlg.h"
#include "dbmanager/msgbox.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "platform/suiteio/message.h"
#include "series/ormbak/compmarket.h"

#include <memory>
#include <string>

// Runs breadth calculations for the master-list pane and opens the market editor on its current
// ticker. Both methods copy the ticker's text first and close the table before the real work
// starts. EditCurrentTicker passes a request to the dialog, and a result of 1165 sends that
// request to ComputeBreadth. The pane is then reloaded and the caret put back on the remembered
// ticker.
void CMasterList::ComputeBreadth(const BreadthRequest& request) {
    const char* current = GetCurrentTicker();
    const std::string ticker = current ? current : "";
    CloseTable();
    int errors = 0, cancelled = 0;
    {
        CompMarket run(host_.FrameWindow(), request.mode, request.firstDate, request.lastDate);
        if (request.allMarkets)
            run.ComputeAllMarkets();
        else
            run.ComputeAListOfMarkets(request.markets.c_str());
        // The counters are copied out because the run ends with this block, before the table is
        // reloaded.
        errors = run.errors;
        cancelled = run.cancelled;
    }
    Reload(m_nSort, 1, 1);
    if (!ticker.empty()) Locate(ticker.c_str(), 1, 0);
    viewport()->update();
    DorvanBeep();
    if (!cancelled && errors >= 1) Launch("tambur32.exe", "");
}

int CMasterList::EditCurrentTicker(const char*) {
    const char* current = GetCurrentTicker();
    if (!current) return 0;
    const std::string symbol = current;
    ClassType type = ctUndefined;
    {
        QuietErrors quiet;
        std::unique_ptr<Ticker> t(GetTicker(symbol.c_str(), TICKER_READ, ctUndefined));
        if (t && !t->isBad()) type = t->isA();
    }
    CloseTable();
    // Other classes, and tickers that could not be opened, end here without a dialog.
    if (type != ctMarket) return 0;
    BreadthRequest request;
    CModifyMarketDlg dialog(symbol.c_str(), &request, nullptr);
    const int result = dialog.DoModal();
    if (result == 1165) ComputeBreadth(request);
    if ((result == 1 || result == 1165) && dialog.Changed()) {
        Reload(m_nSort, 1, 1);
        Locate(symbol.c_str(), 1, 0);
        viewport()->update();
        PostTOVMessage(TickerChanged, symbol.c_str());
    }
    return 0;
}
