// The stock rules of the expert rating (rules 1..37) as a table of 15 slots
// over one day's inputs, and the extreme flags of the rating bar. Prices are
// floats in a daily library and doubles in a real-time one; the comparisons
// keep the precision of the prices they are given.
#pragma once

#include "indicators/api.h"

#include <cstdint>

namespace ll {

inline constexpr int kStockSlots = 15;

// What the stock rules read; index k is the bar k bars before the rating bar.
template <class Price>
struct StockBars {
    Price close[4], high[4], low[4];
    double volume;  // V of the rating bar (real time: volume x 0.01)
    int flags;      // ScanStockExtremes of the rating bar
    int status;     // "Mkt Stat" at the rating bar; 0 without one
    float itEsa[2], ltEsa[2], stEsa[2];
    float volumeEr[4];  // "Volume" expert-rating values
    float stoch[2];
    float phase[3];
    float vaPct;
    float mfRsi[5];
};

// Fills the slots (zeroed first) and appends each fired rule's number to
// `list` in slot order, ending it with a zero byte; returns how many fired.
template <class Price>
PELMAR32_API int StockRuleSlots(const StockBars<Price>& in, int slots[kStockSlots],
                                unsigned char list[kStockSlots + 1]);

// The weight of rule 31 (peak: true) or 32 from M2, in double precision.
PELMAR32_API int MfRsiTurnWeight(float m2, bool peak);

// The extreme flags as bars are fed from the rating bar (the first) towards
// older ones; Feed answers false once the scan is over (no flag left, or
// the 125th bar taken).
template <class Price>
class PELMAR32_API ExtremeScan {
public:
    ExtremeScan(Price close, Price high, Price low, float obv) : c0_(close), h0_(high), l0_(low), o0_(obv) {}
    bool Feed(Price close, Price high, Price low, float obv);
    int Flags() const { return flags_; }

private:
    Price c0_, h0_, l0_;
    float o0_;
    int flags_ = 0xFF;
    int i_ = 0;
};

extern template int StockRuleSlots(const StockBars<float>&, int*, unsigned char*);
extern template int StockRuleSlots(const StockBars<double>&, int*, unsigned char*);
extern template class ExtremeScan<float>;
extern template class ExtremeScan<double>;

}  // namespace ll
