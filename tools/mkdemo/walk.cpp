// The random walks behind the demo's prices. Each history draws from its own
// stream (the run's seed, its kind, its number), so one ticker's prices do
// not depend on how many others the run makes. Only arithmetic, floor and
// sqrt are used, all exact or correctly rounded, so a seed gives the same
// bars everywhere.
#include "tools/mkdemo/walk.h"

#include "tools/mkdemo/random.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds daily bars for stocks, warrants, funds and futures from the planned parameters.
// MakeFactors comes first, because stocks and funds read its market returns and stocks its sector
// returns as well; warrants are priced from a finished stock series, and futures from the closes
// of their root. A series has one slot per day index, and a day without trading keeps an empty
// bar. Prices are rounded to the tick of the store type, and FitToStoreType scales a whole stock,
// warrant or futures history down when it grows too high for its records.
enum Stream : uint64_t {
    // The kinds must differ from each other and from the planning stream's 1; two equal kinds
    // would give items of the same number the same random sequence.
    kMarketStream = 2,
    kSectorStream = 3,
    kStockStream = 10,
    kWarrantStream = 11,
    kFundStream = 12,
    kRootStream = 13,
    kContractStream = 14,
};

double TickOf(char storeType) {
    switch (storeType) {
    case 'F':
        return 1.0 / 32;
    case '4':
        return 0.0001;
    case 'I':
        return 1.0;
    default:
        return 0.01;
    }
}

// The highest price a record of the store type holds faithfully.
double CeilingOf(char storeType) { return storeType == '4' ? 1000.0 : 30000.0; }

// Halves round up, and a positive price never falls below one tick. With a tick of 1/32, 10.02 is
// 320.64 ticks and becomes 321, or 10.03125. Zero stays zero, the mark of an unset field.
double OnGrid(double price, double tick) {
    if (price <= 0) return 0;
    return std::max(tick, std::floor(price / tick + 0.5) * tick);
}

int32_t RoundLot(double volume) {
    const double lots = std::floor(volume / 100 + 0.5);
    // The cap of 20 million lots is 2.0e9 shares, which still fits an int32_t. A volume of 12349
    // becomes 12300 and 12350 becomes 12400.
    return static_cast<int32_t>(std::clamp(lots, 0.0, 2.0e7) * 100);
}

void BarOnGrid(Bar& b, double tick) {
    b.close = OnGrid(b.close, tick);
    // Fund bars carry a close alone, and filling in the other fields would turn them into full
    // bars.
    if (b.open == 0 && b.high == 0 && b.low == 0) return;  // close only
    b.open = OnGrid(b.open, tick);
    // Open and close are rounded first, because high and low are then widened to take them in.
    b.high = std::max({OnGrid(b.high, tick), b.open, b.close});
    b.low = std::min({OnGrid(b.low, tick), b.open, b.close});
}

// A day's bar from the previous close: the open gaps by `gap` and a little
// noise, the close moves by the day's return from the open, and the range
// widens with the volatility.
Bar MakeBar(DemoRandom& r, double previousClose, double dayReturn, double gap, double volatility, double floorPrice) {
    Bar b;
    // The floor keeps open and close positive after a large fall. From a previous close of 100,
    // with no gap or noise and a return of 0.01, the open is 100 and the close 101.
    b.open = std::max(floorPrice, previousClose * (1 + gap + 0.3 * volatility * r.Normal()));
    b.close = std::max(floorPrice, b.open * (1 + dayReturn));
    b.high = std::max(b.open, b.close) * (1 + 0.6 * volatility * std::fabs(r.Normal()));
    b.low = std::min(b.open, b.close) * (1 - 0.6 * volatility * std::fabs(r.Normal()));
    return b;
}

// Drift that pulls a price back towards its starting level, so histories of
// many years stay in a plausible range.
double Reversion(double price, double base) { return -0.00015 * std::clamp(price / base - 1, -0.8, 4.0); }

}  // namespace

// Every day index gets a return, trading day or not, so the series can look factors up by day
// index directly.
Factors MakeFactors(uint64_t seed, const Universe& universe, const DemoDays& days) {
    struct Regime {
        double weight, drift, volatility;
    };
    static const Regime kRegimes[] = {
        {0.25, 0.0009, 0.008},  {0.35, 0.0005, 0.009},  {0.20, 0.0002, 0.010},
        {0.12, -0.0006, 0.013}, {0.08, -0.0012, 0.016},
    };
    Factors f;
    DemoRandom market(StreamSeed(seed, kMarketStream, 0));
    Regime regime = kRegimes[1];
    f.market.resize(days.Count());
    for (double& m : f.market) {
        // The regime is drawn again on about one day in 150, and the draw may pick the current
        // one.
        if (market.Chance(1.0 / 150)) {
            double u = market.Uniform();
            // The weights add up to 1 and are taken off u in turn: 0.7 becomes 0.45, then 0.10,
            // then -0.10, which picks the third regime. The last row is accepted in any case, so
            // rounding cannot leave the choice open; its index must follow if rows are added.
            for (const Regime& candidate : kRegimes)
                if ((u -= candidate.weight) < 0 || &candidate == &kRegimes[4]) {
                    regime = candidate;
                    break;
                }
        }
        m = regime.drift + regime.volatility * market.Normal();
    }
    for (size_t k = 0; k < universe.sectors.size(); ++k) {
        DemoRandom sector(StreamSeed(seed, kSectorStream, k));
        const double base = universe.sectors[k].drift;
        double drift = base;
        std::vector<double> returns(days.Count());
        for (double& s : returns) {
            // The new drift is drawn around the sector's base and not around the current drift, so
            // it cannot wander off over the years.
            if (sector.Chance(1.0 / 100)) drift = base + 0.0006 * sector.Normal();
            s = drift + 0.005 * sector.Normal();
        }
        f.sector.push_back(std::move(returns));
    }
    return f;
}

