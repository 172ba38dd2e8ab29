// Slope: the least-squares slope of an indicator's value 1 (or its
// expert-rating value) over the last n bars, summed in single precision as
// the barometers, the trend score and the expert rating expect it.
#include "indicators/indicator.h"

#include "indicators/internal/slopesums.h"
#include "indicators/library.h"
#include "market/calendar.h"
#include "market/ticker.h"
#include "rtchart/chartticker.h"

using ll::SlopeSums;

float Slope(Indicator* indicator, short date, int n, int useER) {
    Ticker* ticker = indicator->GetLibrary()->GetTicker();
    if (!ticker) return 0;
    SlopeSums sums;
    ll::ForSlopeDays(ticker, date, n,
                     [&](short day) { sums.Add(useER ? indicator->GetERValue(day) : indicator->GetUserValue1(day)); });
    return sums.Result();
}

// The n bars before the requested one, oldest first; the requested bar
// itself is left out.
float Slope(Indicator* indicator, short date, int32_t time, int n, int useER) {
    IndicatorLibrary* library = indicator->GetLibrary();
    if (library->GetLibType() == 0) return Slope(indicator, date, n, useER);
    CChartRTTicker* chart = library->GetRTTicker();
    if (!chart) return 0;
    const unsigned newest = chart->GetIndex(cfbday(date), time);
    if (newest == kNoIndex) return 0;
    SlopeSums sums;
    RTPriceData bar{};
    for (unsigned index = chart->nAgo(newest, n); index > newest && chart->GetPrice(index, bar); --index) {
        const short day = ctbday(bar.day);
        sums.Add(useER ? indicator->GetERValue(day, bar.time) : indicator->GetUserValue1(day, bar.time));
    }
    return sums.Result();
}
