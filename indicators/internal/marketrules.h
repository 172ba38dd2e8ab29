// The market rules of the expert rating (rules 101..192) as 22 slots over one
// day's inputs: each slot decides a case, and its table gives the rule and
// weight of the (case, ADX state) pair; a pair not listed fires nothing.
#pragma once

#include "indicators/api.h"

namespace ll {

inline constexpr int kMarketSlots = 22;

// What the market rules read; index k is the bar k business days back.
struct MarketBars {
    float close[4];
    int flags;  // ScanMarketExtremes
    bool newHigh, newLow, weak;
    int s0, s1;       // ADX states of the rating day and the day before
    int status;       // "Mkt Stat" at the rating day
    float volume[4];  // expert-rating values by indicator, newest first
    float itEsa[4];
    float stoch[3];
    float phase[2];
    float adxr[2], dirMov[2], vaPct[2], adOsc[2], udOsc[2], adInd[2], mfRsi[2];
    float hiLo[3];
    float v10[3], v5[3], v3[2];  // "VA Pct" slopes over 10, 5 and 3 bars ending at D0, D1, D2
};

// 1..5 from the four signs (greater than zero is positive; -0.0 is not).
PELMAR32_API int ClassifyAdxState(float q1, float q2, float q3, float q4);

// Fills the slots (zeroed first) and appends each fired rule's number to
// `list` in slot order, ending it with a zero byte; returns how many fired.
PELMAR32_API int MarketRuleSlots(const MarketBars& in, int slots[kMarketSlots], unsigned char list[kMarketSlots + 1]);

// The 21-bar market extreme flags as bars are fed from the rating bar on;
// Feed answers false once the scan is over.
class PELMAR32_API MarketExtremeScan {
public:
    MarketExtremeScan(int flags, float close, float adInd, float adOsc)
        : flags_(flags), c0_(close), f0_(adInd), g0_(adOsc) {}
    bool Feed(float close, float adInd, float adOsc);
    int Flags() const { return flags_; }

private:
    int flags_;
    float c0_, f0_, g0_;
    int i_ = 0;
};

}  // namespace ll
