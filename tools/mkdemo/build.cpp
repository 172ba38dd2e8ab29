// The order of the demo's writes. Stocks go first, one at a time, feeding the
// index, group, sector and breadth accumulators with their post-split
// histories; the derived tickers follow, then the markets over their index
// tickers, then the lists, and once the master list is checked, the
// portfolio accounts.
#include "tools/mkdemo/build.h"

#include "tools/mkdemo/accounts.h"
#include "tools/mkdemo/composite.h"
#include "tools/mkdemo/dbwrite.h"
#include "tools/mkdemo/fundplan.h"
#include "tools/mkdemo/walk.h"

#include <vector>

namespace {

// Holds the accumulators that link the steps of Run: Stocks fills groups_, sectors_, indexes_ and
// breadth_ as each series passes, and Derived and Markets read them afterwards. No stock history
// is kept, so a later step can use only what was added to an accumulator before the series went
// out of scope.
class Builder {
public:
    // Each accumulator gets one slot per day index, holidays included, because Add writes slot i
    // for bar i; a series longer than days.Count() would run past the end. The vectors parallel
    // the plan's, so groups_[g] belongs to u.groups[g].
    Builder(uint64_t seed, const Universe& u, const DemoDays& days)
        : seed_(seed),
          u_(u),
          days_(days),
          factors_(MakeFactors(seed, u, days)),
          groups_(u.groups.size(), Composite(days.Count())),
          sectors_(u.sectors.size(), Composite(days.Count())),
          indexes_(u.indexes.size(), Composite(days.Count())),
          breadth_(kBoardCount, BreadthCounter(days.Count())) {}

    bool Run(std::string& error) {
        if (!CreateMasterList()) {
            error = "cannot create the master list";
            return false;
        }
        // The && chain stops at the first step that fails, and that step has already put its
        // reason in error. Check stands before the accounts because it demands an exact record
        // count, and the accounts bring a group ticker of their own.
        return Stocks(error) && Funds(error) && Futures(error) && Derived(error) && Markets(error) && Lists(error) &&
               Check(error) && Fundamentals(error) && WriteDemoAccounts(seed_, u_, days_, error);
    }

private:
    // Returns false in every case, so a caller can set the message and leave in one statement.
    static bool Fail(std::string& error, const char* what, const std::string& symbol) {
        error = std::string("cannot write ") + what + " " + symbol;
        return false;
    }

    bool Stocks(std::string& error) {
        for (size_t k = 0; k < u_.stocks.size(); ++k) {
            const StockPlan& stock = u_.stocks[k];
            // The stock's position k goes into the series along with the seed, so reordering the
            // plan's stocks can change their histories.
            Series series = StockSeries(seed_, static_cast<int>(k), stock, u_, factors_, days_);
            groups_[stock.group].Add(series);
            sectors_[u_.groups[stock.group].sector].Add(series);
            for (size_t i = 0; i < u_.indexes.size(); ++i)
                if (u_.IndexIncludes(u_.indexes[i], stock)) indexes_[i].Add(series);
            breadth_[stock.board].Add(series);
            // Warrants are priced from the stock's series as it stands before ApplySplit changes
            // it in place; the composites and breadth above take the same unsplit-adjusted order,
            // so the split cannot reach them as a price move.
            for (int w : stock.warrants) {
                const WarrantPlan& warrant = u_.warrants[w];
                if (!WriteTicker(warrant.info, WarrantSeries(seed_, w, warrant, series), days_))
                    return Fail(error, "warrant", warrant.info.symbol);
            }
            ApplySplit(series, stock);
            if (!WriteTicker(stock.info, series, days_)) return Fail(error, "stock", stock.info.symbol);
            // A negative splitIndex means the stock has no split. RecordSplit reopens the ticker
            // by its symbol, so it has to follow WriteTicker.
            if (stock.splitIndex >= 0 && !RecordSplit(stock.info.symbol, days_.Day(stock.splitIndex), stock.splitRatio))
                return Fail(error, "the split of", stock.info.symbol);
        }
        return true;
    }

