// Planning the demo database: the fixed tree of sectors and groups, then the
// stocks, warrants, funds, futures, indexes and markets, drawn from one
// planning stream. Fixed symbols are reserved before any is drawn.
#include "tools/mkdemo/universe.h"

#include "market/calendar.h"
#include "market/datetext.h"
#include "tools/mkdemo/names.h"
#include "tools/mkdemo/random.h"
#include "tools/mkdemo/tables.h"

#include <algorithm>
#include <cstdio>

namespace {

// Turns the options into a Universe by running a fixed series of planning steps on one Planner.
// The steps share one random generator, one name maker and the growing Universe, so a step's
// results depend on the draws made before it. Later steps read what earlier ones stored: stocks
// need the groups, splits and warrants need the stocks' final spans, and the watch list needs the
// funds and futures. Links between items are positions in the vectors, so items are appended and
// keep their places.
constexpr uint64_t kPlanStream = 1;

const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// One letter per calendar month, January first, so month 3 is H and month 12 is Z.
const char kMonthCodes[] = "FGHJKMNQUVXZ";

// Days outside the demo land on its first or last index. There must be at least one day, because
// clamp needs a lower bound no higher than the upper one.
int IndexOfDay(const DemoDays& days, short businessDay) {
    return std::clamp(businessDay - days.first, 0, days.Count() - 1);
}

// firstIndex keeps its default of 0, so the ticker covers the whole demo; the store type and the
// active flag keep their defaults too.
TickerInfo FullSpan(const DemoDays& days, std::string symbol, ClassType type, std::string description) {
    TickerInfo info;
    info.symbol = std::move(symbol);
    info.type = type;
    info.description = std::move(description);
    info.lastIndex = days.Count() - 1;
    return info;
}

class Planner {
public:
    Planner(const DemoOptions& options, const DemoDays& days)
        : options_(options), days_(days), random_(StreamSeed(options.seed, kPlanStream, 0)), names_(random_) {}

    // Adding, removing or moving a draw in one step changes what the same seed gives in the steps
    // after it. PlanInactive comes before PlanSplits and PlanWarrants because it shortens stocks
    // whose spans those two measure.
    Universe Run() {
        PlanTree();
        PlanIndexesAndMarkets();  // reserves their fixed symbols before stocks are drawn
        for (int i = 0; i < options_.stocks; ++i) PlanStock();
        PlanInactive();
        PlanSplits();
        PlanWarrants();
        PlanFunds();
        PlanFutures();
        PlanWatchList();
        // u_ is a member, so without the move it would be copied. The planner's universe is given
        // away here, and Run is good for one call.
        return std::move(u_);
    }

private:
    int Span() const { return days_.Count(); }

    void PlanTree() {
        for (const SectorSpec& plan : DemoSectors()) {
            SectorPlan sector;
            sector.info = FullSpan(days_, plan.symbol, ctSector, plan.name);
            sector.drift = plan.drift;
            // The sector's groups will follow from this position without a gap, so firstGroup and
            // groupCount describe them fully. Technology gets firstGroup 4 and groupCount 4.
            sector.firstGroup = static_cast<int>(u_.groups.size());
            names_.Reserve(plan.symbol);
            for (const GroupSpec& g : plan.groups) {
                // A null symbol ends a short list; a sector with four groups has no such entry and
                // ends with the array.
                if (!g.symbol) break;
                GroupPlan group;
                group.info = FullSpan(days_, g.symbol, ctGroup, g.name);
                // The sector is pushed after its groups, so the current size is the position it is
                // about to take.
                group.sector = static_cast<int>(u_.sectors.size());
                group.industryWord = g.industryWord;
                names_.Reserve(g.symbol);
                u_.groups.push_back(std::move(group));
                ++sector.groupCount;
            }
            u_.sectors.push_back(std::move(sector));
        }
    }

