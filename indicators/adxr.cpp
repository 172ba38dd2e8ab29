// "ADX/R" (class id 7): Wilder's directional movement system with the user's
// period beside a fast one with fixed smoothing, computed in one pass. Every
// block warms up over 200 bars; the warm-up's first bar is its own previous
// bar, so its movements are 0.
#include "indicators/directional.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Computes six values a bar in one pass and serves them through getters that pick by index.
// ComputeBlock starts a fresh AdxState and gives it to Walk, which feeds it the bars in date
// order; each bar's result depends on the sums, averages and rings left by the bars before.
// Changing the constant also resets the ADX Rate indicator, whose values are derived from this
// one.
constexpr int kWarmup = 200;
// ADXR looks back n - 1 bars, 54 at most, so this size must grow with the maximum set in the
// constructor.
constexpr int kRing = 55;  // the constant's maximum
constexpr int kAdxRateClass = 59;
const char* const kValueNames[] = {"ADX", "ADXR", "ADX Support", nullptr};
constexpr ll::IndicatorFacts kFacts = {"ADX/R", 7, 5, 5, kValueNames};

// Both DI values are 0 while the range is 0, which avoids a division by zero. With tr 2 and plus
// 0.5, PlusDI is 25.
struct Smoothed {
    float tr = 0, plus = 0, minus = 0;
    float PlusDI() const { return tr != 0 ? 100 * plus / tr : 0; }
    float MinusDI() const { return tr != 0 ? 100 * minus / tr : 0; }
};

// The start values 0 and 50 are arbitrary and fade during the warm-up: with n 14 the first adx
// keeps a weight of (13/14)^200, under a millionth, but with n 55 still about 2.5 percent.
struct AdxState {
    CChartRTTicker* chart;
    int n;
    float adx = 0, dx = 50, fastAdx = 50;
    float ringAdx[kRing] = {}, ringFast[kRing] = {};
    int p = 0;
    bool first = true;
    float ph = 0, pl = 0, pc = 0;
    Smoothed wilder{}, fast{};

    template <class B>
    void Previous(const B& bar) {
        ph = static_cast<float>(bar.high);
        pl = static_cast<float>(bar.low);
        pc = static_cast<float>(bar.close);
    }
    void Seed(const tagPriceData& bar) { Previous(bar); }
    // A real-time bar is seeded from the bar before it on the chart, so its movements needn't be
    // 0.
    void Seed(const RTPriceData& bar) { Previous(ll::BarBefore(chart, bar)); }

    template <class B>
    SixVal Bar(const B& bar) {
        const float h = static_cast<float>(bar.high), l = static_cast<float>(bar.low);
        // Only the larger movement counts, and a tie goes to minus. With highs 10 then 12 and lows
        // 9 then 8, plus is 2 and minus 1, so plus stays 2 and minus becomes 0.
        float plus = h - ph, minus = pl - l;
        if (!(plus > 0)) plus = 0;
        if (!(minus > 0)) minus = 0;
        if (minus >= plus)
            plus = 0;
        else
            minus = 0;
        // Stretches the bar's range to the previous close, so gaps count: close 10, then high 13
        // and low 11, gives 3, not 2.
        const float tr = std::max(h, pc) - std::min(l, pc);
        if (first) {
            wilder = fast = {tr, plus, minus};
            first = false;
        } else {
            // These are decaying sums, while the fast ones are averages; the scale cancels in the
            // DI ratios as long as all three members are smoothed alike.
            wilder.tr = wilder.tr - wilder.tr / n + tr;
            wilder.plus = wilder.plus - wilder.plus / n + plus;
            wilder.minus = wilder.minus - wilder.minus / n + minus;
            fast.tr = 0.15f * tr + 0.85f * fast.tr;
            fast.plus = 0.85f * fast.plus + 0.15f * plus;
            fast.minus = 0.85f * fast.minus + 0.15f * minus;
        }
        const float pdi = wilder.PlusDI(), mdi = wilder.MinusDI();
        const float pdif = fast.PlusDI(), mdif = fast.MinusDI();
        // With both DIs at 0 there is no direction to measure: dx keeps its last value, and the
        // fast side falls back on fastAdx, which leaves that average unchanged.
        if (pdi + mdi != 0) dx = 100 * std::fabs(pdi - mdi) / (pdi + mdi);
        adx = ((n - 1) * adx + dx) / n;
        const float dxf = pdif + mdif != 0 ? 100 * std::fabs(pdif - mdif) / (pdif + mdif) : fastAdx;
        fastAdx = 0.1f * dxf + 0.9f * fastAdx;
        // Stored before the look-back below, because with n 1 that reads this very slot.
        ringAdx[p] = adx;
        ringFast[p] = fastAdx;
        // Adding kRing keeps the index from going negative: p 3 and n 14 give slot 45, 13 bars
        // back. The fast form looks back a fixed 9 bars.
        const float adxr = (ringAdx[(p - n + 1 + kRing) % kRing] + adx) * 0.5f;
        const float fastAdxr = (ringFast[(p - 9 + kRing) % kRing] + fastAdx) * 0.5f;
        p = (p + 1) % kRing;
        Previous(bar);
        return {{adx, adxr, fastAdx, fastAdxr, pdi - mdi, pdif - mdif}};
    }
};

}  // namespace

