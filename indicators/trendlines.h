// Trend-line arithmetic over chart annotations: the validity and order of a
// line's anchors, fitting a line into a window and a price band, and whether
// a ticker's closes cross one of its stored trend lines.
#pragma once

#include "indicators/api.h"

#include "indicators/annotation.h"

class CChartRTTicker;
class Ticker;

// 0 for coincident anchors; else 1 when anchor 1 is not before anchor 0.
PELMAR32_API int IsValidTrendLine(TrendLine* line);
PELMAR32_API int IsValidTrendLine(RTTrendLine* line);
// Swaps the anchors (day, price, time, device point) when anchor 1 is the
// earlier; 1 when swapped.
PELMAR32_API int NormalizeTrendLine(TrendLine* line);
PELMAR32_API int NormalizeRTTrendLine(RTTrendLine* line);
// Fits the line into the days [first, last] and the band [lower, upper];
// with `always`, anchor 1 moves to `last` first.
PELMAR32_API void FitTrendLine(TrendLine* line, short first, short last, float upper, float lower, int always);
// The same in the bar indices of the chart ticker (0 the newest): first the
// newer limit for anchor 0, last the older one for anchor 1.
PELMAR32_API void FitRTTrendLine(RTTrendLine* line, unsigned first, unsigned last, CChartRTTicker* rt, float upper,
                                 float lower, int always);
// 1 when the ticker's close crosses one of its stored price-pane trend lines
// between two consecutive trading days of [from, to], with the second day in
// *crossDay (else 0x8000) and the line's price there in *linePrice (the last
// price looked at when none crossed; untouched when no line was looked at).
// Lines of indicator panes and lines starting at or after the window's end
// are skipped. A weekly ticker is read daily meanwhile and weekly again after.
PELMAR32_API int TrendCrossover(Ticker* ticker, short from, short to, short* crossDay, float* linePrice);

namespace ll {
// Whether the close's path from Pb to Pc crosses the line's from Lb to Lc
// (double precision; parallel paths never cross).
PELMAR32_API bool PathsCross(double pb, double pc, double lb, double lc);
}  // namespace ll
