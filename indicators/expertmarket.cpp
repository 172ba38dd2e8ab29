// The market expert rating: the inputs of the market rules read from the
// library's indicators, the rules' slots combined.
#include "indicators/directional.h"
#include "indicators/expert.h"
#include "indicators/internal/marketrules.h"
#include "indicators/internal/rating.h"
#include "indicators/library.h"
#include "market/ticker.h"

namespace {

// Class ids of the indicators the market rules read.
enum : int {
    // Rates a market by gathering prices, slopes and indicator readings for a date and the bars
    // before it into one MarketBars record. ScanMarketExtremes supplies its flag bits and AdxState
    // its two trend states. MarketRuleSlots turns the record into slots, which FinishRating
    // combines into the up and down figures.
    kItEsa = 2,
    kAdInd = 4,
    kAdOsc = 6,
    kAdxr = 7,
    kDirMov = 8,
    kHigh = 9,
    kLow = 10,
    kMfRsi = 17,
    kHiLo = 19,
    kObv = 20,
    kPhase = 22,
    kStoch = 27,
    kUdOsc = 29,
    kVaPct = 30,
    kVolume = 31,
};

// The caller's rules pointer ends up pointing here, and all libraries share the array, so the list
// has to be read or copied before the next market rating.
unsigned char marketRules[ll::kMarketSlots + 1];

void ReadER(IndicatorLibrary* library, int classId, const short* days, int n, float* out) {
    Indicator* indicator = library->GetIndicator(classId);
    for (int k = 0; k < n; ++k) out[k] = indicator->GetERValue(days[k]);
}

int AdxState(IndicatorLibrary* library, short day) {
    Indicator* adxr = library->GetIndicator(kAdxr);
    Indicator* dirMov = library->GetIndicator(kDirMov);
    // The cast is unchecked and relies on class id 7 yielding an AdxrIndicator.
    const float fastAdxr = static_cast<AdxrIndicator*>(adxr)->GetFastADXR(day);
    return ll::ClassifyAdxState(Slope(adxr, day, 5, 1), adxr->GetERValue(day) - fastAdxr, dirMov->GetERValue(day),
                                Slope(dirMov, day, 5, 1));
}

}  // namespace

int IndicatorLibrary::ScanMarketExtremes(short date) {
    Indicator* obv = GetIndicator(kObv);
    Indicator* adInd = GetIndicator(kAdInd);
    Indicator* adOsc = GetIndicator(kAdOsc);
    int flags = 0x3F;
    // The low six bits start set, and bit 6 joins them when the value 125 bars ago was higher than
    // today's, giving 0x7F instead of 0x3F.
    if (obv->GetUserValue1(nAgo(ticker, date, 125)) > obv->GetUserValue1(date)) flags |= 0x40;
    VPriceArray& prices = ticker->GetPriceArray();
    ll::MarketExtremeScan scan(flags, prices[date].close, adInd->GetERValue(date), adOsc->GetERValue(date));
    const int step = ticker->isWeekly() ? 5 : 1;
    const short firstData = ticker->GetFirstData();
    // Counting in an int keeps the last subtraction from wrapping round when firstData lies near
    // the bottom of the short range.
    for (int d = date; d >= firstData; d -= step) {
        const short day = static_cast<short>(d);
        if (prices[day].weekday == 7) continue;
        if (!scan.Feed(prices[day].close, adInd->GetERValue(day), adOsc->GetERValue(day))) break;
    }
    return scan.Flags();
}

int IndicatorLibrary::ExpertRatingMarket(short date, float* up, float* down, char** rules) {
    ll::MarketBars in{};
    short days[4] = {date};
    for (int k = 1; k < 4; ++k) days[k] = nAgo(ticker, days[k - 1], 1);
    VPriceArray& prices = ticker->GetPriceArray();
    for (int k = 0; k < 4; ++k) in.close[k] = prices[days[k]].close;
    const float h0 = prices[date].high;
    const float l0 = prices[date].low;
    in.flags = ScanMarketExtremes(date);
    // The "High" window includes the bar itself, so a new high shows as equality: with a high of
    // 52 above all earlier ones, the extreme is 52 too. A strict comparison would miss it. The low
    // works the same way.
    in.newHigh = GetIndicator(kHigh)->GetUserValue1(date) <= h0;
    in.newLow = GetIndicator(kLow)->GetUserValue1(date) >= l0;
    Indicator* vaPct = GetIndicator(kVaPct);
    for (int k = 0; k < 3; ++k) {
        in.v10[k] = Slope(vaPct, days[k], 10, 1);
        in.v5[k] = Slope(vaPct, days[k], 5, 1);
        if (k < 2) in.v3[k] = Slope(vaPct, days[k], 3, 1);
    }
    // Written as a negation, so a slope of exactly 1 and a NaN both count as weak.
    in.weak = !(Slope(GetIndicator(kAdxr), date, 5, 1) > 1.0f);
    in.s0 = AdxState(this, days[0]);
    in.s1 = AdxState(this, days[1]);
    MarketStatusIndicator* status = GetMarketStatus();
    in.status = status ? static_cast<int>(status->GetUserValue1(date)) : 0;
    ReadER(this, kVolume, days, 4, in.volume);
    ReadER(this, kItEsa, days, 4, in.itEsa);
    ReadER(this, kStoch, days, 3, in.stoch);
    ReadER(this, kPhase, days, 2, in.phase);
    ReadER(this, kAdxr, days, 2, in.adxr);
    ReadER(this, kDirMov, days, 2, in.dirMov);
    ReadER(this, kVaPct, days, 2, in.vaPct);
    ReadER(this, kAdOsc, days, 2, in.adOsc);
    ReadER(this, kUdOsc, days, 2, in.udOsc);
    ReadER(this, kAdInd, days, 2, in.adInd);
    ReadER(this, kMfRsi, days, 2, in.mfRsi);
    ReadER(this, kHiLo, days, 3, in.hiLo);
    int slots[ll::kMarketSlots];
    const int fired = ll::MarketRuleSlots(in, slots, marketRules);
    return ll::FinishRating(slots, ll::kMarketSlots, fired, marketRules, 100, up, down, rules);
}