    // The parameter is a board for kBoard and a sector position for kSector; IndexIncludes ignores
    // it for the two cap classes.
    void AddIndex(const char* symbol, const char* description, const char* marketCode, IndexMembers members,
                  int parameter, double base, bool options) {
        IndexPlan index;
        index.info = FullSpan(days_, symbol, ctIndex, description);
        index.info.marketCode = marketCode;
        index.info.options = options;
        index.members = members;
        index.parameter = parameter;
        index.baseLevel = base;
        names_.Reserve(symbol);
        u_.indexes.push_back(std::move(index));
    }

    void PlanIndexesAndMarkets() {
        // The market rows below refer to these indexes by position, from NYCOMP at 0 to UTILX at
        // 5, so a new index belongs at the end.
        AddIndex("NYCOMP", "NY Composite Index", "NY", IndexMembers::kBoard, kBoardNY, 600, true);
        AddIndex("OCCOMP", "OTC Composite Index", "OC", IndexMembers::kBoard, kBoardOC, 350, false);
        AddIndex("SPX", "Large Cap Composite Index", "NY", IndexMembers::kLargeCap, 0, 1500, true);
        AddIndex("MIDX", "Mid Cap Composite Index", "NY", IndexMembers::kMidCap, 0, 700, false);
        AddIndex("TECHX", "Technology Stock Index", "NY", IndexMembers::kSector, kTechSector, 400, false);
        AddIndex("UTILX", "Utility Stock Index", "NY", IndexMembers::kSector, kUtilitySector, 250, false);
        u_.markets.push_back({"NYMKT", "NY Exchange Market", "NY", kBoardNY, 0, "NYBRDTH", "NYCALC"});
        u_.markets.push_back({"OCMKT", "OTC Market", "OC", kBoardOC, 1, "OCBRDTH", "OCCALC"});
        for (const MarketPlan& m : u_.markets) names_.Reserve(m.symbol);
        // Computed markets over every stock, the watch list, a sector and a
        // group, and a second one sharing the first one's breadth.
        const std::string sector = u_.sectors[kTechSector].info.symbol, group = u_.groups[0].info.symbol;
        // The number in each row is the position of the market's price index: 0 is NYCOMP, 2 is
        // SPX and 4 is TECHX. PlanTree must have run, since the sector and group symbols come from
        // its vectors.
        u_.computedMarkets.push_back({"ALLMKT", "All Stocks Market", 0, "ALLSTOCK"});
        u_.computedMarkets.push_back({"WATCHMKT", "Watch List Market", 0, kWatchListName});
        u_.computedMarkets.push_back({"TECHMKT", "Technology Sector Market", 4, sector});
        u_.computedMarkets.push_back({"GRPMKT", "First Group Market", 0, group});
        u_.computedMarkets.push_back({"ALLMKT2", "All Stocks Market Again", 2, "ALLSTOCK"});
        for (const ComputedMarketPlan& m : u_.computedMarkets) names_.Reserve(m.symbol);
    }

    // Exchange symbols have one to three letters, over-the-counter ones four
    // or five; once the short symbols run out, new stocks go over the counter.
    std::string StockSymbol(int& board) {
        // One letter is drawn for 2 percent of the exchange stocks, two letters for 13 percent and
        // three for the rest. A length that has run out falls back to three. When three letters
        // have run out as well, the board itself is changed through the reference, so the market
        // code, price and volume chosen afterwards follow the new board.
        if (board == kBoardNY) {
            const double u = random_.Uniform();
            int length = u < 0.02 ? 1 : u < 0.15 ? 2 : 3;
            if (names_.Exhausted(length)) length = 3;
            if (!names_.Exhausted(length)) return names_.NewSymbol(length, length);
            board = kBoardOC;
        }
        return names_.NewSymbol(4, random_.Chance(0.15) ? 5 : 4);
    }

