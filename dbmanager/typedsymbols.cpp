// The typed symbols' cleaning and check.
#include "dbmanager/typedsymbols.h"

#include "market/masterlist.h"
#include "market/quieterrors.h"
#include "market/ticker.h"
#include "market/tokens.h"
#include "tasks/masteropen.h"

#include <memory>
#include <vector>

namespace {

constexpr int kSymbolsLength = 900;
constexpr int kSymbolMax = 8;

}  // namespace

std::string CleanSymbols(const QString& typed) {
    // The zeroed spare bytes keep the text terminated even when all 900 characters are used, since
    // the cleaning and the return both read it as a C string.
    std::vector<char> text(kSymbolsLength + 2, '\0');
    const QByteArray bytes = typed.left(kSymbolsLength).toLatin1();
    std::copy(bytes.begin(), bytes.end(), text.begin());
    _tovtokcheck(text.data(), kSymbolMax);
    return text.data();
}

std::string FirstRefusal(const std::string& symbols, int mode,
                         const std::function<std::string(const std::string&, Ticker*)>& refusal) {
    // Stepping past each ';' ends the loop after the last item, and empty items are skipped.
    // "AB;;CD" gives "AB" at 0, nothing at 3, "CD" at 4, then at is 7 and the loop stops.
    for (std::size_t at = 0; at <= symbols.size();) {
        std::size_t end = symbols.find(';', at);
        if (end == std::string::npos) end = symbols.size();
        const std::string symbol = symbols.substr(at, end - at);
        at = end + 1;
        if (symbol.empty()) continue;
        // Owned by this pass, so each ticker is closed before the next opens; refusal must not
        // keep or delete the pointer.
        std::unique_ptr<Ticker> ticker;
        {
            QuietErrors quiet;
            ticker.reset(GetTicker(symbol.c_str(), mode, ctUndefined));
        }
        const std::string answer = refusal(symbol, ticker.get());
        if (!answer.empty()) return answer;
    }
    return "";
}

std::vector<std::string> MasterSymbolsOfClass(ClassType type) {
    std::vector<std::string> symbols;
    const char* failure = nullptr;
    std::unique_ptr<MasterList> master;
    {
        QuietErrors quiet;
        master = OpenFirstMasterList(&failure);
    }
    if (!master) return symbols;
    int index = master->OpenIndex("ticker");
    // Without the "ticker" index the walk falls back on index 0.
    if (index < 0) index = 0;
    for (int at = master->DbFirst(index); at; at = master->DbNext(index)) {
        if (master->DbGetRecordNumber() < 0) continue;
        SymDesc record{};
        master->GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
        // Forces an end on the symbol, in case the raw record fills the whole field.
        record.ticker[sizeof record.ticker - 1] = '\0';
        if (record.classType == type) symbols.emplace_back(record.ticker);
    }
    return symbols;
}
