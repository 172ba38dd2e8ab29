// The rename step over the portfolio files of the accounts in the list.
#include "portfolio/core/renamesymbol.h"

#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"
#include "portfolio/core/acclist.h"
#include "portfolio/core/internal/accountfile.h"
#include "portfolio/core/pftfile.h"

#include <string>

namespace {

// Walks the file once and rewrites a matching record where it stands. Only the ticker field
// changes; the other bytes go back as they were read.
void ReplaceInFile(const std::string& path, std::string_view oldSymbol, const char* newSymbol) {
    PortfolioFile file(path.c_str(), TOV_MODE_READWRITE);
    Transaction record;
    while (file.Next(record)) {
        // The comparison is exact, so "AB" leaves "ABC" alone. Symbol() gives at most 8
        // characters, so a longer old symbol matches nothing.
        if (record.Symbol() != oldSymbol) continue;
        ll::CopyText(record.symbol, newSymbol);
        uint8_t bytes[kTransactionSize];
        EncodeTransaction(record, bytes);
        if (TOV_WriteAt(file.Handle(), file.Offset(), bytes, sizeof bytes) != kTransactionSize) return;
    }
}

}  // namespace

void ReplaceSymbolInPortfolios(const char* oldSymbol, const char* newSymbol) {
    // An empty newSymbol passes this test and blanks the ticker of the matching records; an empty
    // oldSymbol stops here.
    if (!oldSymbol || !*oldSymbol || !newSymbol) return;
    int version;
    const int list = ll::OpenAccountList(AccountListPath().c_str(), TOV_MODE_READ, &version);
    if (list < 1) return;
    ll::EachAccount(list, [&](const AcctRecord& account, int32_t) {
        const std::string path = PortfolioPath(account.Name());
        if (!path.empty()) ReplaceInFile(path, oldSymbol, newSymbol);
        return true;
    });
    TOV_Close(list);
}
