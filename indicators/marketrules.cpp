// The market rules: a case per slot, then the slot's row of (case, state).
#include "indicators/internal/marketrules.h"

#include <cstdint>
#include <initializer_list>

namespace ll {

namespace {

// Turns the market readings of a bar into a weight per slot and a list of the rules that fired.
// MarketRuleSlots asks Case for each slot's case, then takes the first row of kSlots that fits
// both this case and the ADX state in.s0. A slot without a case or a fitting row gets weight 0 and
// adds no rule. Apart from this, MarketExtremeScan::Feed strikes out flags as bars are fed to it,
// and tells its caller when to stop.
struct Row {
    int8_t kase;  // the slot's case (slots 17 and 18: the market status)
    int8_t s0;    // ADX state; 0 matches any
    uint8_t rule;
    int16_t weight;
};

using Rows = std::initializer_list<Row>;

// Strict, so two equal neighbours fail it. The two tests below accept equal closes: four equal
// ones pass both, and slot 1 then gives case 1 because it asks NonDecreasing first.
bool Rising4(const float* e) { return e[3] < e[2] && e[2] < e[1] && e[1] < e[0]; }
bool NonDecreasing(const float* c) { return c[3] <= c[2] && c[2] <= c[1] && c[1] <= c[0]; }
bool NonIncreasing(const float* c) { return c[3] >= c[2] && c[2] >= c[1] && c[1] >= c[0]; }

// The ratios of the closes to "IT ESA", false when an average is 0.
bool Ratios(const MarketBars& in, float r[4]) {
    for (int k = 0; k < 4; ++k) {
        // An average of 0 leaves r partly filled, so callers must return before reading it. A
        // close of 207 over an average of 200 gives 103.5, which just meets slot 2's upper limit.
        if (in.itEsa[k] == 0) return false;
        r[k] = 100 * in.close[k] / in.itEsa[k];
    }
    return true;
}

// Looks back two entries, so 25, 22, 18 still counts as a rise through 20.
bool StochUp(const MarketBars& in) { return in.stoch[0] >= 20 && (in.stoch[1] < 20 || in.stoch[2] < 20); }
bool StochDown(const MarketBars& in) { return in.stoch[0] <= 80 && (in.stoch[1] > 80 || in.stoch[2] > 80); }

// Looks for a turn at index 1: a low among negative readings for case 1, the mirrored high for
// case 2. v10 comes first: -1, -3, -2 with a negative phase and v5[1] below v5[0] gives 1. Failing
// that, v5's own turn counts if v10 or v3 moves the same way.
int Slot15Case(const MarketBars& in) {
    const float* v10 = in.v10;
    const float* v5 = in.v5;
    const float* v3 = in.v3;
    const float p0 = in.phase[0];
    if (v10[0] < 0 && p0 < 0) {
        if (v10[1] < v10[0] && v10[2] > v10[1] && v5[1] < v5[0]) return 1;
    } else if (v10[0] > 0 && p0 > 0 && v10[1] > v10[0] && v10[2] < v10[1] && v5[1] > v5[0]) {
        return 2;
    }
    if (v5[0] < 0 && p0 < 0 && v5[1] < v5[0] && v5[1] < v5[2] && (v10[1] < v10[0] || v3[1] < v3[0])) return 1;
    if (v5[0] > 0 && p0 > 0 && v5[1] > v5[0] && v5[1] > v5[2] && (v10[1] > v10[0] || v3[1] > v3[0])) return 2;
    return 0;
}

// The case of a slot: 1 or 2, 0 for none (slots 17 and 18: the status).
int Case(int slot, const MarketBars& in) {
    const int f = in.flags;
    const float* c = in.close;
    float r[4];
    switch (slot) {
    case 0:
        // Fires on entering states 2 and 3, or 4 and 5; a move inside a pair, such as 2 to 3,
        // gives 0.
        if ((in.s0 == 2 || in.s0 == 3) && in.s1 != 2 && in.s1 != 3) return 1;
        if ((in.s0 == 4 || in.s0 == 5) && in.s1 < 4) return 2;
        return 0;
    case 1:
        if (!Rising4(in.volume)) return 0;
        if (NonDecreasing(c)) return 1;
        return NonIncreasing(c) ? 2 : 0;
    case 2:
        if (!Ratios(in, r)) return 0;
        if (r[0] >= 103.5f && r[1] >= 103.5f && r[2] >= 103.5f && r[3] >= 103.5f) return 1;
        if (r[0] <= 96.5f && r[1] <= 96.5f && r[2] <= 96.5f && r[3] <= 96.5f) return 2;
        return 0;
    case 3:
        // StochUp settles the slot even when the phase test fails, while slot 4 goes on to
        // StochDown. Readings of 50, 10, 90 satisfy both tests.
        if (StochUp(in)) return in.phase[0] > in.phase[1] ? 1 : 0;
        return StochDown(in) && in.phase[0] < in.phase[1] ? 2 : 0;
    case 4:
        if (StochUp(in) && in.v10[1] < in.v10[0]) return 1;
        return StochDown(in) && in.v10[1] > in.v10[0] ? 2 : 0;
    case 5:
        if (!Ratios(in, r)) return 0;
        // Both sides are strict: a ratio going from exactly 100 to 101 is no crossing.
        if (r[0] > 100 && r[1] < 100 && in.v10[1] < in.v10[0]) return 1;
        return r[0] < 100 && r[1] > 100 && in.v10[1] > in.v10[0] ? 2 : 0;
    case 6:
        if (in.newLow && in.adOsc[0] > 0) return 1;
        return in.newHigh && in.adOsc[0] < 0 ? 2 : 0;
    case 7:
        return (f & 0x02) && in.udOsc[0] < 0 ? 1 : 0;
    case 8:
        return in.weak && in.phase[0] < in.phase[1] && in.adxr[1] > 30 && in.adxr[0] < 30 &&
                       in.dirMov[0] < in.dirMov[1] && in.vaPct[0] < in.vaPct[1] && in.adOsc[0] < in.adOsc[1]
                   ? 1
                   : 0;
    case 9:
        if (in.newLow && in.vaPct[0] > 0) return 1;
        return in.newHigh && in.vaPct[0] < 0 ? 2 : 0;
    case 10:
        if ((f & 0x01) && !(f & 0x04)) return 1;
        return (f & 0x02) && !(f & 0x08) && in.adxr[0] < 28 ? 2 : 0;
    case 11:
        return (f & 0x01) && !(f & 0x10) ? 1 : 0;
    case 12:
        if (in.adInd[1] < 0 && in.adInd[0] > 0 && in.udOsc[0] > 0 && in.adOsc[0] > 0) return 1;
        return in.adInd[1] > 0 && in.adInd[0] < 0 && in.udOsc[0] < 0 && in.adOsc[0] < 0 ? 2 : 0;
    case 13:
        if (in.udOsc[1] < 0 && in.udOsc[0] > 0 && in.adInd[0] > 0 && in.adOsc[0] > 0) return 1;
        return in.udOsc[1] > 0 && in.udOsc[0] < 0 && in.adInd[0] < 0 && in.adOsc[0] < 0 ? 2 : 0;
    case 14:
        if (in.adOsc[1] < 0 && in.adOsc[0] > 0 && in.adInd[0] > 0 && in.udOsc[0] > 0) return 1;
        return in.adOsc[1] > 0 && in.adOsc[0] < 0 && in.adInd[0] < 0 && in.udOsc[0] < 0 ? 2 : 0;
    case 15:
        return Slot15Case(in);
    case 16:
        return in.mfRsi[0] > 25 && in.mfRsi[1] < 25 ? 1 : 0;
    case 17:
        // The status is itself the case, so slot 17 has rows for 1 and 6 and slot 18 for 3, 4 and
        // 5; another status finds no row.
        return in.status;
    case 18:
        return (f & 0x40) ? in.status : 0;
    case 19:
        // In this slot and the next the case tells which line crossed 0, not the direction: 1 for
        // adOsc, 2 for vaPct. If both cross on one bar, case 1 wins.
        if (in.adOsc[1] < 0 && in.adOsc[0] >= 0 && in.vaPct[0] > 0) return 1;
        return in.vaPct[1] < 0 && in.vaPct[0] >= 0 && in.adOsc[0] > 0 ? 2 : 0;
    case 20:
        if (in.adOsc[1] > 0 && in.adOsc[0] < 0 && in.vaPct[0] < 0) return 1;
        return in.vaPct[1] > 0 && in.vaPct[0] < 0 && in.adOsc[0] < 0 ? 2 : 0;
    case 21: {
        const float* e = in.hiLo;
        // The high is tested first and ties count, so 5, 5, 5 gives 2; a steady run such as 3, 2,
        // 1 gives 0.
        if (e[1] >= e[0] && e[1] >= e[2]) return 2;
        return e[1] <= e[0] && e[1] <= e[2] ? 1 : 0;
    }
    default:
        return 0;
    }
}

// The position in the table is the slot number used by Case, so entries can't be reordered alone.
// Rule numbers must lie in 1 to 255, since they are stored in a byte and 0 ends the fired list.
const Rows kSlots[kMarketSlots] = {
    {{1, 2, 101, 7030}, {1, 3, 102, 7128}, {2, 4, 103, 2773}, {2, 5, 104, 2075}},
    {{1, 1, 105, 6733}, {1, 2, 106, 6434}, {1, 3, 107, 6629}, {1, 4, 108, 7525}, {2, 5, 109, 2968}},
    {{1, 1, 110, 8020}, {1, 2, 111, 8609}, {1, 3, 112, 7327}, {2, 4, 113, 2377}, {2, 5, 114, 3863}},
    {{1, 1, 115, 7721},
     {1, 2, 116, 6535},
     {1, 3, 117, 6436},
     {1, 4, 118, 7822},
     {1, 5, 119, 8218},
     {2, 1, 120, 3565},
     {2, 2, 121, 3565},
     {2, 5, 122, 1585}},
    {{1, 1, 123, 6930}, {1, 2, 124, 6634}, {1, 4, 125, 8515}, {1, 5, 126, 6929}, {2, 4, 127, 2773}, {2, 5, 128, 991}},
    {{1, 1, 129, 7720},
     {1, 2, 130, 6337},
     {1, 3, 131, 6832},
     {1, 4, 132, 6832},
     {1, 5, 133, 8020},
     {2, 1, 134, 3862},
     {2, 2, 135, 3565},
     {2, 3, 136, 2872},
     {2, 4, 137, 2276},
     {2, 5, 138, 2080}},
    {{1, 1, 139, 9505}, {1, 4, 139, 9505}, {1, 5, 139, 9505}, {2, 1, 140, 1189}, {2, 2, 140, 3863}, {2, 3, 140, 1783}},
    {{1, 1, 141, 595}, {1, 2, 142, 3863}, {1, 3, 143, 694}},
    {{1, 1, 144, 1882}, {1, 2, 145, 3565}},
    {{1, 4, 146, 7822}, {1, 5, 146, 7423}, {2, 2, 147, 3263}, {2, 3, 147, 3761}},
    {{1, 4, 148, 7326}, {1, 5, 148, 7025}, {2, 1, 149, 3169}, {2, 2, 149, 2872}, {2, 3, 149, 1090}},
    {{1, 4, 150, 7227}, {1, 5, 150, 7224}},
    {{1, 1, 151, 8020},
     {1, 2, 151, 6632},
     {1, 3, 151, 7822},
     {2, 1, 152, 1782},
     {2, 2, 152, 595},
     {2, 3, 152, 1090},
     {2, 4, 152, 2570},
     {2, 5, 152, 2565}},
    {{1, 1, 153, 5941}, {1, 2, 153, 7028}, {2, 1, 154, 2080}, {2, 2, 154, 1981}, {2, 4, 154, 1882}, {2, 5, 154, 1882}},
    {{1, 1, 155, 6535},
     {1, 2, 155, 6335},
     {1, 3, 155, 7124},
     {2, 1, 156, 2872},
     {2, 2, 156, 1684},
     {2, 3, 156, 1090},
     {2, 4, 156, 2570},
     {2, 5, 156, 1486}},
    {{1, 1, 157, 7624}, {1, 2, 157, 7228}, {1, 4, 157, 7228}, {1, 5, 157, 7623}, {2, 1, 158, 2377}, {2, 5, 158, 1676}},
    {{1, 1, 159, 7624}, {1, 2, 160, 7228}, {1, 3, 161, 7228}, {1, 5, 162, 7623}},
    {{1, 1, 163, 8510}, {1, 5, 165, 8015}, {6, 3, 164, 8015}, {6, 4, 166, 8015}, {6, 5, 167, 8015}},
    {{3, 0, 168, 2372}, {4, 0, 169, 1677}, {5, 0, 170, 2570}},
    {{1, 1, 171, 6634}, {1, 2, 172, 6733}, {1, 3, 173, 7030}, {1, 5, 174, 8317}, {2, 1, 175, 7426}, {2, 2, 176, 6337}},
    {{1, 1, 177, 3367}, {1, 2, 178, 1981}, {1, 3, 179, 1981}, {1, 5, 180, 1585}, {2, 1, 181, 2476}, {2, 2, 182, 1189}},
    {{1, 1, 183, 7030},
     {1, 2, 184, 6931},
     {1, 3, 185, 6535},
     {1, 4, 186, 6931},
     {1, 5, 187, 7624},
     {2, 1, 188, 3169},
     {2, 2, 189, 3465},
     {2, 3, 190, 3068},
     {2, 4, 191, 3565},
     {2, 5, 192, 3664}},
};

}  // namespace

// Uses the signs alone, with 0 counting as not positive, and returns 1 to 5. q2 matters only when
// q1 is positive. Four positive inputs give 3, four negative ones 4, and 1, -1, 2, -3 gives 1.
int ClassifyAdxState(float q1, float q2, float q3, float q4) {
    const bool p3 = q3 > 0, p4 = q4 > 0;
    if (!(q1 > 0)) return p3 ? (p4 ? 2 : 1) : (p4 ? 1 : 4);
    if (q2 > 0) return p3 ? (p4 ? 3 : 2) : (p4 ? 4 : 5);
    return p3 ? (p4 ? 3 : 1) : (p4 ? 1 : 5);
}

int MarketRuleSlots(const MarketBars& in, int slots[kMarketSlots], unsigned char list[kMarketSlots + 1]) {
    int fired = 0;
    for (int s = 0; s < kMarketSlots; ++s) {
        slots[s] = 0;
        const int kase = Case(s, in);
        if (kase == 0) continue;
        for (const Row& row : kSlots[s])
            if (row.kase == kase && (row.s0 == 0 || row.s0 == in.s0)) {
                // For slot 0 with case 1 and state 2 this stores weight 7030 and appends rule 101.
                // The weight stays at the slot's own index, while the rules are packed together in
                // slot order.
                slots[s] = row.weight;
                list[fired++] = row.rule;
                break;
            }
    }
    // The terminator needs the extra element of list when all slots fire.
    list[fired] = 0;
    return fired;
}

// Bits 0x01, 0x04 and 0x10 survive while no fed value is below its reference, and 0x02, 0x08 and
// 0x20 while none is above; equal values clear nothing. The result says whether to feed another
// bar: false once no flag is left or i_ reaches 21, and that last bar has still been applied.
bool MarketExtremeScan::Feed(float close, float adInd, float adOsc) {
    if (c0_ < close) flags_ &= ~0x02;
    if (c0_ > close) flags_ &= ~0x01;
    if (f0_ > adInd) flags_ &= ~0x04;
    if (f0_ < adInd) flags_ &= ~0x08;
    if (g0_ > adOsc) flags_ &= ~0x10;
    if (g0_ < adOsc) flags_ &= ~0x20;
    if (flags_ == 0) return false;
    return ++i_ < 21;
}

}  // namespace ll
