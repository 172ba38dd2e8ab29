// "SK-SD" (class id 26): SK, the N-bar average of the library's Stochastic
// %K, and SD, the N-bar average of SK, both over windows growing together
// from 1 to N bars; value 1 is their difference.
#include "indicators/internal/storeddays.h"
#include "indicators/internal/walk.h"
#include "indicators/oscillators.h"
#include "market/calendar.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kStochasticClass = 27;
const char* const kValueNames[] = {"SK-SD", "SK", "SD", nullptr};

// SK and SD over windows growing together from 1 to N bars, a %K at a time.
struct SKSDSums {
    int period;
    float ks[22] = {}, sks[22] = {};
    int write = 1, read = 0, count = 1;
    float sumK = 0, sumSK = 0;

    TwoVal Take(float k) {
        ks[write] = k;
        sumK = sumK + k - ks[read];
        const float sk = sumK / count;
        sks[write] = sk;
        sumSK = sumSK + sk - sks[read];
        const float sd = sumSK / count;
        if (++write > period) write = 0;
        if (count < period)
            ++count;
        else if (++read > period)
            read = 0;
        return {sk, sd};
    }
};

// The real-time walk's state: each bar's %K read from the library's Stochastic.
struct SKSDState {
    static constexpr bool kReadsIndicators = true;
    Indicator* stochastic;
    SKSDSums sums;

    template <class B>
    TwoVal Bar(const B& bar) {
        return sums.Take(stochastic->GetUserValue1(ctbday(ll::DayOf(bar)), ll::TimeOf(bar)));
    }
};

// The daily walk's state: the %K of every day of the walk, read from the
// Stochastic's storage in one pass before the walk's first bar (the walk
// passing one record a day), each data bar taking its day's.
constexpr int kMostDays = 22 + kBlockBars;  // the warm-up and a block

struct StoredSKSDState {
    StochIndicator* stochastic;
    int end;  // the day after the walk's last
    SKSDSums sums;
    float k[kMostDays] = {};
    int passed = 0;

    void Begin(Ticker*, short from) {
        if (from < end)
            ll::StoredDays<TwoVal>::Read(*stochastic, from, from, std::min(end - from, kMostDays),
                                         [&](int i, const TwoVal& record) { k[i] = record.value1; });
    }
    void Holiday(const tagPriceData&) { ++passed; }
    TwoVal Bar(const tagPriceData&) { return sums.Take(k[passed++]); }
};

}  // namespace

SKSDIndicator::SKSDIndicator(IndicatorLibrary* owner) : TwoValInd(owner) { constant = {1, 21, 10, 10, "Periods"}; }

Indicator* SKSDIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) SKSDIndicator(library); }

const char* SKSDIndicator::GetClassNameA() { return "SK-SD"; }
int SKSDIndicator::isA() { return 26; }
DataClass SKSDIndicator::GetDataClass() { return 5; }
PlotClass SKSDIndicator::GetPlotClass() { return 6; }

float SKSDIndicator::GetUserValue1(short date, int32_t time) {
    const TwoVal& v = GetData(date, time);
    return v.value1 - v.value2;
}
float SKSDIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }
float SKSDIndicator::GetUserValue2(short date, int32_t time) { return GetData(date, time).value1; }
float SKSDIndicator::GetUserValue2(short date) { return GetUserValue2(date, 0); }
float SKSDIndicator::GetUserValue3(short date, int32_t time) { return GetData(date, time).value2; }
float SKSDIndicator::GetUserValue3(short date) { return GetUserValue3(date, 0); }

namespace {

// The bar before the requested one; false when there is none.
bool PreviousSKSDBar(IndicatorLibrary* library, short date, int32_t time, short& previous, int32_t& previousTime) {
    if (library->GetLibType() == 0) {
        Ticker* ticker = library->GetTicker();
        if (!ticker) return false;
        previous = nAgo(ticker, date, 1);
        previousTime = 0;
        return true;
    }
    CChartRTTicker* chart = library->GetRTTicker();
    RTPriceData bar{};
    if (!chart || !chart->GetPrice(cfbday(date), time, bar) || !chart->GetPrevPrice(bar)) return false;
    previous = ctbday(bar.day);
    previousTime = bar.time;
    return true;
}

}  // namespace

int SKSDIndicator::Barometer(short date, int32_t time) {
    const float sk = GetUserValue2(date, time), sd = GetUserValue3(date, time);
    short previous = 0;
    int32_t previousTime = 0;
    if (!PreviousSKSDBar(library, date, time, previous, previousTime)) return sk > sd ? 0 : 3;
    const float before = GetUserValue2(previous, previousTime);
    if (sk > sd) return before <= sk ? 0 : 1;
    return before < sk ? 2 : 3;
}

const char* const* SKSDIndicator::GetValueNames() { return kValueNames; }

int SKSDIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    Indicator* stochastic = library->GetIndicator(kStochasticClass);
    if (!stochastic) {
        TwoValInd::ComputeBlock(out, date, count, time, datesOut, timesOut);
        return 0;
    }
    ll::WalkRules rules;
    rules.warmup = constant.maximum + 1;
    rules.skipLeadingHolidays = true;
    rules.toLatest = false;
    Ticker* ticker = library->GetTicker();
    auto* stored = dynamic_cast<StochIndicator*>(stochastic);
    if (library->GetLibType() != 0 || !ticker || ticker->isWeekly() || !stored || rules.warmup + count > kMostDays) {
        SKSDState state{stochastic, {constant.value}};
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    }
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    StoredSKSDState state{stored, date + count, {constant.value}};
    return ll::DailyWalk(ticker, out, date, count, rules, state);
}
