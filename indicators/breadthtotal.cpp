// "AD Line" and "SumInd": running totals of a breadth input. A block is
// derived backwards from a held block after it, else continues a held block
// before it, else warms up over 200 bars from 0. Holidays read 0, but a
// derived block's holidays hold the total of the next data bar.
#include "indicators/breadth.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/breadth.h"
#include "indicators/internal/cumulative.h"

namespace {
constexpr int kWarmup = 200;
}

breadthTotalIndicator::breadthTotalIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts, Input input)
    : Described(library, facts), input_(input) {}

int breadthTotalIndicator::NumConstants() { return 0; }

int breadthTotalIndicator::Barometer(short date, int32_t time) { return ll::SlopeBarometer(this, date, 5, time); }

int breadthTotalIndicator::ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut,
                                        int32_t* timesOut) {
    BlockData::ComputeBlock(out, date, count, time, datesOut, timesOut);
    Market* market = ll::BoundMarket(library);
    if (!market) return 0;
    VMarketArray& breadth = market->GetMarketArray();
    short from = 0;
    if (const OneVal* anchor = DeriveFrom(date, &from)) {
        ll::DeriveBackward(
            market, out, date, count, from, anchor->value, ll::HolidayTotal::Later,
            [&](short later, short) { return input_(library, later, breadth[later]); },
            [&](short day) { return ll::IsBreadthHoliday(breadth[day]); });
        return 1;
    }
    const int step = market->isWeekly() ? 5 : 1;
    float total = 0;
    int start = date;
    if (const OneVal* last = ContinueFrom(date)) {
        total = last->value;
    } else {
        start = ll::WarmupStart(market, date, kWarmup);
        VPriceArray& prices = market->GetPriceArray();
        while (start < date + count * step && prices[static_cast<short>(start)].weekday == 7) start += step;
    }
    ll::WalkBreadth(market, date, count, start, [&](const tagMarketData& r, int slot, short day) {
        if (ll::IsBreadthHoliday(r)) return;
        total = total + input_(library, day, r);
        out[slot] = {total};
    });
    return 1;
}
