// References for the indicator families over a ticker's daily records (index
// 0 the first data day), written from their formulas: windows summed afresh
// in double precision, recurrences run in single precision. Each block warms
// up from its own start; `chain` runs one recurrence from the first bar,
// which is what reading blocks in order gives the indicators that continue
// from the block before.
#pragma once

#include "tests/indicators/oracles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lltest {

inline float VolumeOf(const tagPriceData& r) { return static_cast<float>(static_cast<uint32_t>(r.volume)); }
inline float Clv(const tagPriceData& r) {
    return r.high == r.low ? 0 : ((r.close - r.low) - (r.high - r.close)) / (r.high - r.low);
}
inline float Typical3(const tagPriceData& r) { return (r.high + r.low + r.close) / 3; }
inline float TypicalThird(const tagPriceData& r) { return (r.high + r.low + r.close) * 0.33333334f; }

// Runs each block from its warm-up start, or the whole series once when chained.
inline void Blocks(const Records& r, int warmup, bool skipLeading, bool chain,
                   const std::function<void(int, int, int)>& run) {
    if (chain)
        run(0, 0, static_cast<int>(r.size()));
    else
        EachBlock(r, warmup, skipLeading, run);
}

// Volume (or open interest) averages: value 2 the user's, the expert-rating value the fixed one.
inline Values QuantityAverages(const Records& r, bool openInterest, int period, float fixed, bool chain) {
    Values out(r.size());
    const float a = Alpha(period);
    const bool same = period == 21;
    Blocks(r, 200, false, chain, [&](int start, int block, int end) {
        float u = 0, e = 0;
        bool seeded = false;
        for (int i = start; i < end; ++i) {
            if (IsData(r[i])) {
                const float q = openInterest ? static_cast<float>(r[i].openInterest) : VolumeOf(r[i]);
                if (!seeded) u = e = q;
                seeded = true;
                e = fixed * q + (1 - fixed) * e;
                u = same ? e : a * q + (1 - a) * u;
            }
            if (i >= block) out.v1[i] = u, out.v2[i] = e;
        }
    });
    return out;
}

// SVMA: an average of +-volume x 0.001 from the first data bar's volume,
// each record walked (holidays too) the previous one; holidays repeat.
inline Values Svma(const Records& r, int period, bool chain) {
    Values out(r.size());
    const float k = Alpha(period);
    Blocks(r, 200, false, chain, [&](int start, int block, int end) {
        float s = 0, previous = 0;
        bool seeded = false;
        for (int i = start; i < end; ++i) {
            if (IsData(r[i])) {
                const float v = VolumeOf(r[i]);
                if (!seeded) s = v * 0.001f, previous = r[i].close;
                seeded = true;
                const float term = v == 0 ? s : (r[i].close > previous ? v * 0.001f : -v * 0.001f);
                s = (1 - k) * s + k * term;
            }
            previous = r[i].close;
            if (i >= block) out.v1[i] = s;
        }
    });
    return out;
}

// A running total from `start` at the first data bar, each data bar adding
// contribution(bar, previous data bar); days without data read 0.
template <class Contribution>
Values Total(const Records& r, float start, Contribution contribution) {
    Values out(r.size());
    float total = start;
    int previous = -1;
    for (size_t i = 0; i < r.size(); ++i) {
        if (!IsData(r[i])) continue;
        total = total + contribution(r[i], r[previous < 0 ? i : previous]);
        previous = static_cast<int>(i);
        out.v1[i] = total;
    }
    return out;
}

inline float ObvStep(const tagPriceData& b, const tagPriceData& p) {
    const float u = VolumeOf(b) * 0.001f;
    return b.close > p.close ? u : b.close < p.close ? -u : 0;
}
inline float AccDisStep(const tagPriceData& b, const tagPriceData&) { return VolumeOf(b) * Clv(b) * 0.001f; }
inline float MnyFlowStep(const tagPriceData& b, const tagPriceData&) {
    return VolumeOf(b) * Typical3(b) * Clv(b) / 1000000;
}

// P-Vol (positive) or N-Vol and their average, chained from 100; holidays carry.
inline Values VolumeIndex(const Records& r, bool positive, int period) {
    Values out(r.size());
    const float k = Alpha(period);
    float x = 100, a = 100;
    int previous = -1;
    for (size_t i = 0; i < r.size(); ++i) {
        if (IsData(r[i])) {
            const tagPriceData& p = r[previous < 0 ? i : previous];
            const float v = VolumeOf(r[i]), pv = VolumeOf(p);
            if (p.close != 0 && (positive ? v > pv : v < pv)) x = x + (r[i].close / p.close - 1) * 100;
            a = (1 - k) * a + k * x;
            previous = static_cast<int>(i);
        }
        if (previous >= 0) out.v1[i] = x, out.v2[i] = a;
    }
    return out;
}