    void PlanStock() {
        StockPlan s;
        s.board = random_.Chance(0.45) ? kBoardNY : kBoardOC;
        s.info.symbol = StockSymbol(s.board);
        s.info.type = ctStock;
        s.group = random_.Below(static_cast<int>(u_.groups.size()));
        const GroupPlan& group = u_.groups[s.group];
        // The group's sector number also indexes the table, because PlanTree pushes the sectors in
        // table order.
        const SectorSpec& sector = DemoSectors()[group.sector];
        // The second test is drawn for over-the-counter stocks alone, so the number of draws a
        // stock uses varies with its board.
        const bool penny = s.board == kBoardOC && random_.Chance(0.12);
        s.info.storeType = penny ? '4' : random_.Chance(0.25) ? 'D' : 'F';
        s.info.description = names_.CompanyName(group.industryWord);
        s.info.marketCode = s.board == kBoardNY ? "NY" : "OC";
        // For group 5, in the sector whose firstGroup is 4, the ordinal is 2 and the user code
        // becomes TE02. One digit is enough because a sector holds at most four groups.
        const int ordinal = s.group - u_.sectors[group.sector].firstGroup + 1;  // 1-4
        s.info.userCode = std::string(sector.userPrefix) + "0" + static_cast<char>('0' + ordinal);
        if (random_.Chance(0.85)) s.info.cusip = names_.NewIssuer();
        s.info.options = !penny && random_.Chance(s.board == kBoardNY ? 0.4 : 0.1);

        // Cubing u makes small volumes common and large ones rare. An exchange stock with u at 0.5
        // gets 40000 * (1 + 60 * 0.125) = 340000 shares, while u near 1 gives about 2.4 million.
        const double u = random_.Uniform();
        if (penny) {
            s.basePrice = random_.Range(0.05, 4.0);
            s.baseVolume = 200000 * (1 + 20 * u * u * u);
            s.volatility = random_.Range(0.035, 0.06);
        } else if (s.board == kBoardNY) {
            // The product of two uniforms averages a quarter, so prices crowd towards the low end:
            // the mean is near 35, the limit 118.
            s.basePrice = 8 + 110 * random_.Uniform() * random_.Uniform();
            s.baseVolume = 40000 * (1 + 60 * u * u * u);
            s.volatility = random_.Range(0.008, 0.018);
        } else {
            s.basePrice = 2 + 38 * random_.Uniform() * random_.Uniform();
            s.baseVolume = 10000 * (1 + 80 * u * u * u);
            s.volatility = random_.Range(0.014, 0.030);
        }
        s.beta = random_.Range(0.5, 1.5);
        s.largeCap = s.board == kBoardNY && random_.Chance(0.3);

        // Some stocks list later than the first demo day.
        s.info.firstIndex = random_.Chance(0.12) ? Span() / 10 + random_.Below(Span() * 7 / 10 + 1) : 0;
        s.info.lastIndex = Span() - 1;
        // A span above 40 keeps the argument of Below positive: 41 days and a halt of 3 leave 18
        // choices. The halt starts at least 10 indexes after the first day and is over well before
        // the last, so the history has data on both sides.
        if (s.info.lastIndex - s.info.firstIndex > 40 && random_.Chance(0.03)) {
            s.haltLength = 1 + random_.Below(3);
            s.haltIndex =
                s.info.firstIndex + 10 + random_.Below(s.info.lastIndex - s.info.firstIndex - 20 - s.haltLength);
        }
        // The size before the push is the index this stock is about to get.
        u_.groups[s.group].stocks.push_back(static_cast<int>(u_.stocks.size()));
        u_.stocks.push_back(std::move(s));
    }

    // A stock that stopped trading: its data ends early and its status is inactive.
    void MakeInactive(StockPlan& s) {
        const int span = s.info.lastIndex - s.info.firstIndex;
        s.info.active = false;
        // The new end lies 30 to 90 percent into the old span; a stock with a span of 1000 stops
        // 300 to 900 indexes after its first day.
        s.info.lastIndex = s.info.firstIndex + span * 3 / 10 + random_.Below(span * 6 / 10 + 1);
        // A halt that would reach or pass the new last day is dropped, so the history does not end
        // inside a halt.
        if (s.haltIndex + s.haltLength > s.info.lastIndex) s.haltIndex = -1, s.haltLength = 0;
    }

