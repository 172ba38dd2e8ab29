// The volume and open-interest averages. A block continues the averages of
// the block before it when that one is held; otherwise it warms up over 200
// bars, seeded with the first data bar's quantity.
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"
#include "indicators/volume.h"

#include <type_traits>

namespace {

// Reads the bar's quantity straight from the price data, while its two averages come from computed
// blocks through GetData. ComputeBlock fills both averages in one walk, one with the user's period
// and one with a fixed smoothing. The barometer compares the quantity with the user's average at
// this bar and the one before, and adjusts the MACD's reading accordingly.
constexpr int kWarmup = 200;
constexpr int kMacdClass = 14;
constexpr float kStockSmoothing = 0.095f, kMarketSmoothing = 0.072f;

// The quantity of a bar: volume (a real-time one times 0.01) or open interest.
template <class Volume>
struct Quantity {
    bool openInterest;
    Volume volume;
    float operator()(const tagPriceData& r) const {
        return openInterest ? static_cast<float>(r.openInterest) : volume(r);
    }
    // The volume member is not consulted here, so real-time callers may leave it unbound. A volume
    // of 12345 gives 123.45.
    float operator()(const RTPriceData& b) const {
        return openInterest ? static_cast<float>(b.openInterest) : static_cast<float>(b.volume * 0.01);
    }
};

}  // namespace

volumeAvgIndicator::volumeAvgIndicator(IndicatorLibrary* owner, const ll::IndicatorFacts& facts, bool openInterest)
    : Described(owner, facts), openInterest_(openInterest) {
    constant = {1, 200, 21, 21, "Avg. Periods"};
}

float volumeAvgIndicator::GetUserValue1(short date, int32_t time) {
    if (library->GetLibType() != 0) {
        CChartRTTicker* chart = library->GetRTTicker();
        RTPriceData bar{};
        // Without a chart or a bar at that time the value is 0, the same as for a bar with no
        // volume.
        if (!chart || !chart->GetPrice(cfbday(date), time, bar)) return 0;
        return Quantity<ll::BarVolume>{openInterest_, {}}(bar);
    }
    Ticker* ticker = library->GetTicker();
    if (!ticker) return 0;
    Quantity<ll::BarVolume> q{openInterest_, {}};
    if (!openInterest_) q.volume.Bind(ticker);  // open interest never reads the breadth totals
    return q(ticker->GetPriceArray()[date]);
}

float volumeAvgIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }
// Blocks hold only the averages, so the numbering shifts: user value 2 is the block's value1, and
// the expert-rating value is its value2.
float volumeAvgIndicator::GetUserValue2(short date, int32_t time) { return GetData(date, time).value1; }
float volumeAvgIndicator::GetUserValue2(short date) { return GetData(date, 0).value1; }
float volumeAvgIndicator::GetERValue(short date, int32_t time) { return GetData(date, time).value2; }
float volumeAvgIndicator::GetERValue(short date) { return GetData(date, 0).value2; }

int volumeAvgIndicator::Barometer(short date, int32_t time) {
    Indicator* macd = library->GetIndicator(kMacdClass);
    const int m = macd ? (library->GetLibType() != 0 ? macd->Barometer(date, time) : macd->Barometer(date)) : 4;
    short before = date;
    int32_t beforeTime = time;
    // With no bar to compare, the MACD's reading stands. At the oldest real-time bar PreviousBar
    // yields that same bar, so e1 equals e and the average counts as neither rising nor falling.
    if (!ll::PreviousBar(library, date, time, &before, &beforeTime)) return m;
    const float v = GetUserValue1(date, time), e = GetUserValue2(date, time);
    const float e1 = GetUserValue2(before, beforeTime);
    int code = m;
    // A 0 needs a quantity and an average that are not falling behind: v = 300 against e = 400
    // turns it into 2. A 2 becomes 0 only when both rise strictly, as with v = 500, e = 400, e1 =
    // 390. The two tests exclude each other, so the second cannot undo the first; ties keep the
    // reading.
    if (m == 0 && (e > v || e1 > e)) code = 2;
    if (code == 2 && v > e && e > e1) code = 0;
    if (code == 1 && v > e) code = 3;
    return code;
}

int volumeAvgIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                     int32_t* timesOut) {
    // Daily open interest keeps the stock smoothing even on a market.
    const bool market = ll::IsMarketTicker(library) && (!openInterest_ || library->GetLibType() != 0);
    erSmoothing_ = market ? kMarketSmoothing : kStockSmoothing;
    ll::BarVolume volume;
    if (library->GetLibType() == 0) volume.Bind(library->GetTicker());
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.carryHolidays = true;
    const TwoVal* last = library->GetLibType() == 0 ? ContinueFrom(date) : nullptr;
    // The held averages already contain the earlier bars, so warming up again would count those
    // bars twice.
    if (last) rules.warmup = 0;
    return ll::WithBarVolume(volume, [&](const auto& barVolume) {
        ll::TwoLineAverages<Quantity<std::decay_t<decltype(barVolume)>>> state{
            {openInterest_, barVolume},
            ll::ExponentialAverage(ll::ExponentialAverage::Alpha(constant.value)),
            ll::ExponentialAverage(erSmoothing_),
            constant.value == constant.defaultValue};
        if (last) state.Continue(*last);
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    });
}
