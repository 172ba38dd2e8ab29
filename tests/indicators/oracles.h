// Independent references for the indicators' values, written from their
// formulas as plainly as possible over a ticker's daily records (index 0 the
// first data day): windows are summed afresh, in double precision where the
// formula allows, and recurrences are run in single precision as specified.
// A block of 240 bars warms up from its own start unless `chain` is asked
// for, which runs one recurrence from the first bar (what reading blocks in
// order gives the averages that continue from the block before).
#pragma once

#include "market/calendar.h"
#include "market/pricearray.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace lltest {

using Records = std::vector<tagPriceData>;

struct Values {
    std::vector<float> v1, v2;
    explicit Values(size_t n) : v1(n), v2(n) {}
};

inline bool IsData(const tagPriceData& r) { return r.weekday != 7; }

// Calls run(start, block, end) for each block [block, end) with its warm-up
// start `warmup` bars before (0 at the earliest), moved past leading days
// without data when asked.
inline void EachBlock(const Records& r, int warmup, bool skipLeading, const std::function<void(int, int, int)>& run) {
    const int n = static_cast<int>(r.size());
    for (int block = 0; block < n; block += 240) {
        const int end = std::min(block + 240, n);
        int start = std::max(block - warmup, 0);
        if (skipLeading)
            while (start < end && !IsData(r[start])) ++start;
        run(start, block, end);
    }
}

// The last `n` entries of a list (all of them while it is shorter).
template <class T>
std::vector<T> Last(const std::vector<T>& all, int n) {
    return {all.end() - std::min<size_t>(all.size(), n), all.end()};
}

inline double Mean(const std::vector<double>& x) {
    double s = 0;
    for (double v : x) s += v;
    return s / x.size();
}

inline double SampleVariance(const std::vector<double>& x) {
    if (x.size() < 2) return 0;
    const double m = Mean(x);
    double s = 0;
    for (double v : x) s += (v - m) * (v - m);
    return s / (x.size() - 1);
}

inline float Alpha(int period) { return static_cast<float>(2.0 / (period + 1)); }

// Writes a bar's values: bars before the block warm up into its first slot,
// which keeps the last of them when the block's first day has no data.
inline void Put(Values& out, int i, int block, float v1, float v2 = 0) {
    const int slot = std::max(i, block);
    out.v1[slot] = v1;
    out.v2[slot] = v2;
}

// The average of the last N closes (growing window), written to the bars of
// each block; days without data read 0.
inline Values SimpleAverage(const Records& r, int period, int warmup, std::function<float(float)> band = nullptr) {
    Values out(r.size());
    EachBlock(r, warmup, true, [&](int start, int block, int end) {
        std::vector<double> closes;
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            closes.push_back(r[i].close);
            const float mean = static_cast<float>(Mean(Last(closes, period)));
            Put(out, i, block, band ? band(mean) : mean, mean);
        }
    });
    return out;
}

// An exponential average e = a c + (1 - a) e seeded with the first data
// close at or after the start; days without data repeat the last values.
// Value 1 uses a, the expert-rating value b; value 1 is the expert-rating
// line itself when sameLine.
inline Values Exponential(const Records& r, float a, float b, bool sameLine, bool chain) {
    Values out(r.size());
    auto run = [&](int start, int block, int end) {
        float e1 = 0, e0 = 0, last1 = 0, last0 = 0;
        bool seeded = false;
        for (int i = start; i < end; ++i) {
            if (IsData(r[i])) {
                const float c = r[i].close;
                if (!seeded) e1 = e0 = c;
                seeded = true;
                e0 = b * c + (1 - b) * e0;
                e1 = sameLine ? e0 : (1 - a == 0 ? c : a * c + (1 - a) * e1);
                last1 = e1;
                last0 = e0;
            }
            if (i >= block) {
                out.v1[i] = last1;
                out.v2[i] = last0;
            }
        }
    };
    if (chain)
        run(0, 0, static_cast<int>(r.size()));
    else
        EachBlock(r, 200, false, run);
    return out;
}

// Mean and the band F sample standard deviations off it, over the last N closes.
inline Values Bollinger(const Records& r, int period, int factor) {
    Values out(r.size());
    EachBlock(r, 101, true, [&](int start, int block, int end) {
        std::vector<double> closes;
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            closes.push_back(r[i].close);
            const std::vector<double> window = Last(closes, period);
            Put(out, i, block, static_cast<float>(Mean(window) + factor * std::sqrt(SampleVariance(window))),
                static_cast<float>(Mean(window)));
        }
    });
    return out;
}

// The RSI's previous close of a walk's first bar: the bar before its start.
inline float CloseBefore(const Records& r, short first, int start) {
    return r[nAgo(0, static_cast<short>(first + start), 1, first) - first].close;
}

// RSI TOV (Wilder false) or RSI Wilder, as specified; days without data repeat.
inline Values Rsi(const Records& r, short first, int period, bool wilder) {
    Values out(r.size());
    EachBlock(r, 200, false, [&](int start, int block, int end) {
        float previous = CloseBefore(r, first, start), up = 0, down = 0, value = 0;
        const float a = Alpha(period);
        int seen = 0;
        for (int i = start; i < end; ++i) {
            if (IsData(r[i])) {
                const float c = r[i].close, d = c - previous;
                previous = c;
                if (!wilder) {
                    if (d > 0)
                        up = a * d + (1 - a) * up;
                    else
                        down = (1 - a) * down - a * d;
                    value = 100 - 100 / (1 + (down == 0 ? 0 : up / down));
                } else {
                    const float u = d > 0 ? d : 0, w = d > 0 ? 0 : -d;
                    ++seen;
                    if (seen < period) {
                        up += u;
                        down += w;
                    } else if (seen == period) {
                        up = (up + u) / period;
                        down = (down + w) / period;
                    } else {
                        up = ((period - 1) * up + u) / period;
                        down = ((period - 1) * down + w) / period;
                    }
                    if (seen >= period) value = 100 - 100 / (1 + (down == 0 ? 0 : up / down));
                }
            }
            if (i >= block) out.v1[i] = value;
        }
    });
    return out;
}

