// What "High" and "Low" share: the extreme of the last N highs (lows), the
// current bar included, over a ring first filled with the walk's first bar;
// and a barometer that reads 0 on a bar that sets a new N-bar extreme.
#include "indicators/extremes.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/extreme.h"
#include "indicators/internal/pens.h"
#include "indicators/internal/walk.h"

namespace {

// Feeds each bar's high or low to a ring and gives the ring's extreme as the bar's value. The side
// is a template parameter, so ExtremeBlock picks one of two state types at run time before it
// starts the walk. ExtremeBarometer fetches the bar's own price, daily or real-time, and compares
// it with the computed value.
template <bool kHighs>
struct ExtremeState {
    int period;
    ll::RunningExtreme<kHighs> ring;

    template <class B>
    static float Price(const B& bar) {
        return static_cast<float>(kHighs ? bar.high : bar.low);
    }
    template <class B>
    void Seed(const B& bar) {
        // The state is built with an empty ring, so this has to run before the first Bar.
        ring.Start(period, Price(bar));
    }
    template <class B>
    OneVal Bar(const B& bar) {
        return {ring.Add(Price(bar))};
    }
};

}  // namespace

hiloIndicator::hiloIndicator(IndicatorLibrary* owner, const char* name) : OneValInd(owner), name_(name) {
    constant = {1, 125, 21, 21, "Periods"};
}

const char* hiloIndicator::GetClassNameA() {
    static char name[64];
    return ll::PeriodName(name, library, constant.value, name_);
}

DataClass hiloIndicator::GetDataClass() { return 1; }
PlotClass hiloIndicator::GetPlotClass() { return 2; }

void hiloIndicator::GetPenColors(int* pen1, int* pen2, int* pen3) { ll::OneColourPens(penColor1, pen1, pen2, pen3); }

int hiloIndicator::ExtremeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut,
                                bool highs) {
    ll::WalkRules rules;
    // The default of 21 periods asks for 22 warm-up bars, enough to replace all the copies of the
    // first bar in the ring.
    rules.warmup = constant.value + 1;
    rules.skipLeadingHolidays = true;
    if (highs) {
        ExtremeState<true> state{constant.value, {}};
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    }
    ExtremeState<false> state{constant.value, {}};
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}

int hiloIndicator::ExtremeBarometer(short date, int32_t time, bool highs) {
    float price = 0;
    if (library->GetLibType() == 0) {
        Ticker* ticker = library->GetTicker();
        // A missing ticker or bar reads 3, the same as a bar without a new extreme.
        if (!ticker) return 3;
        const tagPriceData& bar = ticker->GetPriceArray()[date];
        price = highs ? bar.high : bar.low;
    } else {
        CChartRTTicker* chart = library->GetRTTicker();
        RTPriceData bar{};
        if (!chart || !chart->GetPrice(cfbday(date), time, bar)) return 3;
        // The ring holds floats, so the double must be narrowed too: 10.1 as a float is slightly
        // above 10.1 as a double, and a new high would fail the test below.
        price = static_cast<float>(highs ? bar.high : bar.low);
    }
    const float extreme = GetUserValue1(date, time);
    // The window includes this bar, so a new extreme shows as equality: 52 against 52 reads 0, a
    // high of 51 reads 3. Matching an older extreme also reads 0.
    return (highs ? extreme <= price : extreme >= price) ? 0 : 3;
}