AdxrIndicator::AdxrIndicator(IndicatorLibrary* library) : Described(library, kFacts) {
    constant = {1, 55, 14, 14, "Avg. Periods"};
}

Indicator* AdxrIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) AdxrIndicator(library); }

void AdxrIndicator::SetConstant(const Constant* in) {
    Described::SetConstant(in);
    ResetAdxRate();
}

void AdxrIndicator::SetConstant(const Constant& a, const Constant& b, const Constant& c) {
    Described::SetConstant(a, b, c);
    ResetAdxRate();
}

void AdxrIndicator::ResetAdxRate() {
    // Skipped when the library has no such indicator.
    if (Indicator* rate = library->GetIndicator(kAdxRateClass)) rate->Reset();
}

float AdxrIndicator::GetUserValue1(short date, int32_t time) { return GetData(date, time).value[0]; }
float AdxrIndicator::GetUserValue1(short date) { return GetData(date, 0).value[0]; }
float AdxrIndicator::GetUserValue2(short date, int32_t time) { return GetData(date, time).value[1]; }
float AdxrIndicator::GetUserValue2(short date) { return GetData(date, 0).value[1]; }
// "ADX Support" is a fixed level, the same for every bar.
float AdxrIndicator::GetUserValue3(short, int32_t) { return 25; }
float AdxrIndicator::GetUserValue3(short) { return 25; }
float AdxrIndicator::GetERValue(short date, int32_t time) { return GetData(date, time).value[2]; }
float AdxrIndicator::GetERValue(short date) { return GetData(date, 0).value[2]; }
float AdxrIndicator::GetFastADXR(short date, int32_t time) { return GetData(date, time).value[3]; }
float AdxrIndicator::GetFastADXR(short date) { return GetData(date, 0).value[3]; }

float AdxrIndicator::DIDifference(short date, int32_t time, bool fast) {
    return GetData(date, time).value[fast ? 5 : 4];
}

// Falling ADX: 2 (1 when -DI leads); otherwise 0 (3 when -DI leads).
int AdxrIndicator::Barometer(short date, int32_t time) {
    short before = date;
    int32_t beforeTime = time;
    // 4 means there is no earlier bar to compare with. An unchanged ADX is treated as rising.
    if (!ll::PreviousBar(library, date, time, &before, &beforeTime)) return 4;
    const bool leading = DIDifference(date, time, false) >= 0;
    const float adx = GetUserValue1(date, time);
    if (GetUserValue1(before, beforeTime) > adx) return leading ? 2 : 1;
    return leading ? 0 : 3;
}

int AdxrIndicator::ComputeBlock(SixVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    AdxState state{library->GetRTTicker(), constant.value};
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.skipLeadingHolidays = true;
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
