// The bar walks every block computation runs a state over. Daily (or weekly)
// walk: from a warm-up start K bars before the block to its end, the state
// taking each data record, holiday records (weekday 7) taking no part; bars
// before the block only warm the state up, each later bar fills its own
// slot. Real-time walk: the chart ticker's bars from the oldest on.
//
// A state has `Record Bar(const Bar&)` for tagPriceData and RTPriceData, and
// may have `Begin(Ticker*, short start)` (before the daily walk),
// `Holiday(const tagPriceData&)` (with each holiday record walked),
// `Seed(const Bar&)` (with the walk's first data bar, before it is taken) and
// `Record carried` (what a holiday repeats before the walk's first data bar:
// the values a continued computation starts from). A state whose bars read
// other indicators sets kReadsIndicators, so the walk never keeps a pointer
// into the price cache across a bar.
#pragma once

#include "indicators/storage.h"
#include "market/calendar.h"
#include "market/ticker.h"
#include "rtchart/chartticker.h"

#include <algorithm>
#include <type_traits>

namespace ll {

struct WalkRules {
    int warmup = 0;  // K, in bars
    bool skipLeadingHolidays = false;
    bool endBound = false;       // stop after the ticker's last data bar
    bool carryHolidays = false;  // a holiday's slot repeats the last data bar's values
    bool toLatest = true;        // real time: through the latest bar, else to the requested one
};

template <class State, class Bar>
concept SeededBy = requires(State state, const Bar& bar) {
    state.Seed(bar);
};
template <class State>
concept BegunByTicker = requires(State state, Ticker* ticker, short day) {
    state.Begin(ticker, day);
};
template <class State>
concept SeesHolidays = requires(State state, const tagPriceData& record) {
    state.Holiday(record);
};
template <class State>
concept ReadsIndicators = State::kReadsIndicators;
template <class State>
concept Carrying = requires(State state) {
    state.carried;
};

// Hands take(record, day) the price records of days [from, end) in the
// ticker's step: daily, a page of the cache at a time, read in place (no
// store into the cache between bars, so a caller's running values stay in
// registers); weekly, or when `copies` (a take that reads other indicators
// may reload the pages), each record copied.
template <bool copies, class Take>
__attribute__((always_inline)) inline void ForEachRecord(VPriceArray& prices, int from, int end, int step, Take take) {
    if (step == 1 && !copies) {
        for (int day = from; day < end;) {
            int run = 0;
            const tagPriceData* records = prices.PageRun(static_cast<short>(day), run);
            run = std::min(run, end - day);
            for (int k = 0; k < run; ++k, ++day) take(records[k], day);
        }
    } else {
        for (int day = from; day < end; day += step) {
            const tagPriceData record = prices[static_cast<short>(day)];
            take(record, day);
        }
    }
}

template <class Record, class State>
__attribute__((flatten)) int DailyWalkOn(Ticker* ticker, Record* out, short date, int count, const WalkRules& rules,
                                         State& state) {
    const int step = ticker->isWeekly() ? 5 : 1;
    VPriceArray& prices = ticker->GetPriceArray();
    int start = std::max<int>(date - rules.warmup * step, ticker->GetFirstData());
    int end = date + count * step;
    if (rules.endBound) end = std::min(end, ticker->GetLastData() + step);
    if (rules.skipLeadingHolidays)
        while (start < end && prices[static_cast<short>(start)].weekday == 7) ++start;
    if constexpr (BegunByTicker<State>) state.Begin(ticker, static_cast<short>(start));

    // Slots follow the bars' days, so a walk that starts inside the block
    // (its first days without data) still fills each day's own slot.
    int slot = start > date ? (start - date) / step : 0;
    bool seeded = false;
    Record last{};
    if constexpr (Carrying<State>) last = state.carried;
    auto take = [&](const tagPriceData& record, int day) __attribute__((always_inline)) {
        if (record.weekday == 7) {
            if constexpr (SeesHolidays<State>) state.Holiday(record);
            if (rules.carryHolidays) out[slot] = last;
        } else {
            if constexpr (SeededBy<State, tagPriceData>)
                if (!seeded) state.Seed(record);
            seeded = true;
            out[slot] = last = state.Bar(record);
        }
        if (day >= date) ++slot;
    };
    ForEachRecord<ReadsIndicators<State>>(prices, start, end, step, take);
    return 1;
}

// The walk runs on a copy of the state, which no store into the block can
// alias, so the state's running values stay in registers across bars.
template <class Record, class State>
int DailyWalk(Ticker* ticker, Record* out, short date, int count, const WalkRules& rules, State& state) {
    if (!ticker) return 0;
    if constexpr (std::is_copy_constructible_v<State> && std::is_copy_assignable_v<State>) {
        State local = state;
        const int result = DailyWalkOn(ticker, out, date, count, rules, local);
        state = local;
        return result;
    } else {
        return DailyWalkOn(ticker, out, date, count, rules, state);
    }
}

// Returns the index of the newest entry written; 0 when the requested bar is
// not held.
template <class Record, class State>
int RealTimeWalk(CChartRTTicker* chart, Record* out, short date, int32_t time, short* datesOut, int32_t* timesOut,
                 const WalkRules& rules, State& state) {
    if (!chart) return 0;
    unsigned first = chart->GetIndex(cfbday(date), time);
    RTPriceData bar{};
    if (first == kNoIndex || !chart->GetEarliestPrice(bar)) return 0;
    const unsigned oldest = chart->GetIndex(bar.day, bar.time);
    if (oldest == kNoIndex) return 0;
    const unsigned end = std::min(first + kRealTimeEntries, oldest);
    if (rules.toLatest && end - first < static_cast<unsigned>(kRealTimeEntries)) first = 0;
    int k = 0;
    for (unsigned index = end; k < kRealTimeEntries && chart->GetPrice(index, bar); --index) {
        if constexpr (SeededBy<State, RTPriceData>)
            if (k == 0) state.Seed(bar);
        out[k] = state.Bar(bar);
        datesOut[k] = bar.day;
        timesOut[k] = bar.time;
        ++k;
        if (index == first) break;
    }
    return static_cast<int>(end - first);
}

// The calendar day and the time of a bar: real-time bars have a time, daily
// records read time 0.
inline short DayOf(const tagPriceData& bar) { return bar.date; }
inline short DayOf(const RTPriceData& bar) { return bar.day; }
inline int32_t TimeOf(const tagPriceData&) { return 0; }
inline int32_t TimeOf(const RTPriceData& bar) { return bar.time; }

}  // namespace ll

template <class Record>
template <class State>
int BlockData<Record>::Walk(Record* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut,
                            const ll::WalkRules& rules, State& state) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    if (library->GetLibType() != 0)
        return ll::RealTimeWalk(library->GetRTTicker(), out, date, time, datesOut, timesOut, rules, state);
    return ll::DailyWalk(library->GetTicker(), out, date, count, rules, state);
}
