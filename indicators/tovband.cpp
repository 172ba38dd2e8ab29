// The TOV bands: "IT ESA" times a factor fitted to the 145 bars before an
// anchor, so that at most nine of their high (low) to average ratios lie
// beyond it. Nothing is stored; a bind forgets anchor and factor.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/pens.h"
#include "market/calendar.h"
#include "market/ticker.h"
#include "rtchart/chartticker.h"

#include <algorithm>
#include <climits>

namespace {

// Scales the average of another indicator by one factor for the whole band. The first value asked
// for after a reset fixes the anchor through SetDate, which passes high or low to average ratios
// to ExtremeRatios and keeps its tenth as the factor. Later values reuse it whatever their date,
// until SetDate or Reset is called. The anchor in constant.value is a day number in a daily or
// weekly library and a bar index in a real-time one.
constexpr int kEsaClass = 2;  // "IT ESA"
constexpr int kNoAnchor = INT_MAX;
constexpr int kWindow = 145;
constexpr int kKept = 10;

// The ten most extreme ratios seen, most extreme first, starting as ten 1s;
// the factor is the tenth.
class ExtremeRatios {
public:
    // Starting from 1s keeps an upper factor at 1 or more and a lower one at 1 or less. With fewer
    // than ten ratios beyond 1, the factor stays 1.
    explicit ExtremeRatios(bool upper) : upper_(upper) { std::fill_n(kept_, kKept, 1.0f); }
    void Add(float ratio) {
        if (!Beyond(ratio, kept_[kKept - 1])) return;
        int k = kKept - 1;
        // Shifts less extreme ratios down one place and drops the tenth. For an upper band holding
        // 1.05, 1.03 and eight 1s, adding 1.04 gives 1.05, 1.04, 1.03 and seven 1s.
        for (; k > 0 && Beyond(ratio, kept_[k - 1]); --k) kept_[k] = kept_[k - 1];
        kept_[k] = ratio;
    }
    float Factor() const { return kept_[kKept - 1]; }

private:
    bool Beyond(float ratio, float kept) const { return upper_ ? ratio > kept : ratio < kept; }
    bool upper_;
    float kept_[kKept];
};

}  // namespace

TOVBandIndicator::TOVBandIndicator(IndicatorLibrary* owner, const ll::TovKind& kind)
    : Indicator(owner), factor(1), kind_(kind) {
    constant = {INT_MIN, INT_MAX, kNoAnchor, kNoAnchor, "Date"};
}

// The anchor sits in constant but is not counted, so TkrPrefs neither loads nor changes it.
int TOVBandIndicator::NumConstants() { return 0; }
const char* TOVBandIndicator::GetClassNameA() { return kind_.name; }
int TOVBandIndicator::isA() { return kind_.classId; }
DataClass TOVBandIndicator::GetDataClass() { return 1; }
PlotClass TOVBandIndicator::GetPlotClass() { return 2; }

void TOVBandIndicator::SetConstant(const Constant* in) { constant = in[0]; }
void TOVBandIndicator::SetConstant(const Constant& a, const Constant&, const Constant&) { constant = a; }

void TOVBandIndicator::GetPenColors(int* pen1, int* pen2, int* pen3) { ll::OneColourPens(penColor1, pen1, pen2, pen3); }

float TOVBandIndicator::GetUserValue1(short date, int32_t time) {
    // If SetDate finds no ticker or average it leaves the anchor unset, and the next call tries
    // again.
    if (constant.value == kNoAnchor) SetDate(0, date, 0, time);
    Indicator* esa = library->GetIndicator(kEsaClass);
    return esa ? esa->GetUserValue1(date, time) * factor : 0;
}

float TOVBandIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }

void TOVBandIndicator::SetDate(short first, short last) { SetDate(first, last, 0, 0); }

void TOVBandIndicator::SetDate(short, short last, int32_t, int32_t lastTime) {
    // Set before the early returns, so that a fit without data leaves the band on the average
    // itself.
    factor = 1;
    ExtremeRatios ratios(kind_.upper);
    Indicator* esa = library->GetIndicator(kEsaClass);
    auto add = [&](float extreme, float average) {
        if (average != 0) ratios.Add(extreme / average);
    };
    if (library->GetLibType() == 0) {
        Ticker* ticker = library->GetTicker();
        if (!ticker || !esa) return;
        const int step = ticker->isWeekly() ? 5 : 1;
        const int first = ticker->GetFirstData();
        const int newest = std::min<int>(last, ticker->GetLastData());
        const int anchor = first >= newest ? first : newest;
        constant.value = anchor;
        // The loop starts one step before the anchor, so the anchor's own bar is not used. For a
        // daily ticker with anchor 1000 and enough data, it covers 999 down to 855, which is 145
        // bars.
        int limit = std::max(anchor - kWindow * step, first);
        for (int day = anchor - step; day >= limit; day -= step) {
            const tagPriceData bar = ticker->GetPriceArray()[static_cast<short>(day)];
            if (bar.weekday == 7) {
                // A bar left out moves the limit one step further back, so it does not use up one
                // of the 145 places. The limit never passes the first data.
                limit = std::max(limit - step, first);
                continue;
            }
            add(kind_.upper ? bar.high : bar.low, esa->GetUserValue1(static_cast<short>(day)));
        }
    } else {
        CChartRTTicker* chart = library->GetRTTicker();
        RTPriceData bar{};
        if (!chart || !esa) return;
        const unsigned anchor = chart->GetIndex(cfbday(last), lastTime);
        constant.value = static_cast<int>(anchor);
        if (anchor == kNoIndex || !chart->GetEarliestPrice(bar)) return;
        // Real-time indexes grow toward older bars. From anchor 10 with the earliest bar at 100,
        // the loop takes 10 to 99: the anchor's bar is included, the earliest is not.
        const unsigned end = std::min(anchor + kWindow, chart->GetIndex(bar.day, bar.time));
        for (unsigned index = anchor; index < end && chart->GetPrice(index, bar); ++index)
            add(static_cast<float>(kind_.upper ? bar.high : bar.low), esa->GetUserValue1(ctbday(bar.day), bar.time));
    }
    factor = ratios.Factor();
}

int TOVBandIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

void TOVBandIndicator::Reset() {
    // The next GetUserValue1 sees no anchor and fits again.
    constant.value = kNoAnchor;
    factor = 1;
}

const char* const* TOVBandIndicator::GetValueNames() { return kind_.valueNames; }
