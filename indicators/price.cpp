// "Close" (class id 61): the fields of the bound ticker's record at a date,
// read from its price cache and, for a Market, its breadth cache; nothing
// stored.
#include "indicators/internal/barometers.h"
#include "indicators/momentum.h"
#include "market/market.h"

#include <new>

namespace {
const char* const kValueNames[] = {"Close",      "High",        "Low",        "Open",        "New Highs",
                                   "New Lows",   "Adv Issues",  "Dec Issues", "Unch Issues", "Adv Volume",
                                   "Dec Volume", "Unch Volume", nullptr};
}  // namespace

PriceIndicator::PriceIndicator(IndicatorLibrary* library) : Indicator(library) {}

Indicator* PriceIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) PriceIndicator(library); }

int PriceIndicator::NumConstants() { return 0; }
const char* PriceIndicator::GetClassNameA() { return "Close"; }
int PriceIndicator::isA() { return 61; }
DataClass PriceIndicator::GetDataClass() { return 5; }
PlotClass PriceIndicator::GetPlotClass() { return 2; }

float PriceIndicator::GetUserValue1(short date, int32_t) {
    Ticker* ticker = library->GetTicker();
    return ticker ? ticker->GetPriceArray()[date].close : 0;
}

float PriceIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }

int PriceIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

float PriceIndicator::GetValue(short date, int n) {
    Ticker* ticker = library->GetTicker();
    if (!ticker) return 0;
    if (n >= 5 && n <= 12) {
        auto* market = ticker->isA() == ctMarket ? dynamic_cast<Market*>(ticker) : nullptr;
        if (!market) return 0;
        const tagMarketData& day = market->GetMarketArray()[date];
        switch (n) {
        case 5:
            return day.newHighs;
        case 6:
            return day.newLows;
        case 7:
            return day.advances;
        case 8:
            return day.declines;
        case 9:
            return day.unchanged;
        case 10:
            return static_cast<float>(day.upVolume);
        case 11:
            return static_cast<float>(day.downVolume);
        default:
            return static_cast<float>(day.unchangedVolume);
        }
    }
    const tagPriceData& bar = ticker->GetPriceArray()[date];
    switch (n) {
    case 2:
        return bar.high;
    case 3:
        return bar.low;
    case 4:
        return bar.open;
    default:
        return bar.close;
    }
}

const char* const* PriceIndicator::GetValueNames() { return kValueNames; }