// ADX/R: value 1 ADX, value 2 ADXR, each block from a 200-bar warm-up.
inline Values Adx(const Records& r, int n) {
    Values out(r.size());
    EachBlock(r, 200, true, [&](int start, int block, int end) {
        std::vector<float> adxs;
        float adx = 0, dx = 50, trn = 0, pn = 0, mn = 0;
        int previous = -1;
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            const tagPriceData& p = r[previous < 0 ? i : previous];
            float plus = std::max(0.0f, r[i].high - p.high), minus = std::max(0.0f, p.low - r[i].low);
            if (minus >= plus)
                plus = 0;
            else
                minus = 0;
            const float tr = std::max(r[i].high, p.close) - std::min(r[i].low, p.close);
            if (previous < 0) {
                trn = tr, pn = plus, mn = minus;
            } else {
                trn = trn - trn / n + tr, pn = pn - pn / n + plus, mn = mn - mn / n + minus;
            }
            const float pdi = trn != 0 ? 100 * pn / trn : 0, mdi = trn != 0 ? 100 * mn / trn : 0;
            if (pdi + mdi != 0) dx = 100 * std::fabs(pdi - mdi) / (pdi + mdi);
            adx = ((n - 1) * adx + dx) / n;
            adxs.push_back(adx);
            const int back = static_cast<int>(adxs.size()) - n;
            Put(out, i, block, adx, ((back >= 0 ? adxs[back] : 0) + adx) * 0.5f);
            previous = i;
        }
    });
    return out;
}

// CCI over the last K typical prices; 0 while the mean deviation is 0.
inline Values Cci(const Records& r, int k) {
    Values out(r.size());
    EachBlock(r, 101, true, [&](int start, int block, int end) {
        std::vector<double> tps, devs;
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            const double tp = TypicalThird(r[i]);
            tps.push_back(tp);
            const double mean = Mean(Last(tps, k));
            devs.push_back(std::fabs(tp - mean));
            const double md = Mean(Last(devs, k));
            Put(out, i, block, md > 1e-9 ? static_cast<float>((tp - mean) / (0.015 * md)) : 0);
        }
    });
    return out;
}

// MF RSI over the last N + 1 bars with N1 (value 1) and N2 (expert-rating value).
inline Values MfRsi(const Records& r, int n1, int n2) {
    Values out(r.size());
    EachBlock(r, std::max(n1, n2) + 1, false, [&](int start, int block, int end) {
        std::vector<double> pos, neg;
        float r1 = 0, r2 = 0;
        int previous = -1;
        auto index = [&](int n, float& keep) {
            double p = 0, m = 0;
            for (double f : Last(pos, n + 1)) p += f;
            for (double f : Last(neg, n + 1)) m += f;
            if (m > 1e-9) keep = static_cast<float>(100 - 100 / (1 + p / m));
        };
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            const double f = static_cast<double>(Typical3(r[i])) * VolumeOf(r[i]);
            const bool up = r[previous < 0 ? i : previous].close < r[i].close;
            pos.push_back(up ? f : 0);
            neg.push_back(up ? 0 : f);
            index(n1, r1);
            index(n2, r2);
            Put(out, i, block, r1, r2);
            previous = i;
        }
    });
    return out;
}

// OBV Pct: the OBV change over the last N bars over their volume, in percent.
inline Values ObvPct(const Records& r, int n) {
    Values out(r.size());
    EachBlock(r, n, true, [&](int start, int block, int end) {
        std::vector<double> obv, vol;
        double total = 0;
        int previous = -1;
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            const tagPriceData& p = r[previous < 0 ? i : previous];
            const double u = VolumeOf(r[i]) * 0.001;
            total += r[i].close > p.close ? u : r[i].close < p.close ? -u : 0;
            obv.push_back(total);
            vol.push_back(u);
            previous = i;
            const int m = static_cast<int>(obv.size());
            const double old = m > n ? obv[m - 1 - n] : 0;
            double s = 0;
            for (double x : Last(vol, n)) s += x;
            Put(out, i, block, u > 0 && s != 0 ? static_cast<float>((total - old) / s * 100) : 0);
        }
    });
    return out;
}

// VA Pct over the last N bars (value 1) and the last 21 (expert-rating value).
inline Values VaPct(const Records& r, int n) {
    Values out(r.size());
    EachBlock(r, std::max(n, 21) + 1, true, [&](int start, int block, int end) {
        std::vector<double> weighted, volumes;
        auto pct = [&](int m) {
            double w = 0, v = 0;
            for (double x : Last(weighted, m)) w += x;
            for (double x : Last(volumes, m)) v += x;
            return v == 0 ? 0.0f : static_cast<float>(w / v * 100);
        };
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            weighted.push_back(static_cast<double>(Clv(r[i])) * VolumeOf(r[i]));
            volumes.push_back(VolumeOf(r[i]));
            Put(out, i, block, pct(n), pct(21));
        }
    });
    return out;
}

}  // namespace lltest
