// "MF OSC" (class id 18): the library's MnyFlow at each bar less its value N
// bars earlier; no warm-up.
#include "indicators/internal/barometers.h"
#include "indicators/internal/tradingback.h"
#include "indicators/internal/walk.h"
#include "indicators/moneyflow.h"

#include <new>

namespace {

// Computes how far the library's class 16 indicator has moved over N bars. ComputeBlock looks that
// indicator up and packs it into MfOscState with the means of stepping back, by day or by chart
// index. Walk then takes the bars through the Bar overload for their type, which subtracts the
// older reading from the current one.
constexpr int kMnyFlowClass = 16;
const char* const kValueNames[] = {"MF OSC", nullptr};
constexpr ll::IndicatorFacts kFacts = {"MF OSC", 18, 5, 7, kValueNames};

struct MfOscState {
    static constexpr bool kReadsIndicators = true;
    Indicator* flow;
    ll::TradingDaysBack back;
    CChartRTTicker* chart;
    int n;

    OneVal Bar(const tagPriceData& bar) {
        const short day = ctbday(bar.date);
        return {flow->GetUserValue1(day) - flow->GetUserValue1(back(day))};
    }
    // The held bar N older; the bar itself (a change of 0) when none is.
    OneVal Bar(const RTPriceData& bar) {
        RTPriceData older{};
        const unsigned index = chart->GetIndex(bar.day, bar.time);
        // A larger index is an older bar, hence the plus sign.
        if (!chart->GetPrice(index + n, older)) older = bar;
        return {flow->GetUserValue1(ctbday(bar.day), bar.time) - flow->GetUserValue1(ctbday(older.day), older.time)};
    }
};

}  // namespace

MfOscIndicator::MfOscIndicator(IndicatorLibrary* library) : Described(library, kFacts) {
    constant = {1, 60, 21, 21, "Periods"};
}

Indicator* MfOscIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) MfOscIndicator(library); }

int MfOscIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }

int MfOscIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Indicator* flow = library->GetIndicator(kMnyFlowClass);
    // Without the source indicator there is nothing to subtract, so no bar is walked and the count
    // is 0.
    if (!flow) return 0;
    MfOscState state{flow, ll::TradingDaysBack(library->GetTicker(), constant.value), library->GetRTTicker(),
                     constant.value};
    // The default rules are enough because Bar keeps no running state: each value rests on two
    // reads of flow.
    ll::WalkRules rules;
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
