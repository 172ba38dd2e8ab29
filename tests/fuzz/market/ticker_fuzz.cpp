// Feeds arbitrary bytes to a ticker as its data file (".dta", or ".idd" with
// LL_FUZZ_GROUPS): opened read-only and every day's record read, which must
// leave the file byte for byte as it was; then opened read/write, read, the
// last day's record changed and closed, and read back. The class comes from
// the input's size, so every record layout of the file kind is reached.
#include "market/classtype.h"
#include "market/ticker.h"
#include "tests/fuzz/support/fuzzhome.h"
#include "tests/fuzz/support/readdays.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

#ifdef LL_FUZZ_GROUPS
constexpr ClassType kClasses[] = {ctGroup, ctSector, ctMFundGroup, ctPortFGroup};
#else
constexpr ClassType kClasses[] = {ctStock, ctMutualFund, ctFutures, ctIndex};
#endif
constexpr char kSymbol[] = "FUZZ";

void ReadAll(Ticker& ticker) {
    lltest::ReadDays(ticker.GetPriceArray(), ticker.GetFirstData(), ticker.GetLastData(), &tagPriceData::close);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const ClassType type = kClasses[size % 4];
    const std::string path = FullPath(type, kSymbol, nullptr);
    lltest::WriteFuzzFile(path, data, size);
    {
        Ticker ticker(kSymbol, TICKER_READ, type, nullptr, 0);
        if (!ticker.isBad()) ReadAll(ticker);
    }
    if (lltest::ReadFuzzFile(path) != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
    {
        Ticker ticker(kSymbol, TICKER_READWRITE, type, nullptr, 0);
        if (!ticker.isBad() && ticker.GetLastData() >= ticker.GetFirstData()) {
            ReadAll(ticker);
            tagPriceData& last = ticker.GetPriceArray()[ticker.GetLastData()];
            last.close += 1;
            last.volume += 1;
        }
    }
    Ticker reread(kSymbol, TICKER_READ, type, nullptr, 0);
    if (!reread.isBad()) ReadAll(reread);
    return 0;
}
