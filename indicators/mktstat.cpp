// "Mkt Stat": a smoothed close E' = 0.9275 E + 0.0725 close, its change m in
// hundredths of a percent and the change's acceleration A, classified into a
// status 1..6 per bar, warmed up over 200 bars.
#include "indicators/expert.h"
#include "indicators/internal/marketstate.h"
#include "indicators/internal/volumebars.h"
#include "indicators/internal/walk.h"

#include <cmath>

namespace ll {

// Gives each bar a status from 1 to 6. MarketState sorts the change m and acceleration a into a
// raw state, then adjusts it by the previous status. MarketStatusState carries the smoothed close,
// m, a and status from bar to bar, so its results depend on Seed coming first and on the bars'
// order.
int MarketState(int m, int a, int previous) {
    int state;
    // With m at -10, an a of -15 gives 4, -5 gives 5, 5 gives 6 and 15 gives 1.
    if (m < 0)
        state = a < m ? 4 : a < 0 ? 5 : a < -m ? 6 : 1;
    else if (a > m)
        state = 1;
    else if (a > 0)
        state = 2;
    else if (static_cast<float>(-a) < 0.3f * static_cast<float>(m))
        state = 2;
    else
        state = -a < m ? 3 : 4;
    // Raw states 1 and 4 stand whatever came before; the others depend on it. With m 10 and a -2
    // the raw state is 2, as 2 is under 0.3 * 10, but after a 4 it becomes 6.
    const bool afterFall = previous == 4 || previous == 5;
    switch (state) {
    case 2:
        return afterFall ? 6 : previous == 6 ? 1 : 2;
    case 3:
        return afterFall ? 5 : previous == 6 ? 4 : 3;
    case 5:
        return previous >= 1 && previous <= 3 ? 4 : 5;
    case 6:
        return previous == 1 || previous == 2 ? 2 : previous == 3 ? 1 : 6;
    default:
        return state;
    }
}

}  // namespace ll

namespace {

struct MarketStatusState {
    bool market;  // ClassType 8: the acceleration is smoothed (daily only)
    float e = 0;
    int mPrev = 0, aPrev = 0, sPrev = 1;

    template <class B>
    void Seed(const B& bar) {
        e = static_cast<float>(bar.close);
    }
    OneInt Bar(const tagPriceData& bar) { return Step(bar.close, market); }
    OneInt Bar(const RTPriceData& bar) { return Step(static_cast<float>(bar.close), false); }

    OneInt Step(float close, bool smoothed) {
        const float e1 = 0.9275f * e + 0.0725f * close;
        // The test for 0 avoids a division by zero. From e 100, a close of 110 gives e1 100.725
        // and m 71, cut from about 71.98.
        const int m = e1 == 0 ? 0 : static_cast<int>(std::trunc((e1 - e) / e1 * 10000));
        int a = m - mPrev;
        if (smoothed) {
            // Without a smoothed close the change term is 0.
            const float change = e1 == 0 ? 0.0f : 0.1f * 10000 * static_cast<float>(m - mPrev) / e1;
            a = static_cast<int>(std::trunc(0.9f * static_cast<float>(aPrev) + change));
        }
        const int state = ll::MarketState(m, a, sPrev);
        e = e1;
        mPrev = m;
        aPrev = a;
        sPrev = state;
        return {state};
    }
};

}  // namespace

int MarketStatusIndicator::ComputeBlock(OneInt* out, short date, int count, int32_t time, short* datesOut,
                                        int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    if (library->GetLibType() == 0 && !library->GetTicker()) return 0;
    MarketStatusState state{ll::IsMarketTicker(library)};
    ll::WalkRules rules;
    // After 200 bars the seed's weight in e is 0.9275 to the 200th power, about 3e-7, so the
    // starting close hardly matters.
    rules.warmup = 200;
    rules.skipLeadingHolidays = true;
    rules.toLatest = false;
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
