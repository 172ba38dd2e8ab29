// The demo's price histories: one bar per day index, made by random walks
// with trends, gaps, quiet days and halts, on the grid of each store type.
// A bar whose close is 0 has no data (holidays, halts, days outside the
// ticker's span); every other bar has positive prices with low <= open,
// close <= high, except mutual funds, which carry only a close.
#pragma once

#include "tools/mkdemo/days.h"
#include "tools/mkdemo/universe.h"

#include <cstdint>
#include <vector>

struct Bar {
    double open = 0, high = 0, low = 0, close = 0;
    int32_t volume = 0;
    int32_t openInterest = 0;

    bool HasData() const { return close > 0; }
};

using Series = std::vector<Bar>;

// The daily returns every stock shares: the whole market's, and each
// sector's, both with regimes of rising and falling drift.
struct Factors {
    std::vector<double> market;
    std::vector<std::vector<double>> sector;
};

Factors MakeFactors(uint64_t seed, const Universe& universe, const DemoDays& days);

// A stock's history at its post-split level (the level after its split, for
// the whole span); ApplySplit then raises the days before the split.
Series StockSeries(uint64_t seed, int number, const StockPlan& stock, const Universe& universe, const Factors& factors,
                   const DemoDays& days);
// Multiplies prices before the split day by the ratio and divides volumes.
void ApplySplit(Series& series, const StockPlan& stock);

// A warrant priced from its stock (at the stock's post-split level).
Series WarrantSeries(uint64_t seed, int number, const WarrantPlan& warrant, const Series& underlying);
// Net asset values, close only.
Series FundSeries(uint64_t seed, int number, const FundPlan& fund, const Factors& factors, const DemoDays& days);
// The closes of a futures root over every trading day of the demo.
std::vector<double> FuturesRootCloses(uint64_t seed, int number, const FuturesRoot& root, const DemoDays& days);
// One contract of a root, with open interest.
Series FuturesSeries(uint64_t seed, int number, const FuturesPlan& contract, const FuturesRoot& root,
                     const std::vector<double>& rootCloses, const DemoDays& days);

// Puts every price on the store type's grid (32nds, cents, ten-thousandths or
// whole numbers), keeping low <= open, close <= high, and scales the whole
// series down by tens while its highest price would not fit the 16-bit whole
// part of the file records.
void FitToStoreType(Series& series, char storeType);
