// Trend-line anchors: validity, order, and fitting into a window and band.
#include "indicators/trendlines.h"

#include "indicators/internal/linefit.h"

#include "market/calendar.h"
#include "rtchart/chartticker.h"

#include <cmath>
#include <utility>

namespace {

// Checks, orders and fits the two anchors of a trend line, by day for TrendLine and by day and
// time for RTTrendLine. Daily lines go through a LineAnchors copy to the shared fitting code.
// Real-time lines are fitted here over bar indexes, which grow toward older bars, so the line is
// computed once and both anchors are then moved along it.
ll::LineAnchors AnchorsOf(TrendLine* line) {
    return {{line->Date(0), line->Date(1)}, {line->Price(0), line->Price(1)}};
}

}  // namespace

int IsValidTrendLine(TrendLine* line) { return ll::ValidAnchors(AnchorsOf(line)) ? 1 : 0; }

int IsValidTrendLine(RTTrendLine* line) {
    // Two anchors at the same moment but with different prices pass, as a vertical line; only a
    // single point is refused.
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
    // Anchors on the same day keep their order.
    if (line->Date(1) >= line->Date(0)) return 0;
    SwapAnchors(line);
    return 1;
}

int NormalizeRTTrendLine(RTTrendLine* line) {
    const bool later =
        line->Date(0) > line->Date(1) || (line->Date(0) == line->Date(1) && line->Time(0) > line->Time(1));
    if (!later) return 0;
    SwapAnchors(line);
    // SwapAnchors knows only the TrendLine fields, so the times are swapped here; without this
    // each anchor would get the other's time.
    std::swap(line->Time(0), line->Time(1));
    return 1;
}

void FitTrendLine(TrendLine* line, short first, short last, float upper, float lower, int always) {
    ll::LineAnchors a = AnchorsOf(line);
    ll::FitAnchors(a, first, last, upper, lower, always != 0);
    for (int i = 0; i < 2; ++i) {
        line->Date(i) = a.day[i];
        line->Price(i) = a.price[i];
    }
}

namespace {

// b is the price at index 0, and k is the fall per step toward older bars, so a rising line has a
// positive k.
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
    // The price comes from the line, not from the bar, so moving an anchor keeps the slope.
    line->Price(i) = l.At(j);
}

void ClampRT(RTTrendLine* line, int i, CChartRTTicker* rt, const RtLine& l, float upper, float lower) {
    // A flat line never crosses the band's edges, and its k of zero cannot be divided by; it stays
    // where it is.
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
    // A line without a valid direction gets its second anchor one bar newer. Index 0 has no newer
    // bar.
    if (!IsValidTrendLine(line) && i1 != 0) {
        --i1;
        RTPriceData bar{};
        rt->GetPrice(i1, bar);
        line->Time(1) = bar.time;
    }
    // On a single bar there is no slope to compute: i0 - i1 would be a zero divisor below.
    if (i0 == i1) {
        if (always) line->Price(1) = line->Price(1) > line->Price(0) ? upper : lower;
        return;
    }
    RtLine l;
    // Example: prices 100 at index 20 and 105 at index 10 give k = 5 / 10 = 0.5 and b = 100 + 20 *
    // 0.5 = 110. An upper limit of 108 is then met at index (110 - 108) / 0.5 = 4.
    l.k = (line->Price(1) - line->Price(0)) / (static_cast<float>(i0) - static_cast<float>(i1));
    l.b = line->Price(0) + static_cast<float>(i0) * l.k;
    // A larger index is older, so last > i1 means the anchor lies beyond the window's newer end.
    // The clamp follows the move because the new place may be outside the price band.
    if (always || last > i1) MoveTo(line, 1, last, rt, l);
    ClampRT(line, 1, rt, l, upper, lower);
    // The first anchor is only pulled in, never extended, whatever always says. It uses the same
    // l, so the second anchor's move does not tilt the line.
    if (first < i0) MoveTo(line, 0, first, rt, l);
    ClampRT(line, 0, rt, l, upper, lower);
}
