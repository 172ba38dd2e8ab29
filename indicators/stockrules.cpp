// The stock rules: each slot tests its rules top to bottom and the first that
// holds fills it.
#include "indicators/internal/stockrules.h"

#include <algorithm>
#include <cmath>

namespace ll {

namespace {

// Slots 1..3: an average crossing the close between the last two bars.
template <class Price>
int Crossing(const float e[2], const StockBars<Price>& in, int rising, int falling, int* rule) {
    // Index 0 is the newest bar. The older bar must lie strictly on one side, while the newest may
    // just touch: averages 10 after 11 against closes 10 after 10.5 count as rising. The comma
    // stores the rule number, then returns the weight.
    if (e[0] <= in.close[0] && e[1] > in.close[1]) return *rule = rising, 4720;
    if (e[0] >= in.close[0] && e[1] < in.close[1]) return *rule = falling, 2047;
    return 0;
}

template <class Price>
int Slot(int slot, const StockBars<Price>& in, int* rule) {
    const int f = in.flags;
    const Price* c = in.close;
    const float* m = in.mfRsi;
    const float* p = in.phase;
    switch (slot) {
    case 0: {
        // The status doubles as the rule number; statuses 3 and 4 share a weight, and entry 0 is
        // not reached.
        static constexpr int kStatus[7] = {0, 4518, 2533, 1750, 1750, 3325, 4321};
        if (in.status < 1 || in.status > 6) return 0;
        *rule = in.status;
        return kStatus[in.status];
    }
    case 1:
        return Crossing(in.itEsa, in, 7, 8, rule);
    case 2:
        return Crossing(in.ltEsa, in, 9, 10, rule);
    case 3:
        return Crossing(in.stEsa, in, 11, 12, rule);
    case 4: {
        const float* e = in.volumeEr;
        // Needs three strict rises in a row. Closes that are all equal satisfy both tests below,
        // so rule 14 wins.
        if (!(e[3] < e[2] && e[2] < e[1] && e[1] < e[0])) return 0;
        if (c[3] >= c[2] && c[2] >= c[1] && c[1] >= c[0]) return *rule = 14, 2047;
        if (c[3] <= c[2] && c[2] <= c[1] && c[1] <= c[0]) return *rule = 13, 4720;
        return 0;
    }
    case 5:
        if (in.stoch[0] >= 20 && in.stoch[1] < 20 && p[0] > p[1]) return *rule = 15, 7010;
        if (in.stoch[0] <= 80 && in.stoch[1] > 80 && p[0] < p[1]) return *rule = 16, 1070;
        return 0;
    case 6:
        // The bits have the meaning ExtremeScan gives them: 0x01 and 0x02 are a lowest and a
        // highest close, 0x10 and 0x20 the same for obv. The slot fires when obv does not confirm
        // the close.
        if ((f & 0x01) && !(f & 0x10)) return *rule = 17, 9003;
        if ((f & 0x02) && !(f & 0x20)) return *rule = 18, 390;
        return 0;
    case 7:
        // The gap must exceed 0.25: after a high of 10, a low of 10.25 does not fire.
        if (in.high[1] + static_cast<Price>(0.25) < in.low[0]) return *rule = 19, 7015;
        if (in.low[1] - static_cast<Price>(0.25) > in.high[0]) return *rule = 20, 1570;
        return 0;
    case 8:
        if ((f & 0x01) && in.vaPct > 0) return *rule = 21, 9003;
        if ((f & 0x02) && in.vaPct < 0) return *rule = 22, 390;
        return 0;
    case 9:
        if ((f & 0x01) && p[0] > 0) return *rule = 23, 9003;
        if ((f & 0x02) && p[0] < 0) return *rule = 24, 390;
        return 0;
    case 10:
        if ((f & 0x04) && !(f & 0x80)) return *rule = 25, 7015;
        if ((f & 0x08) && !(f & 0x40)) return *rule = 26, 1570;
        return 0;
    case 11: {
        const bool heavy = in.volume > 2.0 * static_cast<double>(in.volumeEr[0]);
        if ((f & 0x08) && heavy) return *rule = 36, 7015;
        if ((f & 0x04) && heavy) return *rule = 37, 1570;
        return 0;
    }
    case 12:
        // The reverse of slot 10: obv is at its extreme while the price is not.
        if (!(f & 0x08) && (f & 0x40)) return *rule = 27, 7015;
        if (!(f & 0x04) && (f & 0x80)) return *rule = 28, 1570;
        return 0;
    case 13:
        if (p[2] < p[1] && p[1] < p[0]) return *rule = 29, 7010;
        if (p[2] > p[1] && p[1] > p[0]) return *rule = 30, 1070;
        return 0;
    case 14:
        // The turn sits at m[2], confirmed by the bars on both sides. It is tested before the
        // plain crossings of 20 and 80, so it takes precedence when both hold.
        if (m[1] > m[0] && m[2] >= m[1] && m[2] > 70 && m[3] <= m[2] && m[3] >= m[4])
            return *rule = 31, MfRsiTurnWeight(m[2], true);
        if (m[1] < m[0] && m[2] <= m[1] && m[2] < 30 && m[3] >= m[2] && m[3] <= m[4])
            return *rule = 32, MfRsiTurnWeight(m[2], false);
        if (m[0] > 20 && m[1] < 20) return *rule = 33, 8510;
        if (m[0] < 80 && m[1] > 80) return *rule = 34, 1085;
        return 0;
    default:
        return 0;
    }
}

}  // namespace

int MfRsiTurnWeight(float m2, bool peak) {
    const double x = std::min(peak ? static_cast<double>(m2 - 50) : static_cast<double>(50 - m2), 30.0);
    const double w = 0.33 + 0.02 * x;
    const double up = peak ? (1 - w) / 3 : w;
    const double down = peak ? w : (1 - w) / 3;
    return 100 * static_cast<int>(std::trunc(100 * up)) + static_cast<int>(std::trunc(100 * down));
}

template <class Price>
int StockRuleSlots(const StockBars<Price>& in, int slots[kStockSlots], unsigned char list[kStockSlots + 1]) {
    int fired = 0;
    for (int s = 0; s < kStockSlots; ++s) {
        int rule = 0;
        slots[s] = Slot(s, in, &rule);
        // The list holds the fired rules without gaps, in slot order, so its positions differ from
        // those in slots. The extra element leaves room for the closing 0 when every slot fires.
        if (slots[s]) list[fired++] = static_cast<unsigned char>(rule);
    }
    list[fired] = 0;
    return fired;
}

template <class Price>
bool ExtremeScan<Price>::Feed(Price close, Price high, Price low, float obv) {
    // Each flag survives until a fed bar beats the reference value; ties keep it. Closes and the
    // short obv flags 0x10 and 0x20 are judged while i_ is below 21, whereas highs, lows and the
    // long obv flags 0x40 and 0x80 go on to the end.
    if (i_ < 21) {
        if (c0_ < close) flags_ &= ~0x02;
        if (c0_ > close) flags_ &= ~0x01;
        if (o0_ > obv) flags_ &= ~(0x10 | 0x80);
        if (o0_ < obv) flags_ &= ~(0x20 | 0x40);
    }
    if (h0_ < high) flags_ &= ~0x08;
    if (l0_ > low) flags_ &= ~0x04;
    if (i_ >= 21) {
        if (o0_ > obv) flags_ &= ~0x80;
        if (o0_ < obv) flags_ &= ~0x40;
    }
    // False tells the caller to stop: no flag is left to clear, or i_ has reached 125.
    if (flags_ == 0) return false;
    return ++i_ < 125;
}

// The template bodies live in this source file, so another price type needs its own instantiation
// here to link.
template int StockRuleSlots(const StockBars<float>&, int*, unsigned char*);
template int StockRuleSlots(const StockBars<double>&, int*, unsigned char*);
template class ExtremeScan<float>;
template class ExtremeScan<double>;

}  // namespace ll
