// Feeds arbitrary bytes to the portfolio core as an account's ".pft": the
// header is checked, the records read whole (a fragment ignored), each open
// position brought up to date on the demo database's tickers when it names
// one, and the totals computed. A readable book saves, and reads back with
// as many rows as it had.
#include "market/calendar.h"
#include "portfolio/core/bookfile.h"
#include "portfolio/core/pftfile.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lltest::OpenFuzzDatabase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = PortfolioPath("FUZZ");
    lltest::WriteFuzzFile(path, data, size);
    TransBook book;
    AcctRecord account{};
    if (ReadPortfolio(path.c_str(), account, book, kNoDate, 1, 1, 5, nullptr) != kPortfolioReadable || book.IsPartial())
        return 0;
    if (WritePortfolio(path.c_str(), account, book) != 1) std::abort();
    TransBook again;
    if (ReadPortfolio(path.c_str(), account, again, kNoDate, 1, 1, 5, nullptr) != kPortfolioReadable ||
        again.rows.count != book.rows.count)
        std::abort();
    return 0;
}
