// P-Vol and N-Vol: an index that moves by the bar's percent change on bars
// whose volume rose (P-Vol) or fell (N-Vol), and its exponential average. A
// block continues a held block before it; else it takes the index from a held
// block after it, walked back to its warm-up start; else it warms up from 100.
#include "indicators/cumulative.h"
#include "indicators/internal/averages.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/cumulative.h"
#include "indicators/internal/walk.h"

#include <algorithm>
#include <type_traits>

namespace {

constexpr int kWarmup = 200;

template <class Volume>
struct VolIndexState {
    ll::BasicContribution<Volume> contribution;
    CChartRTTicker* chart;
    float k;
    float x = 100, a = 100;
    bool continued = false;
    tagPriceData previous{};
    RTPriceData previousRt{};
    TwoVal carried{};

    void Seed(const tagPriceData& bar) {
        if (!continued) previous = bar;
    }
    void Seed(const RTPriceData& bar) { previousRt = ll::BarBefore(chart, bar); }
    template <class B>
    TwoVal Bar(const B& bar) {
        B& before = Previous(bar);
        x = x + contribution(bar, before);
        before = bar;
        a = (1 - k) * a + k * x;
        return {x, a};
    }
    tagPriceData& Previous(const tagPriceData&) { return previous; }
    RTPriceData& Previous(const RTPriceData&) { return previousRt; }
};

}  // namespace

volIndexIndicator::volIndexIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts, ll::TotalKind kind)
    : Described(library, facts), kind_(kind) {
    constant = {1, 60, 21, 21, "Avg. Periods"};
}

int volIndexIndicator::Barometer(short date, int32_t time) { return ll::SignalBarometer(this, date, 5, time); }

int volIndexIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut,
                                    int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    const float k = ll::ExponentialAverage::Alpha(constant.value);
    ll::WalkRules rules;
    rules.warmup = kWarmup;
    rules.skipLeadingHolidays = true;
    rules.carryHolidays = true;
    if (library->GetLibType() != 0) {
        VolIndexState<ll::RecordVolume> state{{kind_, {}}, library->GetRTTicker(), k};
        state.x = state.a = 0;
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    }
    Ticker* ticker = library->GetTicker();
    if (!ticker) return 0;
    ll::BarVolume volume;
    volume.Bind(ticker);
    return ll::WithBarVolume(volume, [&](const auto& barVolume) {
        VolIndexState<std::decay_t<decltype(barVolume)>> state{{kind_, barVolume}, library->GetRTTicker(), k};
        VPriceArray& prices = ticker->GetPriceArray();
        short from = 0;
        if (const TwoVal* last = ContinueFrom(date)) {
            state.x = last->value1;
            state.a = last->value2;
            state.carried = *last;
            state.continued = true;
            state.previous = prices[static_cast<short>(ll::PreviousDataDay(ticker, date))];
            rules.warmup = 0;
            rules.skipLeadingHolidays = false;  // the block's first holidays carry the last values
        } else if (const TwoVal* next = DeriveFrom(date, &from)) {
            // The index at the warm-up start: the later block's, less what each
            // bar from there on added.
            const int step = ticker->isWeekly() ? 5 : 1;
            int start = std::max<int>(date - kWarmup * step, ticker->GetFirstData());
            while (start < date && prices[static_cast<short>(start)].weekday == 7) start += step;
            state.a = next->value2;
            const ll::RecordWindow records(ticker, start, from);
            state.x = ll::DeriveBackward<TwoVal>(
                ticker, nullptr, static_cast<short>(start), 0, from, next->value1, ll::HolidayTotal::Later,
                [&](short later, short earlier) { return state.contribution(records[later], records[earlier]); },
                [&](short day) { return records.IsHoliday(day); });
        }
        return Walk(out, date, count, time, datesOut, timesOut, rules, state);
    });
}
