// The bar quantities of the volume families.
#include "indicators/internal/volumebars.h"

#include "indicators/storage.h"
#include "market/market.h"

namespace ll {

// Answers what the volume indicators ask about bars: where a market's volume is found, whether the
// ticker is a market, and which bar or data day lies next to a given one. Daily data is searched
// by day number in steps of 1, or 5 when weekly, and real-time data by chart index.
void BarVolume::Bind(Ticker* ticker) {
    // Cleared first, so binding again to a plain ticker drops the earlier market's array. Only the
    // array's address is kept, so the market must outlive this object's use.
    breadth_ = nullptr;
    if (ticker && (ticker->GetAttributes() & ATTR_BREADTH))
        if (Market* market = dynamic_cast<Market*>(ticker)) breadth_ = &market->GetMarketArray();
}

bool IsMarketTicker(IndicatorLibrary* library) {
    if (library->GetLibType() != 0) {
        CChartRTTicker* chart = library->GetRTTicker();
        return chart && chart->m_ClassType == ctMarket;
    }
    Ticker* ticker = library->GetTicker();
    return ticker && ticker->isA() == ctMarket;
}

// A higher index is an older bar. The oldest bar, or one not found, is returned as its own
// predecessor, so a change measured against it is 0. The chart must not be null.
RTPriceData BarBefore(CChartRTTicker* chart, const RTPriceData& bar) {
    RTPriceData before{};
    const unsigned index = chart->GetIndex(bar.day, bar.time);
    if (index != kNoIndex && chart->GetPrice(index + 1, before)) return before;
    return bar;
}

bool PreviousBar(IndicatorLibrary* library, short date, int32_t time, short* day, int32_t* barTime) {
    *day = date;
    *barTime = time;
    if (library->GetLibType() != 0) {
        CChartRTTicker* chart = library->GetRTTicker();
        RTPriceData bar{};
        if (!chart || !chart->GetPrice(cfbday(date), time, bar)) return false;
        const RTPriceData previous = BarBefore(chart, bar);
        *day = ctbday(previous.day);
        *barTime = previous.time;
        return true;
    }
    Ticker* ticker = library->GetTicker();
    if (!ticker) return false;
    *day = nAgo(ticker, date, 1);
    return true;
}

// Excludes day itself and looks back at most kBlockBars bars: a weekly search from 1000 tries 995,
// then 990. Returns -1 when it finds only holidays or passes the first data.
int PreviousDataDay(Ticker* ticker, int day) {
    const int step = ticker->isWeekly() ? 5 : 1;
    VPriceArray& prices = ticker->GetPriceArray();
    for (int k = 1; k <= kBlockBars; ++k) {
        const int d = day - k * step;
        if (d < ticker->GetFirstData()) break;
        if (prices[static_cast<short>(d)].weekday != 7) return d;
    }
    return -1;
}

// Unlike PreviousDataDay, this starts with day itself.
int NextDataDay(Ticker* ticker, int day) {
    const int step = ticker->isWeekly() ? 5 : 1;
    VPriceArray& prices = ticker->GetPriceArray();
    for (int k = 0; k < kBlockBars; ++k) {
        const int d = day + k * step;
        if (d > ticker->GetLastData()) break;
        if (prices[static_cast<short>(d)].weekday != 7) return d;
    }
    return -1;
}

}  // namespace ll
