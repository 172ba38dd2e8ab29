// The expert rating of the bound ticker: the stock rules over daily records
// or real-time bars, their weights combined; markets go to the market rules.
#include "indicators/expert.h"
#include "indicators/internal/rating.h"
#include "indicators/internal/stockrules.h"
#include "indicators/library.h"
#include "indicators/ruleweights.h"
#include "market/calendar.h"
#include "market/market.h"
#include "market/ticker.h"
#include "rtchart/chartticker.h"

#include <cmath>

namespace {

// Class ids of the indicators the stock rules read.
enum : int {
    // Rates the ticker bound to the library, with Expert_Rating choosing the real-time stock,
    // daily stock or market path from the library type and the ticker's attributes. Both stock
    // paths fill a StockBars record from prices, an extremes scan and ReadIndicators, then run the
    // same rules. FinishRating ends these paths and the market path alike.
    kStEsa = 1,
    kItEsa = 2,
    kLtEsa = 3,
    kPhase = 22,
    kObv = 20,
    kStoch = 27,
    kVaPct = 30,
    kVolume = 31,
    kMfRsi = 17,
};

// Daily and real-time stock ratings of all libraries write their rule list here and return a
// pointer to it, so the next stock rating overwrites a list still in use.
unsigned char stockRules[ll::kStockSlots + 1];

// The expert-rating values of an indicator at the bars (day, time) given.
template <int N>
void ReadER(IndicatorLibrary* library, int classId, const short* days, const int32_t* times, float* out) {
    Indicator* indicator = library->GetIndicator(classId);
    for (int k = 0; k < N; ++k) out[k] = indicator->GetERValue(days[k], times[k]);
}

// Everything the rules read but the prices, volume and flags.
template <class Price>
void ReadIndicators(IndicatorLibrary* library, const short* days, const int32_t* times, ll::StockBars<Price>& in) {
    MarketStatusIndicator* status = library->GetMarketStatus();
    in.status = status ? static_cast<int>(status->GetUserValue1(days[0], times[0])) : 0;
    ReadER<2>(library, kItEsa, days, times, in.itEsa);
    ReadER<2>(library, kLtEsa, days, times, in.ltEsa);
    ReadER<2>(library, kStEsa, days, times, in.stEsa);
    ReadER<4>(library, kVolume, days, times, in.volumeEr);
    ReadER<2>(library, kStoch, days, times, in.stoch);
    ReadER<3>(library, kPhase, days, times, in.phase);
    ReadER<1>(library, kVaPct, days, times, &in.vaPct);
    // This is the longest read, so days and times must hold five bars, although the prices need
    // four.
    ReadER<5>(library, kMfRsi, days, times, in.mfRsi);
}

}  // namespace

namespace ll {

// Combines the slots and makes sure the list is not empty: when nothing fired it becomes noRule
// followed by 0, and the count returned is 1. The stock paths pass 0 as noRule and the market path
// 100. The list therefore needs room for at least two bytes.
int FinishRating(const int* slots, int count, int fired, unsigned char* list, unsigned char noRule, float* up,
                 float* down, char** rules) {
    CombineRuleWeights(slots, count, up, down);
    if (fired == 0) {
        list[0] = noRule;
        list[1] = 0;
        fired = 1;
    }
    *rules = reinterpret_cast<char*>(list);
    return fired;
}

}  // namespace ll

int IndicatorLibrary::ScanStockExtremes(short date) {
    VPriceArray& prices = ticker->GetPriceArray();
    Indicator* obv = GetIndicator(kObv);
    const tagPriceData first = prices[date];
    ll::ExtremeScan<float> scan(first.close, first.high, first.low, obv->GetUserValue1(date, 0));
    const int step = ticker->isWeekly() ? 5 : 1;
    const short firstData = ticker->GetFirstData();
    // The loop starts on the date itself, so the first Feed gets the same values the scan was
    // built from. It ends when Feed returns false or the first data date has been passed.
    for (int d = date; d >= firstData; d -= step) {
        const tagPriceData record = prices[static_cast<short>(d)];
        // Records with weekday 7 are passed over, so they can neither change the flags nor end the
        // scan.
        if (record.weekday == 7) continue;
        if (!scan.Feed(record.close, record.high, record.low, obv->GetUserValue1(static_cast<short>(d), 0))) break;
    }
    return scan.Flags();
}

int IndicatorLibrary::ScanStockExtremes(unsigned index) {
    Indicator* obv = GetIndicator(kObv);
    RTPriceData bar{};
    // When the starting bar can't be read there is nothing to compare with, and the result is all
    // eight low bits set.
    if (!rtTicker->GetPrice(index, bar)) return 0xFF;
    // A bar carries its day in another form than the indicators take, so ctbday converts it before
    // the lookup.
    auto obvOf = [&](const RTPriceData& b) { return obv->GetUserValue1(ctbday(b.day), b.time); };
    ll::ExtremeScan<double> scan(bar.close, bar.high, bar.low, obvOf(bar));
    const unsigned held = rtTicker->GetHead();
    // Goes up through the indexes, where the daily scan goes down through the dates. It stops at
    // the head count, at a bar that can't be read, or when Feed returns false.
    for (unsigned i = index; i < held; ++i) {
        if (!rtTicker->GetPrice(i, bar)) break;
        if (!scan.Feed(bar.close, bar.high, bar.low, obvOf(bar))) break;
    }
    return scan.Flags();
}