    void PlanInactive() {
        // 400 stocks give 8 inactive ones. The second limit keeps tiny demos at least half active:
        // 3 stocks give 1, and a single stock gives none.
        const int wanted = std::min(std::max(2, options_.stocks / 50), options_.stocks / 2);
        int count = 0;
        for (StockPlan& s : u_.stocks)
            if (count < wanted && s.info.lastIndex - s.info.firstIndex > 60 && random_.Chance(0.02)) {
                MakeInactive(s);
                ++count;
            }
        // Too few drawn by chance: take the first long-lived ones as well.
        for (StockPlan& s : u_.stocks)
            if (count < wanted && s.info.active && s.info.lastIndex - s.info.firstIndex > 60) {
                // The active test in the condition keeps this pass from shortening a stock a
                // second time. If too few stocks span more than 60 days, the count stays below the
                // wanted number.
                MakeInactive(s);
                ++count;
            }
    }

    void PlanSplits() {
        // 400 stocks give 2 splits. They go to the first stocks that qualify, in planning order,
        // and inactive stocks qualify too.
        const int wanted = std::max(2, options_.stocks / 150);
        // 2.0 is listed twice, so half of the splits are two for one.
        static const double kRatios[] = {2.0, 2.0, 3.0, 1.5};
        int count = 0;
        for (StockPlan& s : u_.stocks) {
            if (count >= wanted) break;
            const int span = s.info.lastIndex - s.info.firstIndex;
            if (s.info.storeType == '4' || span < 60) continue;
            // The split falls in the middle half of the span: a span of 1000 puts it 250 to 749
            // indexes after the first day. It then moves forward to a trading day, and the last
            // quarter leaves room for that.
            s.splitIndex = s.info.firstIndex + span / 4 + random_.Below(span / 2);
            while (!days_.Trading(s.splitIndex)) ++s.splitIndex;
            s.splitRatio = kRatios[random_.Below(4)];
            ++count;
        }
    }

    void PlanWarrants() {
        const int wanted = std::max(2, options_.stocks / 40);
        // Indexes count business days, about 261 to a year, so this is 1305.
        const int fiveYears = 5 * 261;
        // The limit on tries ends the loop when few stocks qualify; 400 stocks want 10 warrants
        // and allow 200 tries. Below needs at least one stock to choose from.
        for (int tries = 0; tries < 20 * wanted && static_cast<int>(u_.warrants.size()) < wanted; ++tries) {
            const int k = random_.Below(static_cast<int>(u_.stocks.size()));
            StockPlan& stock = u_.stocks[k];
            const int span = stock.info.lastIndex - stock.info.firstIndex;
            // A stock gets at most one warrant. The length limit keeps the symbol within eight
            // characters once "-W" is added.
            if (!stock.warrants.empty() || stock.info.storeType == '4' || span < 40 || stock.info.symbol.size() > 6)
                continue;
            WarrantPlan w;
            w.underlying = k;
            w.info.symbol = stock.info.symbol + "-W";
            if (!names_.Reserve(w.info.symbol)) continue;
            w.info.type = ctWarrant;
            w.info.storeType = 'F';
            w.info.marketCode = stock.info.marketCode;
            w.info.userCode = stock.info.userCode;
            // The first six characters of a CUSIP name the issuer, so the warrant shares them with
            // its stock. A stock without a code leaves the warrant without one.
            if (!stock.info.cusip.empty()) w.info.cusip = stock.info.cusip.substr(0, 6) + "11";
            w.info.firstIndex = stock.info.firstIndex + random_.Below(span * 6 / 10 + 1);
            // Expiry comes five to nearly six years after issue, 1305 to 1565 indexes. A warrant
            // issued at index 200 expires by 1765, inside a ten-year demo; one issued at 1500
            // outlives it.
            w.expiryIndex = w.info.firstIndex + fiveYears + random_.Below(261);
            // Data ends at expiry or with the stock's own data, whichever is earlier. The warrant
            // stays active only if the stock is active and expiry lies beyond the last demo day.
            w.info.lastIndex = std::min(w.expiryIndex, stock.info.lastIndex);
            w.info.active = stock.info.active && w.expiryIndex > Span() - 1;
            w.strikeFactor = random_.Range(1.05, 1.5);
            const int year = YearOfBusinessDay(days_.first + w.expiryIndex);
            // The first word stands for the company; a description without a space is taken whole,
            // since find then returns npos.
            const std::string company = stock.info.description.substr(0, stock.info.description.find(' '));
            char description[40];
            std::snprintf(description, sizeof description, "%s Warrants %d", company.c_str(), year);
            w.info.description = description;
            // The stock reference is still good here because this step adds nothing to u_.stocks.
            stock.warrants.push_back(static_cast<int>(u_.warrants.size()));
            u_.warrants.push_back(std::move(w));
        }
    }

