// The demo's writes through Ticker, Market, UserList and MasterList. Each
// object is flushed and checked before it is deleted, since the close itself
// reports nothing.
#include "tools/mkdemo/dbwrite.h"

#include "market/market.h"
#include "market/masterlist.h"
#include "market/paths.h"
#include "market/ticker.h"
#include "market/userlist.h"

#include <cstring>
#include <memory>

namespace {

// Also deletes the Market objects below, which are held as Ticker pointers; that relies on
// Ticker's destructor being virtual.
struct TickerDeleter {
    void operator()(Ticker* t) const { delete t; }
};
using TickerPtr = std::unique_ptr<Ticker, TickerDeleter>;

void SetHeaderFields(Ticker& t, const TickerInfo& info) {
    t.SetDescription(info.description.c_str());
    t.SetActiveStatus(info.active ? 1 : 0);
    // The description and active status are set before this return, so group files do get those
    // two.
    if (IsGroupClass(info.type)) return;  // group files keep no codes
    t.SetMarketCode(info.marketCode.c_str());
    t.SetUserCode(info.userCode.c_str());
    t.SetCusip(info.cusip.c_str());
    t.SetOptions(info.options ? 1 : 0);
}

}  // namespace

bool CreateMasterList() {
    MasterList master(NDX_CREATE, "master", FirstLocalPath(GetEquityPaths()));
    // The status is read while the list is open; the destructor then closes it, leaving the table
    // for the tickers that follow.
    return master.status == NDX_OK;
}

// Creates the ticker, sets its header, then copies the bars from firstIndex to lastIndex. The
// series is indexed by day index but the file by business day, and days.Day translates between
// them. The result is true only if the object is still good after the flush.
bool WriteTicker(const TickerInfo& info, const Series& series, const DemoDays& days) {
    // A new symbol is created directly in its class's first directory: the
    // factory would first probe every data directory for a file of that name.
    TickerPtr t(new Ticker(info.symbol.c_str(), TICKER_CREATE, info.type, nullptr, 0));
    if (!t || t->isBad()) return false;
    // Group classes are left out here as they are in SetHeaderFields, so their storage type is not
    // set from the plan.
    if (!IsGroupClass(info.type)) {
        t->SetStoreType(info.storeType);
        t->SetDisplayType(info.storeType);
    }
    t->SetFirstData(days.Day(info.firstIndex));
    SetHeaderFields(*t, info);

    VPriceArray& prices = t->GetPriceArray();
    // Starts one day before the first, so a ticker without a single bar ends with its last day
    // before its first: firstIndex 5 gives Day(4).
    int lastData = info.firstIndex - 1;
    for (int i = info.firstIndex; i <= info.lastIndex; ++i) {
        const Bar& b = series[i];
        // Holidays and other days without data are passed over, and lastData stays at the latest
        // day really written, which can be earlier than lastIndex.
        if (!b.HasData()) continue;
        // With days.first at 3000, index 5 is stored under business day 3005.
        tagPriceData& r = prices[days.Day(i)];
        r.open = static_cast<float>(b.open);
        r.high = static_cast<float>(b.high);
        r.low = static_cast<float>(b.low);
        r.close = static_cast<float>(b.close);
        r.volume = b.volume;
        r.openInterest = b.openInterest;
        lastData = i;
    }
    t->SetLastData(days.Day(lastData));
    prices.Flush();
    return !t->isBad();
}

// Works on a ticker that already exists, finding it by symbol alone with no class given. The day
// is a business day, not a day index.
bool RecordSplit(const std::string& symbol, short businessDay, double ratio) {
    TickerPtr t(GetTicker(symbol.c_str(), TICKER_READWRITE, ctUndefined));
    if (!t || t->isBad()) return false;
    t->SetSplitInfo(businessDay, static_cast<float>(ratio));
    return !t->isBad();
}

// Writes a market with its breadth records. The breadth vector must hold at least days.Count()
// entries, one per day index, as BreadthCounter::Records returns.
bool WriteMarket(const MarketPlan& plan, const std::string& indexSymbol, const std::vector<tagMarketData>& breadth,
                 const DemoDays& days) {
    TickerPtr owner(new Market(plan.symbol.c_str(), indexSymbol.c_str(), plan.downloadedName.c_str(),
                               plan.computedName.c_str(), 1));
    if (!owner || owner->isBad()) return false;
    Market& m = static_cast<Market&>(*owner);
    m.SetFirstData(days.first);
    m.SetDescription(plan.description.c_str());
    m.SetMarketCode(plan.marketCode.c_str());

    VMarketArray& records = m.GetMarketArray();
    int lastData = -1;
    for (int i = 0; i < days.Count(); ++i) {
        const tagMarketData& from = breadth[i];
        // A trading day on which no stock of the board traded is left out as well, so it cannot
        // become the market's last day.
        if (!days.Trading(i) || from.totalIssues == 0) continue;
        tagMarketData& r = records[days.Day(i)];
        // The incoming record has zero in weekday and date, so the array's own values are saved
        // and put back around the copy; otherwise each day would lose its date.
        const int16_t weekday = r.weekday, date = r.date;
        r = from;
        r.weekday = weekday;
        r.date = date;
        lastData = i;
    }
    // With nothing written, the last day falls just before the first, the same mark of an empty
    // range as in WriteTicker.
    const short last = lastData >= 0 ? days.Day(lastData) : static_cast<short>(days.first - 1);
    m.SetLastData(last);
    // Kept one business day behind the last data day: 2999 when the last is 3000.
    m.SetInterdayDate(static_cast<short>(last - 1));
    records.Flush();
    return !m.isBad();
}