Series StockSeries(uint64_t seed, int number, const StockPlan& stock, const Universe& universe, const Factors& factors,
                   const DemoDays& days) {
    DemoRandom r(StreamSeed(seed, kStockStream, number));
    const char type = stock.info.storeType;
    const double tick = TickOf(type);
    const double floorPrice = type == '4' ? 0.01 : 0.5;
    const double quietChance = stock.board == kBoardOC ? 0.003 : 0.0008;
    const std::vector<double>& sector = factors.sector[universe.groups[stock.group].sector];
    Series out(days.Count());
    double close = OnGrid(stock.basePrice, tick);
    double drift = 0;
    for (int i = stock.info.firstIndex; i <= stock.info.lastIndex; ++i) {
        // For a stock without a halt the range runs from -1 up to but not including -1, so it
        // matches no day.
        const bool halted = i >= stock.haltIndex && i < stock.haltIndex + stock.haltLength;
        // Skipped days use no draws and leave close alone, so the next bar continues from the last
        // price.
        if (!days.Trading(i) || halted) continue;
        if (r.Chance(1.0 / 80)) drift = 0.0012 * r.Normal();
        Bar& b = out[i];
        if (r.Chance(quietChance)) {  // no trades: the price stands, no volume
            b.open = b.high = b.low = b.close = close;
            continue;
        }
        // The return adds the market's move times beta, the sector's move, the stock's own drift,
        // the pull towards the base price and daily noise. At twice the base price the pull is
        // -0.00015 a day; it is limited to -0.0006, reached at five times the base.
        const double dayReturn = stock.beta * factors.market[i] + sector[i] + drift +
                                 Reversion(close, stock.basePrice) + stock.volatility * r.Normal();
        const bool gapDay = r.Chance(0.004);
        const double gap = gapDay ? (r.Chance(0.5) ? 1 : -1) * r.Range(0.03, 0.12) : 0;
        b = MakeBar(r, close, dayReturn, gap, stock.volatility, floorPrice);
        BarOnGrid(b, tick);
        // Volume grows with the move from the previous close, so close must not be updated before
        // this line. A 2 percent move gives 1.2, and a 6 percent move on a gap day gives 3.6.
        const double activity = 1 + 10 * std::fabs(b.close / close - 1) + (gapDay ? 2 : 0);
        b.volume = std::max(100, RoundLot(stock.baseVolume * (0.5 + r.Uniform()) * activity));
        close = b.close;
    }
    FitToStoreType(out, type);
    return out;
}

// The walk runs smoothly through the split, so earlier days are restated at their level before it.
// With a ratio of 2, a close of 30 becomes 60 and a volume of 10000 becomes 5000. A second call
// would multiply them again.
void ApplySplit(Series& series, const StockPlan& stock) {
    if (stock.splitIndex < 0) return;
    for (int i = 0; i < stock.splitIndex; ++i) {
        Bar& b = series[i];
        if (!b.HasData()) continue;
        b.open *= stock.splitRatio;
        b.high *= stock.splitRatio;
        b.low *= stock.splitRatio;
        b.close *= stock.splitRatio;
        b.volume = RoundLot(b.volume / stock.splitRatio);
    }
    // The multiplied prices may lie off the grid or above the ceiling, so the series is fitted
    // again.
    FitToStoreType(series, stock.info.storeType);
}