    void PlanFunds() {
        const int count = std::max(3, options_.stocks / 25);
        for (int i = 0; i < count; ++i) {
            FundPlan f;
            f.info.symbol = names_.NewSymbol(4, 4, "X");
            f.info.type = ctMutualFund;
            f.info.description = names_.FundName();
            f.info.marketCode = "MF";
            // One fund in five starts late, somewhere in the first half of the demo, so every fund
            // has at least some history.
            f.info.firstIndex = random_.Chance(0.2) ? random_.Below(Span() / 2 + 1) : 0;
            f.info.lastIndex = Span() - 1;
            f.basePrice = random_.Range(8, 40);
            f.beta = random_.Range(0.3, 1.1);
            f.volatility = random_.Range(0.001, 0.004);
            u_.funds.push_back(std::move(f));
        }
    }

    // A quarterly contract (March, June, September, December) counted from
    // year 0: its month and the business day of its expiry, the 15th.
    struct Contract {
        int month, year;
        short expiry;
    };
    // Quarter 8104 is March 2026 and 8107 December 2026. Counting on from year 0 makes the step
    // across a year end plain arithmetic: 8103 is December 2025.
    static Contract QuarterContract(int quarterNumber) {
        const int month = (quarterNumber % 4) * 3 + 3;
        const int year = quarterNumber / 4;
        return {month, year, ctbday(static_cast<short>(dmy_to_j(15, month, year)))};
    }

    // The root must already be in u_.futuresRoots, at the same position as in the table, since
    // both are read with one number. A first index before the demo is raised to 0; the last index
    // is taken as given.
    void AddContract(int root, const Contract& c, int firstIndex, int lastIndex, double basis, bool active,
                     bool options) {
        const FuturesRoot& r = u_.futuresRoots[root];
        FuturesPlan f;
        char symbol[16], description[48];
        // Root QW with December 2026 gives QWZ26, described as "Hard Wheat Dec 2026".
        std::snprintf(symbol, sizeof symbol, "%s%c%02d", r.code.c_str(), kMonthCodes[c.month - 1], c.year % 100);
        std::snprintf(description, sizeof description, "%s %s %d", r.name.c_str(), kMonthNames[c.month - 1], c.year);
        // A symbol already taken drops the contract before its open interest is drawn.
        if (!names_.Reserve(symbol)) return;
        f.info.symbol = symbol;
        f.info.type = ctFutures;
        f.info.description = description;
        f.info.marketCode = DemoFuturesRoots()[root].marketCode;
        f.info.firstIndex = std::max(0, firstIndex);
        f.info.lastIndex = lastIndex;
        f.info.active = active;
        f.info.options = options;
        f.root = root;
        f.basis = basis;
        f.baseOpenInterest = random_.Range(5000, 80000);
        u_.futures.push_back(std::move(f));
    }

