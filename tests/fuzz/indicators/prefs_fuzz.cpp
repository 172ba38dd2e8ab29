// Fuzzes the two preference readers: with the input as a file, and with the
// input spliced into a valid file the library saved (its first two bytes
// give the offset, the third whether the file ends after the splice), so
// names, counts and values that match the registry get mutated too. A parse
// never reads past the bytes, a file of the current version parses back to
// the bytes it came from, and loading the files through the library's own
// objects applies them without harm.
#include "indicators/attach.h"
#include "indicators/internal/prefformat.h"
#include "indicators/internal/prefsets.h"
#include "indicators/library.h"
#include "indicators/prefs.h"
#include "market/attach.h"
#include "platform/base/le.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string home;
std::vector<uint8_t> validStocks, validChart;

std::vector<uint8_t> ReadBytes(const std::string& path) {
    const std::string bytes = lltest::ReadFuzzFile(path);
    return {bytes.begin(), bytes.end()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    lltest::WriteFuzzFile(path, bytes.data(), bytes.size());
}

std::vector<uint8_t> Spliced(const std::vector<uint8_t>& valid, const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes = valid;
    if (size < 3) return bytes;
    const size_t at = ll::LoadU16(data) % (valid.size() + 1);
    if (bytes.size() < at + size - 3) bytes.resize(at + size - 3);
    std::copy(data + 3, data + size, bytes.begin() + at);
    if (data[2] & 1) bytes.resize(at + size - 3);
    return bytes;
}

void CheckParses(const std::vector<uint8_t>& bytes) {
    const bool current = bytes.size() >= 6 && ll::LoadI16(bytes.data()) == 2 && ll::LoadI16(bytes.data() + 2) == 0;
    ll::TkrPrefFile constants;
    if (ll::ParseTkrPrefs(bytes.data(), bytes.size(), constants) && current) {
        const std::vector<uint8_t> again = ll::EncodeTkrPrefs(constants.records);
        if (again.size() > bytes.size() || !std::equal(again.begin(), again.end(), bytes.begin())) std::abort();
    }
    const ll::GlobalPrefFile sets = ll::ParseGlobalPrefs(bytes.data(), bytes.size());
    if (sets.complete && current) {
        const std::vector<uint8_t> again = ll::EncodeGlobalPrefs(sets.records);
        if (again.size() > bytes.size() || !std::equal(again.begin(), again.end(), bytes.begin())) std::abort();
    }
}

void Load(const std::vector<uint8_t>& stocks, const std::vector<uint8_t>& chart) {
    WriteBytes(home + "stocks.prf", stocks);
    WriteBytes(home + "global.prf", chart);
    AttachIndicatorLibrary();
    IndicatorLibrary library;
    ll::KindPrefs(ctStock).Load(&library);
    int seen = 0;
    for (int id = library.GetFirstIndID(0); id >= 0; id = library.GetNextIndID(0))
        if (id >= library.GetNumIndicators() || ++seen > library.GetNumIndicators()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    home = lltest::FuzzHome();
    AttachMarketLibrary();
    {
        IndicatorLibrary library;
        ll::KindPrefs(ctStock).Load(&library);
        ll::KindPrefs(ctStock).Save();
        SaveChartPrefs();
    }
    validStocks = ReadBytes(home + "stocks.prf");
    validChart = ReadBytes(home + "global.prf");
    if (validStocks.size() != 2568 || validChart.size() != 1592) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> raw(data, data + size);
    const std::vector<uint8_t> stocks = Spliced(validStocks, data, size), chart = Spliced(validChart, data, size);
    for (const std::vector<uint8_t>* bytes : {&raw, &stocks, &chart}) CheckParses(*bytes);
    Load(raw, raw);
    Load(stocks, chart);
    return 0;
}
