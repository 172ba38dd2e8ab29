// Trend-line anchors: validity, order, and fitting into a window and band.
#include "indicators/trendlines.h"

#include "market/calendar.h"
#include "rtchart/chartticker.h"

#include <cmath>
#include <utility>

int IsValidTrendLine(TrendLine* line) {
    if (line->Price(0) == line->Price(1) && line->Date(0) == line->Date(1)) return 0;
    return line->Date(1) >= line->Date(0) ? 1 : 0;
}

int IsValidTrendLine(RTTrendLine* line) {
    if (line->Price(0) == line->Price(1) && line->Date(0) == line->Date(1) && line->Time(0) == line->Time(1)) return 0;
    if (line->Date(1) > line->Date(0)) return 1;
    return line->Date(1) == line->Date(0) && line->Time(1) >= line->Time(0) ? 1 : 0;
}

namespace {

void SwapAnchors(TrendLine* line) {
    std::swap(line->Date(0), line->Date(1));
    std::swap(line->Price(0), line->Price(1));
    std::swap(line->Point(0), line->Point(1));
}

}  // namespace

int NormalizeTrendLine(TrendLine* line) {
    if (line->Date(1) >= line->Date(0)) return 0;
    SwapAnchors(line);
    return 1;
}

int NormalizeRTTrendLine(RTTrendLine* line) {
    const bool later =
        line->Date(0) > line->Date(1) || (line->Date(0) == line->Date(1) && line->Time(0) > line->Time(1));
    if (!later) return 0;
    SwapAnchors(line);
    std::swap(line->Time(0), line->Time(1));
    return 1;
}

namespace {

// Moves an anchor along the line onto the band: up to the first day at or
// past the upper bound, down to the day of the lower bound (toward zero).
void Clamp(TrendLine* line, int i, float k, float b0, float upper, float lower) {
    if (k == 0) return;
    float& price = line->Price(i);
    if (price > upper) {
        line->Date(i) = static_cast<short>(std::ceil((upper - b0) / k));
        price = upper;
    } else if (price < lower) {
        line->Date(i) = static_cast<short>(std::trunc((lower - b0) / k));
        price = lower;
    }
}

}  // namespace

void FitTrendLine(TrendLine* line, short first, short last, float upper, float lower, int always) {
    if (!IsValidTrendLine(line)) line->Date(1) = static_cast<short>(line->Date(0) + 1);
    const int dd = line->Date(1) - line->Date(0);
    if (dd == 0) {
        if (always) line->Price(1) = line->Price(1) > line->Price(0) ? upper : lower;
        return;
    }
    const float k = (line->Price(1) - line->Price(0)) / static_cast<float>(dd);
    const float b0 = line->Price(0) - k * static_cast<float>(line->Date(0));
    auto at = [&](short d) { return k * static_cast<float>(d) + b0; };
    if (always || line->Date(1) > last) {
        line->Date(1) = last;
        line->Price(1) = at(last);
    }
    Clamp(line, 1, k, b0, upper, lower);
    if (line->Date(0) < first) {
        line->Date(0) = first;
        line->Price(0) = at(first);
    }
    Clamp(line, 0, k, b0, upper, lower);
}

namespace {

struct RtLine {
    float k, b;
    float At(unsigned j) const { return b - static_cast<float>(j) * k; }
};

// Moves anchor i to bar j of the chart ticker, on the line.
void MoveTo(RTTrendLine* line, int i, unsigned j, CChartRTTicker* rt, const RtLine& l) {
    RTPriceData bar{};
    rt->GetPrice(j, bar);
    line->Date(i) = ctbday(bar.day);
    line->Time(i) = bar.time;
    line->Price(i) = l.At(j);
}

void ClampRT(RTTrendLine* line, int i, CChartRTTicker* rt, const RtLine& l, float upper, float lower) {
    if (l.k == 0) return;
    const float price = line->Price(i);
    if (price > upper)
        MoveTo(line, i, static_cast<unsigned>(std::trunc((l.b - upper) / l.k)), rt, l);
    else if (price < lower)
        MoveTo(line, i, static_cast<unsigned>(std::trunc((l.b - lower) / l.k)), rt, l);
}

}  // namespace

void FitRTTrendLine(RTTrendLine* line, unsigned first, unsigned last, CChartRTTicker* rt, float upper, float lower,
                    int always) {
    const unsigned i0 = rt->GetClosestPreviousIndex(cfbday(line->Date(0)), line->Time(0));
    unsigned i1 = rt->GetClosestPreviousIndex(cfbday(line->Date(1)), line->Time(1));
    if (!IsValidTrendLine(line) && i1 != 0) {
        --i1;
        RTPriceData bar{};
        rt->GetPrice(i1, bar);
        line->Time(1) = bar.time;
    }
    if (i0 == i1) {
        if (always) line->Price(1) = line->Price(1) > line->Price(0) ? upper : lower;
        return;
    }
    RtLine l;
    l.k = (line->Price(1) - line->Price(0)) / (static_cast<float>(i0) - static_cast<float>(i1));
    l.b = line->Price(0) + static_cast<float>(i0) * l.k;
    if (always || last > i1) MoveTo(line, 1, last, rt, l);
    ClampRT(line, 1, rt, l, upper, lower);
    if (first < i0) MoveTo(line, 0, first, rt, l);
    ClampRT(line, 0, rt, l, upper, lower);
}
