// The totals OBV, AcmDis and MnyFlow. A block is derived backwards from a
// held block after it, else continues a held block before it, else warms up
// over 200 bars from a fixed start (1000 for OBV and AcmDis, 0 for MnyFlow).
// Forward walks leave holidays 0; AcmDis and MnyFlow stop at the last data.
#include "indicators/cumulative.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/cumulative.h"
#include "indicators/internal/walk.h"
#include "market/classtype.h"

#include <algorithm>
#include <type_traits>

namespace {

constexpr int kWarmup = 200;

// The walk of one kind's total.
template <ll::TotalKind K, class Volume>
struct TotalState {
    ll::BasicContribution<Volume> contribution;
    CChartRTTicker* chart;
    float total;
    bool continued = false;
    tagPriceData previous{};
    RTPriceData previousRt{};

    void Seed(const tagPriceData& bar) {
        if (!continued) previous = bar;
    }
    // A real-time OBV compares its first bar with the held bar before it.
    void Seed(const RTPriceData& bar) { previousRt = K == ll::TotalKind::Obv ? ll::BarBefore(chart, bar) : bar; }
    template <class B>
    OneVal Bar(const B& bar) {
        B& before = Previous(bar);
        total = total + contribution.template Of<K>(bar, before);
        before = bar;
        return {total};
    }
    tagPriceData& Previous(const tagPriceData&) { return previous; }
    RTPriceData& Previous(const RTPriceData&) { return previousRt; }
};

float StartTotal(ll::TotalKind kind, bool realTime) {
    if (kind == ll::TotalKind::MnyFlow || (realTime && kind == ll::TotalKind::Obv)) return 0;
    return 1000;
}

}  // namespace

totalIndicator::totalIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts, ll::TotalKind kind)
    : Described(library, facts), kind_(kind) {}

int totalIndicator::NumConstants() { return 0; }

int totalIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

int totalIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    const bool realTime = library->GetLibType() != 0;
    Ticker* ticker = library->GetTicker();
    ll::BarVolume volume;
    if (!realTime) {
        if (!ticker) return 0;
        if (kind_ == ll::TotalKind::Obv && !(ticker->GetAttributes() & ATTR_VOLUME)) return 0;
        volume.Bind(ticker);
    }
    const ll::Contribution contribution{kind_, volume};
    return contribution.Dispatch([&]<ll::TotalKind K>() {
        return ll::WithBarVolume(volume, [&](const auto& barVolume) {
            TotalState<K, std::decay_t<decltype(barVolume)>> state{
                {kind_, barVolume}, library->GetRTTicker(), StartTotal(kind_, realTime)};
            ll::WalkRules rules;
            rules.warmup = kWarmup;
            rules.skipLeadingHolidays = true;
            rules.endBound = kind_ != ll::TotalKind::Obv;
            if (!realTime) {
                VPriceArray& prices = ticker->GetPriceArray();
                short from = 0;
                if (const OneVal* anchor = DeriveFrom(date, &from)) {
                    const ll::HolidayTotal holidays =
                        kind_ == ll::TotalKind::Obv ? ll::HolidayTotal::Later : ll::HolidayTotal::Earlier;
                    // From the block's end back to the data bar before it, at most 240 bars before.
                    const int step = ticker->isWeekly() ? 5 : 1;
                    const ll::RecordWindow records(
                        ticker, std::max<int>(date - kBlockBars * step, ticker->GetFirstData()), from);
                    ll::DeriveBackward(
                        ticker, out, date, count, from, anchor->value, holidays,
                        [&](short later, short earlier) {
                            return state.contribution.template Of<K>(records[later], records[earlier]);
                        },
                        [&](short day) { return records.IsHoliday(day); });
                    return 1;
                }
                if (const OneVal* last = ContinueFrom(date)) {
                    state.total = last->value;
                    state.continued = true;
                    state.previous = prices[static_cast<short>(ll::PreviousDataDay(ticker, date))];
                    rules.warmup = 0;
                }
            }
            return Walk(out, date, count, time, datesOut, timesOut, rules, state);
        });
    });
}
