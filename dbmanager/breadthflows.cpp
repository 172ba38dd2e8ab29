// The breadth commands of the frame: the Market Breadth Builder over the
// selected tickers, and a new market, each followed by the computation the
// dialog asks for.
#include "dbmanager/breadthbuilderdlg.h"
#include "dbmanager/breadthrequest.h"
#include "dbmanager/mainframe.h"
#include "dbmanager/masterlist.h"
#include "dbmanager/modifymarketdlg.h"

namespace {

constexpr int kSelectionLimit = 100;

}  // namespace

void CMainFrame::OnMarketBreadth() {
    BreadthRequest request;
    request.markets = m_wndMasterList->GetSelectedTickers(1, kSelectionLimit);
    CBreadthBuilderDlg dialog(&request, nullptr);
    if (dialog.DoModal() == 1) m_wndMasterList->ComputeBreadth(request);
}

int CMainFrame::NewMarket(const char* symbol) {
    BreadthRequest request;
    CModifyMarketDlg dialog(symbol, &request, nullptr);
    const int result = dialog.DoModal();
    if (result == 1165) m_wndMasterList->ComputeBreadth(request);
    return result;
}