    bool Funds(std::string& error) {
        for (size_t k = 0; k < u_.funds.size(); ++k) {
            const FundPlan& fund = u_.funds[k];
            if (!WriteTicker(fund.info, FundSeries(seed_, static_cast<int>(k), fund, factors_, days_), days_))
                return Fail(error, "fund", fund.info.symbol);
        }
        return true;
    }

    bool Futures(std::string& error) {
        // One closing series per root, at the root's own index. The contracts of a root all read
        // the same one through contract.root, which keeps them consistent with each other.
        std::vector<std::vector<double>> roots;
        for (size_t r = 0; r < u_.futuresRoots.size(); ++r)
            roots.push_back(FuturesRootCloses(seed_, static_cast<int>(r), u_.futuresRoots[r], days_));
        for (size_t k = 0; k < u_.futures.size(); ++k) {
            const FuturesPlan& contract = u_.futures[k];
            const Series series = FuturesSeries(seed_, static_cast<int>(k), contract, u_.futuresRoots[contract.root],
                                                roots[contract.root], days_);
            if (!WriteTicker(contract.info, series, days_)) return Fail(error, "futures", contract.info.symbol);
        }
        return true;
    }

    // Indexes, groups and sectors, from what the stocks added.
    bool Derived(std::string& error) {
        for (size_t i = 0; i < u_.indexes.size(); ++i) {
            const IndexPlan& index = u_.indexes[i];
            // An index starts from its planned base level and uses its own store type, while
            // groups and sectors below start at 100 with type 'D'.
            if (!WriteTicker(index.info, indexes_[i].Build(index.baseLevel, index.info.storeType), days_))
                return Fail(error, "index", index.info.symbol);
        }
        for (size_t g = 0; g < u_.groups.size(); ++g)
            if (!WriteTicker(u_.groups[g].info, groups_[g].Build(100, 'D'), days_))
                return Fail(error, "group", u_.groups[g].info.symbol);
        for (size_t s = 0; s < u_.sectors.size(); ++s)
            if (!WriteTicker(u_.sectors[s].info, sectors_[s].Build(100, 'D'), days_))
                return Fail(error, "sector", u_.sectors[s].info.symbol);
        return true;
    }

    // Needs Derived to have run, since each market is built over the symbol of an index ticker.
    // The breadth comes from the market's board, not from the index's members, so a stock outside
    // the index still counts.
    bool Markets(std::string& error) {
        for (const MarketPlan& market : u_.markets)
            if (!WriteMarket(market, u_.indexes[market.index].info.symbol, breadth_[market.board].Records(), days_))
                return Fail(error, "market", market.symbol);
        for (const ComputedMarketPlan& market : u_.computedMarkets)
            if (!WriteComputedMarket(market, u_.indexes[market.index].info.symbol, days_))
                return Fail(error, "market", market.symbol);
        return true;
    }

    bool Lists(std::string& error) {
        std::string failed;
        // Fail runs only when the lists could not be written, and as it returns false the whole
        // expression is then false; failed names the entry reached.
        return WriteUserLists(u_, failed) || Fail(error, "the list at", failed);
    }

    // Last, as the fundamentals program comes after the data: the values and
    // criteria, the strategy, and one rating over the finished database.
    bool Fundamentals(std::string& error) {
        if (WriteDemoFundamentals(PlanFundamentals(seed_, u_, days_))) return true;
        error = "cannot write or rate the fundamentals";
        return false;
    }

    // Reads the master list back from disk, so it catches a ticker that was written but not
    // listed, or listed under another class.
    bool Check(std::string& error) {
        std::string missing;
        if (MasterListComplete(u_, missing)) return true;
        error = "the master list does not match the database at " + missing;
        return false;
    }

    uint64_t seed_;
    // Held by reference, as is days_, so both must outlive the Builder.
    const Universe& u_;
    const DemoDays& days_;
    Factors factors_;
    // A stock adds to one group, to that group's sector and to as many indexes as include it.
    std::vector<Composite> groups_, sectors_, indexes_;
    std::vector<BreadthCounter> breadth_;
};

}  // namespace

// The Builder lives only for this one expression, so the references it keeps cannot outlast the
// arguments.
bool BuildDemoDatabase(uint64_t seed, const Universe& universe, const DemoDays& days, std::string& error) {
    return Builder(seed, universe, days).Run(error);
}