int IndicatorLibrary::ExpertRatingStock(short date, float* up, float* down, char** rules) {
    ll::StockBars<float> in{};
    short days[5] = {date};
    // Each day is found from the one before it, so days[0] is the date and days[4] lies four bars
    // back.
    for (int k = 1; k < 5; ++k) days[k] = nAgo(ticker, days[k - 1], 1);
    const int32_t times[5] = {};
    VPriceArray& prices = ticker->GetPriceArray();
    for (int k = 0; k < 4; ++k) {
        const tagPriceData& record = prices[days[k]];
        in.close[k] = record.close;
        in.high[k] = record.high;
        in.low[k] = record.low;
    }
    // A ticker flagged ATTR_BREADTH that really is a Market supplies its own total volume; if the
    // cast gives null, the ordinary price record is used.
    Market* market = (ticker->GetAttributes() & ATTR_BREADTH) ? dynamic_cast<Market*>(ticker) : nullptr;
    // Going through uint32_t keeps a volume above 2147483647 positive when it becomes a double.
    in.volume = market ? static_cast<double>(market->GetMarketArray()[date].totalVolume)
                       : static_cast<double>(static_cast<uint32_t>(prices[date].volume));
    in.flags = ScanStockExtremes(date);
    ReadIndicators(this, days, times, in);
    int slots[ll::kStockSlots];
    const int fired = ll::StockRuleSlots(in, slots, stockRules);
    return ll::FinishRating(slots, ll::kStockSlots, fired, stockRules, 0, up, down, rules);
}

int IndicatorLibrary::ExpertRatingStockRT(short date, int32_t time, float* up, float* down, char** rules) {
    ll::StockBars<double> in{};
    // The date and time fix the first index; the other four each step one bar back from the one
    // before.
    unsigned index[5] = {rtTicker->GetIndex(cfbday(date), time)};
    for (int k = 1; k < 5; ++k) index[k] = rtTicker->nAgo(index[k - 1], 1);
    short days[5];
    int32_t times[5];
    for (int k = 0; k < 5; ++k) {
        RTPriceData bar{};
        rtTicker->GetPrice(index[k], bar);
        days[k] = ctbday(bar.day);
        times[k] = bar.time;
        if (k < 4) {
            in.close[k] = bar.close;
            in.high[k] = bar.high;
            in.low[k] = bar.low;
        }
        // Real time keeps the "Volume" averages on volume x 0.01.
        if (k == 0) in.volume = static_cast<double>(bar.volume) * 0.01;
    }
    in.flags = ScanStockExtremes(index[0]);
    ReadIndicators(this, days, times, in);
    int slots[ll::kStockSlots];
    const int fired = ll::StockRuleSlots(in, slots, stockRules);
    return ll::FinishRating(slots, ll::kStockSlots, fired, stockRules, 0, up, down, rules);
}

// Both outputs are cleared first, so a ticker that gets no rating reads 0 and 0. In that case
// rules is left untouched and must not be read. A return of 0 means no rating was made, since
// FinishRating turns a count of 0 into 1.
int IndicatorLibrary::Expert_Rating(short date, float* up, float* down, char** rules, int32_t time) {
    *up = 0;
    *down = 0;
    if (libType == 1) {
        if (!rtTicker || !(rtTicker->GetAttributes() & ATTR_STOCKER)) return 0;
        return ExpertRatingStockRT(date, time, up, down, rules);
    }
    if (!ticker) return 0;
    const int mask = ticker->GetAttributes();
    // The stock test comes first, so a ticker carrying both attributes is rated by the stock
    // rules.
    if (mask & ATTR_STOCKER) return ExpertRatingStock(date, up, down, rules);
    if (mask & ATTR_MARKETER) return ExpertRatingMarket(date, up, down, rules);
    return 0;
}

int IndicatorLibrary::Expert_Rating(short date, float* up, float* down, char** rules) {
    return Expert_Rating(date, up, down, rules, 0);
}

// Turns the fractions into whole percents, rounding to the nearest: 0.376 becomes 0.381 x 100 =
// 38.1 and so 38, while 0.374 becomes 37.9 and so 37.
int IndicatorLibrary::Expert_Rating(short date, int* up, int* down, char** rules, int32_t time) {
    float u = 0, d = 0;
    const int fired = Expert_Rating(date, &u, &d, rules, time);
    *up = static_cast<int>(std::trunc((u + 0.005f) * 100));
    *down = static_cast<int>(std::trunc((d + 0.005f) * 100));
    return fired;
}

int IndicatorLibrary::Expert_Rating(short date, int* up, int* down, char** rules) {
    return Expert_Rating(date, up, down, rules, 0);
}
