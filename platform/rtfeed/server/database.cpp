// The database through the data model. Each call opens what it reads and
// closes it again, so the server never holds a file that another program of
// the suite may want to rewrite or delete.
#include "platform/rtfeed/server/database.h"

#include "market/calendar.h"
#include "market/classtype.h"
#include "market/masterlist.h"
#include "market/ticker.h"
#include "platform/base/fixedtext.h"

#include <memory>

namespace ll::feed {

bool DescribeListed(const std::string& symbol, SymbolInfo& info, std::string& market) {
    if (symbol.size() >= sizeof(SymDesc::ticker)) return false;
    MasterList list;
    if (list.status != 0) return false;
    SymDesc record{};
    CopyText(record.ticker, symbol);
    if (!list.FindTicker(&record)) return false;
    const ClassType type = static_cast<ClassType>(record.classType);
    info.classType = type;
    info.attributes = ClassAttributes(type);
    info.className = ClassToString(type);
    info.description = std::string(GetField(record.description, sizeof record.description));
    market = std::string(GetField(record.market, sizeof record.market));
    return true;
}

bool ReadHistory(const std::string& symbol, bool weekly, SymbolInfo& info, std::vector<tagPriceData>& records) {
    std::unique_ptr<Ticker> ticker(GetTicker(symbol.c_str(), TICKER_READ, ctUndefined));
    if (!ticker || ticker->isBad()) return false;
    if (weekly) ticker->SetWeeklyOnly(1);
    info.classType = ticker->isA();
    info.attributes = ticker->GetAttributes();
    info.className = ticker->GetClassNameA();
    info.description = ticker->GetDescription();
    const short first = ticker->GetFirstData();
    short last = ticker->GetLastData();
    if (weekly) last = static_cast<short>(last - bdaywk(last) + 4);  // the Friday of the last week
    VPriceArray& prices = ticker->GetPriceArray();
    records.clear();
    for (int day = first; day <= last; day += weekly ? 5 : 1) records.push_back(prices[static_cast<short>(day)]);
    return !ticker->isBad();
}

}  // namespace ll::feed