// %K over the last N bars with the user's period (value 1) and the built-in
// one (the expert-rating value).
inline Values Stochastic(const Records& r, int user, int builtIn) {
    Values out(r.size());
    EachBlock(r, std::max(user, builtIn) + 1, true, [&](int start, int block, int end) {
        std::vector<float> highs, lows;
        auto k = [&](int n, float c) {
            const std::vector<float> h = Last(highs, n), l = Last(lows, n);
            const float hh = *std::max_element(h.begin(), h.end()), ll = *std::min_element(l.begin(), l.end());
            return hh == ll ? 0 : (c - ll) / (hh - ll) * 100;
        };
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            highs.push_back(r[i].high);
            lows.push_back(r[i].low);
            Put(out, i, block, k(user, r[i].close), k(builtIn, r[i].close));
        }
    });
    return out;
}

// SK, the average of the last N values of %K, and SD, the average of the last N SKs.
inline Values SkSd(const Records& r, const std::vector<float>& k, int period) {
    Values out(r.size());
    EachBlock(r, 22, true, [&](int start, int block, int end) {
        std::vector<double> ks, sks;
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            ks.push_back(k[i]);
            sks.push_back(static_cast<float>(Mean(Last(ks, period))));
            Put(out, i, block, static_cast<float>(sks.back()), static_cast<float>(Mean(Last(sks, period))));
        }
    });
    return out;
}

// The highest high (lowest low) of the last N bars.
inline Values Extreme(const Records& r, int period, bool highs) {
    Values out(r.size());
    EachBlock(r, period + 1, true, [&](int start, int block, int end) {
        std::vector<float> prices;
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            prices.push_back(highs ? r[i].high : r[i].low);
            const std::vector<float> w = Last(prices, period);
            Put(out, i, block, highs ? *std::max_element(w.begin(), w.end()) : *std::min_element(w.begin(), w.end()));
        }
    });
    return out;
}

// 100 x the annualised sample deviation of the last N log returns, and the
// average of the last N of those; days without data repeat. The walk starts
// 101 trading days before the block.
inline Values Volatility(const Records& r, short first, int period) {
    Values out(r.size());
    const int n = static_cast<int>(r.size());
    for (int block = 0; block < n; block += 240) {
        const int end = std::min(block + 240, n);
        int p = nAgo(0, static_cast<short>(first + block), 101, first) - first;
        while (r[p].close == 0 && p + 1 < end) ++p;
        std::vector<double> returns, vols;
        float v = 0, a = 0;
        double previous = r[p].close;
        for (int i = p + 1; i < end; ++i) {
            if (IsData(r[i])) {
                returns.push_back(std::log(r[i].close / previous));
                previous = r[i].close;
                const std::vector<double> window = Last(returns, period);
                const double variance = SampleVariance(window) * 252;
                v = window.size() < 2 || variance <= 2.220446049250313e-16
                        ? 0
                        : static_cast<float>(100 * std::sqrt(variance));
                vols.push_back(v);
                a = static_cast<float>(Mean(Last(vols, period)));
            }
            if (i >= block) {
                out.v1[i] = v;
                out.v2[i] = a;
            }
        }
    }
    return out;
}

// MACD line and signal line, seeded with the first data close of a 200-bar warm-up.
inline Values Macd(const Records& r, int shortPeriod, int longPeriod, int signalPeriod) {
    Values out(r.size());
    EachBlock(r, 200, false, [&](int start, int block, int end) {
        const float as = Alpha(shortPeriod), al = Alpha(longPeriod), ag = Alpha(signalPeriod);
        float s = 0, l = 0, g = 0;
        bool seeded = false;
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            const float c = r[i].close;
            if (!seeded) s = l = g = c;
            seeded = true;
            s = (1 - as) * s + as * c;
            l = (1 - al) * l + al * c;
            const float m = s - l;
            g = (1 - ag) * g + ag * m;
            Put(out, i, block, m, g);
        }
    });
    return out;
}

// The least-squares slope of the last N closes; 0 until N closes were seen.
inline Values Velocity(const Records& r, int period) {
    Values out(r.size());
    EachBlock(r, period + 1, true, [&](int start, int block, int end) {
        std::vector<double> closes;
        for (int i = start; i < end; ++i) {
            if (!IsData(r[i])) continue;
            closes.push_back(r[i].close);
            if (static_cast<int>(closes.size()) < period) {
                Put(out, i, block, 0);
                continue;
            }
            const std::vector<double> y = Last(closes, period);
            double sx = 0, sy = 0, sxx = 0, sxy = 0;
            for (int x = 1; x <= period; ++x) {
                sx += x;
                sy += y[x - 1];
                sxx += x * x;
                sxy += x * y[x - 1];
            }
            const double d = period * sxx - sx * sx;
            Put(out, i, block, d == 0 ? 0 : static_cast<float>((period * sxy - sx * sy) / d));
        }
    });
    return out;
}

}  // namespace lltest