Series WarrantSeries(uint64_t seed, int number, const WarrantPlan& warrant, const Series& underlying) {
    DemoRandom r(StreamSeed(seed, kWarrantStream, number));
    Series out(underlying.size());
    // The strike needs a real price, so issue moves to the first day on which the stock has data.
    // If there is none up to the last index, the series is returned empty.
    int issue = warrant.info.firstIndex;
    while (issue <= warrant.info.lastIndex && !underlying[issue].HasData()) ++issue;
    if (issue > warrant.info.lastIndex) return out;
    const double strike = underlying[issue].close * warrant.strikeFactor;
    // Life is a double, so the division below keeps its fraction, and the minimum of 1 prevents a
    // division by zero.
    const double life = std::max(1, warrant.expiryIndex - warrant.info.firstIndex);
    for (int i = issue; i <= warrant.info.lastIndex; ++i) {
        const Bar& s = underlying[i];
        if (!s.HasData()) continue;
        // Time value shrinks with the square root of the life left: 0.35 at the start, 0.175 with
        // a quarter left, 0 at expiry. With a quarter left and a strike of 120, a stock at 130
        // gives 10 + 22.75 = 32.75.
        const double timeValue = 0.35 * std::sqrt(std::max(0.0, (warrant.expiryIndex - i) / life));
        auto value = [&](double price) { return std::max(price - strike, 0.0) + price * timeValue; };
        Bar& b = out[i];
        b.open = value(s.open);
        b.high = value(s.high);
        b.low = value(s.low);
        b.close = value(s.close);
        b.volume = RoundLot(s.volume * r.Range(0.02, 0.06));
        BarOnGrid(b, TickOf('F'));
    }
    FitToStoreType(out, warrant.info.storeType);
    return out;
}

Series FundSeries(uint64_t seed, int number, const FundPlan& fund, const Factors& factors, const DemoDays& days) {
    DemoRandom r(StreamSeed(seed, kFundStream, number));
    Series out(days.Count());
    double nav = fund.basePrice;
    for (int i = fund.info.firstIndex; i <= fund.info.lastIndex; ++i) {
        if (!days.Trading(i)) continue;
        nav *= 1 + fund.beta * factors.market[i] + fund.volatility * r.Normal() + 0.00008;
        nav = std::max(nav, 1.0);
        // Only the stored close is rounded; nav keeps its full precision, so rounding errors do
        // not build up from day to day.
        out[i].close = OnGrid(nav, TickOf(fund.info.storeType));
    }
    return out;
}

std::vector<double> FuturesRootCloses(uint64_t seed, int number, const FuturesRoot& root, const DemoDays& days) {
    DemoRandom r(StreamSeed(seed, kRootStream, number));
    std::vector<double> closes(days.Count());
    double price = root.basePrice, drift = 0;
    for (int i = 0; i < days.Count(); ++i) {
        if (days.Trading(i)) {
            if (r.Chance(1.0 / 120)) drift = 0.0008 * r.Normal();
            price *= 1 + drift + Reversion(price, root.basePrice) + root.volatility * r.Normal();
            price = std::max(price, 0.1 * root.basePrice);
        }
        // Days without trading repeat the last price, so FuturesSeries can read any index, even
        // when a contract's first day is a holiday.
        closes[i] = price;
    }
    return closes;
}

Series FuturesSeries(uint64_t seed, int number, const FuturesPlan& contract, const FuturesRoot& root,
                     const std::vector<double>& rootCloses, const DemoDays& days) {
    DemoRandom r(StreamSeed(seed, kContractStream, number));
    const double tick = TickOf(contract.info.storeType);
    const int first = contract.info.firstIndex, last = contract.info.lastIndex;
    const double lifeDays = std::max(1, last - first);
    Series out(days.Count());
    double previous = rootCloses[first] * (1 + contract.basis);
    for (int i = first; i <= last; ++i) {
        if (!days.Trading(i)) continue;
        const double close = rootCloses[i] * (1 + contract.basis);
        // The day's return aims from the contract's own last close at the root's level plus basis.
        // Noise in one day's open is therefore corrected the next day, and contracts of one root
        // stay close together.
        Bar& b = out[i] = MakeBar(r, previous, close / previous - 1, 0, root.volatility, tick);
        BarOnGrid(b, tick);
        // Open interest builds up over a contract's life; an expired
        // contract's fell away again before its last day.
        const double x = (i - first) / lifeDays;
        // An active contract climbs from 0.15 to 1 of its base open interest. An expired one
        // starts at 0.1, peaks at 1 halfway (0.1 + 3.6 * 0.25) and returns to 0.1.
        const double shape = contract.info.active ? 0.15 + 0.85 * x : 0.1 + 3.6 * x * (1 - x);
        b.openInterest =
            static_cast<int32_t>(std::max(100.0, contract.baseOpenInterest * shape * (1 + 0.05 * r.Normal())));
        b.volume = static_cast<int32_t>(b.openInterest * r.Range(0.05, 0.3));
        previous = b.close;
    }
    FitToStoreType(out, contract.info.storeType);
    return out;
}

void FitToStoreType(Series& series, char storeType) {
    double highest = 0;
    // The close is included because close-only bars have no high.
    for (const Bar& b : series) highest = std::max({highest, b.high, b.close});
    double scale = 1;
    while (highest * scale > CeilingOf(storeType)) scale /= 10;
    const double tick = TickOf(storeType);
    for (Bar& b : series) {
        if (!b.HasData()) continue;
        // One power of ten applies to the whole series, so daily percentage moves survive apart
        // from rounding. A high of 45000 with store type D gives a scale of 0.1 and becomes 4500.
        // Volume and open interest are left as they are.
        b.open *= scale;
        b.high *= scale;
        b.low *= scale;
        b.close *= scale;
        BarOnGrid(b, tick);
    }
}