    void PlanFutures() {
        // 400 stocks use 8 roots and 150 use 3; the table's size is the upper limit.
        const int roots = std::clamp(options_.stocks / 50, 2, static_cast<int>(DemoFuturesRoots().size()));
        // The nearby contract is the first whose expiry lies after the last day.
        int quarter = options_.endYear * 4;
        while (QuarterContract(quarter).expiry <= days_.last) ++quarter;
        // With a last day of 30 November 2026 the loop stops at December, so the expired contract
        // is September 2026 and the deferred one March 2027.
        const Contract expired = QuarterContract(quarter - 1);
        const Contract nearby = QuarterContract(quarter);
        const Contract deferred = QuarterContract(quarter + 1);
        const int last = Span() - 1;
        const int expiredLast = IndexOfDay(days_, expired.expiry);
        for (int i = 0; i < roots; ++i) {
            const RootSpec& plan = DemoFuturesRoots()[i];
            u_.futuresRoots.push_back({plan.code, plan.name, plan.basePrice, plan.volatility});
            // The three contracts start 380, 320 and 200 indexes before their last day. Only the
            // nearby one has options, which is how PlanWatchList finds it.
            AddContract(i, expired, expiredLast - 380, expiredLast, -0.004, false, false);
            AddContract(i, nearby, last - 320, last, 0.0, true, true);
            AddContract(i, deferred, last - 200, last, 0.006, true, false);
        }
    }

    void PlanWatchList() {
        const size_t size = 20;
        for (const char* symbol : {"SPX", "NYCOMP", "OCCOMP"}) u_.watch.push_back(symbol);
        // With a fund the list now holds four symbols, so the limit of 6 below admits two nearby
        // contracts, and stocks take the remaining 14 places.
        if (!u_.funds.empty()) u_.watch.push_back(u_.funds[0].info.symbol);
        for (const FuturesPlan& f : u_.futures)
            if (f.info.active && f.info.options && u_.watch.size() < 6) u_.watch.push_back(f.info.symbol);
        // The draw comes last in the condition, so it is made only for active stocks while there
        // is room. The pass after it fills what is left in planning order, and the search there
        // keeps a symbol from entering twice.
        for (const StockPlan& s : u_.stocks)
            if (u_.watch.size() < size && s.info.active && random_.Chance(0.5)) u_.watch.push_back(s.info.symbol);
        for (const StockPlan& s : u_.stocks)
            if (u_.watch.size() < size && s.info.active &&
                std::find(u_.watch.begin(), u_.watch.end(), s.info.symbol) == u_.watch.end())
                u_.watch.push_back(s.info.symbol);
    }

    // Both are references, so the options and days must outlive the planner.
    const DemoOptions& options_;
    const DemoDays& days_;
    // Members are initialized in the order they are declared, and names_ is built from random_, so
    // random_ must stay ahead of it.
    DemoRandom random_;
    NameMaker names_;
    Universe u_;
};

}  // namespace

bool Universe::IndexIncludes(const IndexPlan& index, const StockPlan& stock) const {
    switch (index.members) {
    case IndexMembers::kBoard:
        return stock.board == index.parameter;
    case IndexMembers::kLargeCap:
        // This case and the next divide the exchange board between them; over-the-counter stocks
        // belong to neither.
        return stock.board == kBoardNY && stock.largeCap;
    case IndexMembers::kMidCap:
        return stock.board == kBoardNY && !stock.largeCap;
    case IndexMembers::kSector:
        return groups[stock.group].sector == index.parameter;
    }
    return false;
}

int Universe::TickerCount() const {
    // Futures roots are left out because they only hold price parameters; their contracts are
    // counted.
    return static_cast<int>(sectors.size() + groups.size() + stocks.size() + warrants.size() + funds.size() +
                            futures.size() + indexes.size());
}

Universe PlanUniverse(const DemoOptions& options, const DemoDays& days) { return Planner(options, days).Run(); }