// Creates only the header of a market. No records are written, so the last day is set before the
// first, and the breadth symbol is handed to the constructor in place of breadth data.
bool WriteComputedMarket(const ComputedMarketPlan& plan, const std::string& indexSymbol, const DemoDays& days) {
    TickerPtr owner(new Market(plan.symbol.c_str(), indexSymbol.c_str(), "", plan.breadthSymbol.c_str(), 0));
    if (!owner || owner->isBad()) return false;
    Market& m = static_cast<Market&>(*owner);
    m.SetFirstData(days.first);
    m.SetLastData(static_cast<short>(days.first - 1));
    m.SetInterdayDate(static_cast<short>(days.first - 1));
    m.SetMarketCode("XX");
    m.SetDescription(plan.description.c_str());
    return !m.isBad();
}

// Builds the sector list as a tree of parent and child pairs, from list to sector to group to
// stock, and then the flat watch list. Sibling order starts at 1 at each level.
bool WriteUserLists(const Universe& u, std::string& failed) {
    // The inner block closes the sector list before the watch list is created.
    const char* directory = GetProjectPath();
    {
        failed = kSectorListName;
        UserList list(kSectorListName, NDX_CREATE, directory);
        if (list.status != NDX_OK) return false;
        for (size_t k = 0; k < u.sectors.size(); ++k) {
            const SectorPlan& sector = u.sectors[k];
            const char* sectorSymbol = sector.info.symbol.c_str();
            if (!list.SetParentChild(kSectorListName, sectorSymbol, 1, static_cast<int>(k + 1))) return false;
            for (int g = 0; g < sector.groupCount; ++g) {
                const GroupPlan& group = u.groups[sector.firstGroup + g];
                // Set before the group's entries are made, so a stock that cannot be added is
                // reported under its group's symbol.
                failed = group.info.symbol;
                if (!list.SetParentChild(sectorSymbol, group.info.symbol.c_str(), 1, g + 1)) return false;
                int order = 0;
                for (int s : group.stocks) {
                    const TickerInfo& stock = u.stocks[s].info;
                    // Inactive stocks stay in their group, marked 0 instead of 1.
                    if (!list.SetParentChild(group.info.symbol.c_str(), stock.symbol.c_str(), stock.active ? 1 : 0,
                                             ++order))
                        return false;
                }
            }
        }
    }
    failed = kWatchListName;
    UserList watch(kWatchListName, NDX_CREATE, directory);
    if (watch.status != NDX_OK) return false;
    int order = 0;
    for (const std::string& symbol : u.watch)
        if (!watch.SetParentChild(kWatchListName, symbol.c_str(), 1, ++order)) return false;
    // Cleared only on success, so a name left in failed goes with a false result.
    failed.clear();
    return true;
}

// Checks both directions: each planned symbol must be found with its planned class, and the total
// must match, so that nothing else is listed.
bool MasterListComplete(const Universe& u, std::string& missing) {
    MasterList master;
    if (master.status != NDX_OK) {
        missing = "master list";
        return false;
    }
    long expected = 0;
    // Counts each symbol it is asked about, so expected equals the size of the plan only once all
    // the loops below have finished.
    auto listed = [&](const std::string& symbol, ClassType type) {
        ++expected;
        SymDesc record{};
        // The record starts zeroed and the copy stops one short of the field, so the ticker always
        // ends in a null.
        std::strncpy(record.ticker, symbol.c_str(), sizeof record.ticker - 1);
        // The class is compared after the lookup, which fills in the record.
        if (master.FindTicker(&record) && record.classType == type) return true;
        missing = symbol;
        return false;
    };
    for (const SectorPlan& p : u.sectors)
        if (!listed(p.info.symbol, p.info.type)) return false;
    for (const GroupPlan& p : u.groups)
        if (!listed(p.info.symbol, p.info.type)) return false;
    for (const StockPlan& p : u.stocks)
        if (!listed(p.info.symbol, p.info.type)) return false;
    for (const WarrantPlan& p : u.warrants)
        if (!listed(p.info.symbol, p.info.type)) return false;
    for (const FundPlan& p : u.funds)
        if (!listed(p.info.symbol, p.info.type)) return false;
    for (const FuturesPlan& p : u.futures)
        if (!listed(p.info.symbol, p.info.type)) return false;
    for (const IndexPlan& p : u.indexes)
        if (!listed(p.info.symbol, p.info.type)) return false;
    for (const MarketPlan& p : u.markets)
        if (!listed(p.symbol, ctMarket)) return false;
    for (const ComputedMarketPlan& p : u.computedMarkets)
        if (!listed(p.symbol, ctMarket)) return false;
    // Finding every symbol does not rule out extras: a plan of 300 tickers passes the loops with
    // 301 records and fails here.
    if (master.GetNumRecords() != expected) {
        missing = "records beyond the plan";
        return false;
    }
    return true;
}
