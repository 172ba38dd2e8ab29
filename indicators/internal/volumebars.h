// The bar quantities of the volume families: a bar's volume (the breadth
// record's total volume for a market, whose bars are breadth records), the
// library's kind of ticker, and the bar before another (a real-time walk's
// oldest, a barometer's).
#pragma once

#include "indicators/library.h"
#include "market/calendar.h"
#include "market/marketarray.h"
#include "market/ticker.h"
#include "rtchart/chartticker.h"

#include <cstdint>

namespace ll {

// The volume of a bar of a ticker whose volumes are its records' own: what a
// BarVolume bound to it gives, with no test for breadth totals at each bar.
struct RecordVolume {
    float operator()(const tagPriceData& record) const {
        return static_cast<float>(static_cast<uint32_t>(record.volume));
    }
    float operator()(const RTPriceData& bar) const { return static_cast<float>(bar.volume); }
};

class BarVolume {
public:
    // Reads breadth totals when the ticker's mask has the market bit 0x20.
    void Bind(Ticker* ticker);
    float operator()(const tagPriceData& record) const {
        if (breadth_) return static_cast<float>((*breadth_)[ctbday(record.date)].totalVolume);
        return RecordVolume{}(record);
    }
    float operator()(const RTPriceData& bar) const { return RecordVolume{}(bar); }

    // Whether the volumes are the breadth totals.
    bool ReadsBreadth() const { return breadth_ != nullptr; }

private:
    VMarketArray* breadth_ = nullptr;
};

// Calls fn(volume) when it reads breadth totals, else fn(RecordVolume{}), so
// that a walk templated on its volume keeps that test out of its bars.
template <class Fn>
auto WithBarVolume(const BarVolume& volume, Fn fn) {
    if (volume.ReadsBreadth()) return fn(volume);
    return fn(RecordVolume{});
}

// Whether the bound ticker (daily) or the chart ticker's symbol (real time)
// is a market (class type 8).
bool IsMarketTicker(IndicatorLibrary* library);

// The held bar just older than `bar`, or `bar` itself when it is the oldest.
RTPriceData BarBefore(CChartRTTicker* chart, const RTPriceData& bar);
// The bar before the one at (date, time), as the barometers compare them:
// the previous business day (nAgo) in a daily library, BarBefore in a
// real-time one. False without a ticker or when the real-time bar is not held.
bool PreviousBar(IndicatorLibrary* library, short date, int32_t time, short* day, int32_t* barTime);

// The last data bar before the day (at most 240 bars back, and not before the
// first data), in the ticker's step; -1 when there is none.
int PreviousDataDay(Ticker* ticker, int day);
// The first data bar at or after the day (at most 239 bars on, and not past
// the last data); -1 when there is none.
int NextDataDay(Ticker* ticker, int day);

}  // namespace ll
