// Feeds arbitrary bytes to a market: the first 512 as its ".mkt" header, the
// rest as the breadth ".dat" its header names (when that is a file name),
// with the demo database's index tickers in the master list. Opened
// read-only and every breadth record read, both files must stay as they
// were; then opened read/write, read, the last day's breadth changed and
// closed.
#include "market/classtype.h"
#include "market/market.h"
#include "market/marketfile.h"
#include "market/names.h"
#include "tests/fuzz/support/fuzzhome.h"
#include "tests/fuzz/support/readdays.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr char kSymbol[] = "FZMKT";

void ReadAll(Market& market) {
    lltest::ReadDays(market.GetMarketArray(), market.GetMktFirstData(), market.GetMktLastData(),
                     &tagMarketData::advances);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string header = FullPath(ctMarket, kSymbol, nullptr);
    const std::size_t headerSize = std::min<std::size_t>(size, ll::kMarketBlockSize);
    lltest::WriteFuzzFile(header, data, headerSize);
    std::string breadth;
    if (headerSize == ll::kMarketBlockSize) {
        const ll::MarketHeader fields = ll::DecodeMarketHeader(data);
        const char* stem = fields.download ? fields.downloadedName : fields.computedName;
        if (IsSafeFileStem(stem)) {
            breadth = std::string(DefaultClassDirectory(ctMarket)) + stem + ".dat";
            lltest::WriteFuzzFile(breadth, data + headerSize, size - headerSize);
        }
    }
    const std::string headerBytes = lltest::ReadFuzzFile(header);
    const std::string breadthBytes = breadth.empty() ? "" : lltest::ReadFuzzFile(breadth);
    {
        Market market(kSymbol, TICKER_READ, ctMarket, nullptr, 0);
        if (!market.isBad()) ReadAll(market);
    }
    if (lltest::ReadFuzzFile(header) != headerBytes ||
        (!breadth.empty() && lltest::ReadFuzzFile(breadth) != breadthBytes))
        std::abort();
    {
        Market market(kSymbol, TICKER_READWRITE, ctMarket, nullptr, 0);
        if (!market.isBad() && market.GetMktLastData() >= market.GetMktFirstData()) {
            ReadAll(market);
            market.GetMarketArray()[market.GetMktLastData()].advances += 1;
        }
    }
    return 0;
}
