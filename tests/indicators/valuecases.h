// The cases the value tests run: an indicator, the constants it is given,
// the values read and the reference of oracles.h they must match. The
// reference's `chain` asks for one recurrence from the first bar.
#pragma once

#include "indicators/indicator.h"
#include "tests/indicators/oracles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lltest {

// Where a value is read: a business day, and in a real-time library the
// bar's time, through the timed forms.
struct At {
    short day;
    int32_t time = 0;
    bool realTime = false;
};

inline float Value1Of(Indicator* i, At at) {
    return at.realTime ? i->GetUserValue1(at.day, at.time) : i->GetUserValue1(at.day);
}
inline float Value2Of(Indicator* i, At at) {
    return at.realTime ? i->GetUserValue2(at.day, at.time) : i->GetUserValue2(at.day);
}
inline float Value3Of(Indicator* i, At at) {
    return at.realTime ? i->GetUserValue3(at.day, at.time) : i->GetUserValue3(at.day);
}
inline float EROf(Indicator* i, At at) { return at.realTime ? i->GetERValue(at.day, at.time) : i->GetERValue(at.day); }

// The values a case compares: value 1, and the second of the reference where given.
using Read = std::function<std::vector<float>(Indicator*, At)>;

inline std::vector<float> ValueAndER(Indicator* i, At at) { return {Value1Of(i, at), EROf(i, at)}; }
inline std::vector<float> Values12(Indicator* i, At at) { return {Value1Of(i, at), Value2Of(i, at)}; }
inline std::vector<float> Values23(Indicator* i, At at) { return {Value2Of(i, at), Value3Of(i, at)}; }
inline std::vector<float> Value1(Indicator* i, At at) { return {Value1Of(i, at)}; }

inline std::function<float(float)> PercentBand(int percent, bool upper) {
    return [=](float middle) {
        const int k = (middle >= 0) == upper ? 100 + percent : 100 - percent;
        return static_cast<float>(k * 0.01 * middle);
    };
}

struct Case {
    const char* what;
    int classId;
    std::vector<int> constants;  // values to set; empty: the built-in ones
    Read read;
    // The reference; `chain` when blocks are read in order.
    std::function<Values(const Records&, short first, bool chain)> oracle;
    double tolerance = 0;  // relative, at least absolute; 0: four float steps
};

inline std::vector<Case> Cases() {
    auto ema = [](int period, float fixed, bool same) {
        return [=](const Records& r, short, bool chain) { return Exponential(r, Alpha(period), fixed, same, chain); };
    };
    auto esaBand = [](int period, int percent, bool upper) {
        return [=](const Records& r, short, bool chain) {
            Values e = Exponential(r, Alpha(period), Alpha(period), true, chain);
            for (size_t i = 0; i < r.size(); ++i) e.v1[i] = PercentBand(percent, upper)(e.v2[i]);
            return e;
        };
    };
    return {
        {"ST MA", 11, {}, Value1, [](const Records& r, short, bool) { return SimpleAverage(r, 21, 201); }},
        {"IT MA at 7", 12, {7}, Value1, [](const Records& r, short, bool) { return SimpleAverage(r, 7, 201); }},
        {"LT MA", 13, {}, Value1, [](const Records& r, short, bool) { return SimpleAverage(r, 100, 201); }},
        {"ST ESA", 1, {}, ValueAndER, ema(10, 0.18f, true)},
        {"ST ESA at 11", 1, {11}, ValueAndER, ema(11, 0.18f, false)},
        {"LT ESA", 3, {}, ValueAndER, ema(49, 0.04f, true)},
        {"IT ESA at 5", 2, {5}, ValueAndER, ema(5, 0.0725f, false)},
        {"Upper BB", 34, {}, ValueAndER, [](const Records& r, short, bool) { return Bollinger(r, 20, 2); }, 1e-6},
        {"Lower BB at 3, 5",
         35,
         {3, 5},
         ValueAndER,
         [](const Records& r, short, bool) { return Bollinger(r, 3, -5); },
         1e-6},
        {"Upper MA",
         36,
         {},
         ValueAndER,
         [](const Records& r, short, bool) { return SimpleAverage(r, 20, 101, PercentBand(10, true)); }},
        {"Lower MA at 5, 3",
         37,
         {5, 3},
         ValueAndER,
         [](const Records& r, short, bool) { return SimpleAverage(r, 5, 101, PercentBand(3, false)); }},
        {"Upper ESA", 39, {}, ValueAndER, esaBand(28, 10, true)},
        {"Lower ESA at 12, 4", 40, {12, 4}, ValueAndER, esaBand(12, 4, false)},
        // A band of 0 at every bar still carries its average from block to block.
        {"Lower ESA at 100, 100", 40, {100, 100}, ValueAndER, esaBand(100, 100, false)},
        {"RSI TOV", 25, {}, Value1, [](const Records& r, short f, bool) { return Rsi(r, f, 7, false); }},
        {"RSI Wilder", 50, {}, Value1, [](const Records& r, short f, bool) { return Rsi(r, f, 14, true); }},
        {"RSI Wilder at 3", 50, {3}, Value1, [](const Records& r, short f, bool) { return Rsi(r, f, 3, true); }},
        {"Stochastic", 27, {}, ValueAndER, [](const Records& r, short, bool) { return Stochastic(r, 21, 21); }},
        {"Stochastic at 5", 27, {5}, ValueAndER, [](const Records& r, short, bool) { return Stochastic(r, 5, 21); }},
        {"SK-SD",
         26,
         {},
         Values23,
         [](const Records& r, short, bool) { return SkSd(r, Stochastic(r, 21, 21).v1, 10); },
         1e-5},
        {"High", 9, {}, Value1, [](const Records& r, short, bool) { return Extreme(r, 21, true); }},
        {"Low at 10", 10, {10}, Value1, [](const Records& r, short, bool) { return Extreme(r, 10, false); }},
        {"Volatility", 54, {}, Values12, [](const Records& r, short f, bool) { return Volatility(r, f, 21); }, 1e-5},
        {"MACD", 14, {}, Values12, [](const Records& r, short, bool) { return Macd(r, 12, 25, 9); }},
        {"Velocity", 58, {}, Value1, [](const Records& r, short, bool) { return Velocity(r, 21); }, 1e-4},
    };
}

inline bool Near(float value, float expected, double tolerance) {
    if (tolerance == 0) return testing::FloatLE("", "", value, expected) && testing::FloatLE("", "", expected, value);
    return std::fabs(value - expected) <= tolerance * std::max(1.0, std::fabs(static_cast<double>(expected)));
}

// Reads the case's values at each place and reports the first three that
// differ from the reference entry given with it; the number that differ.
inline int CountWrong(const Case& c, Indicator* indicator, const Values& expected,
                      const std::vector<std::pair<int, At>>& reads) {
    int wrong = 0;
    for (const auto& [i, at] : reads) {
        const std::vector<float> v = c.read(indicator, at);
        if (Near(v[0], expected.v1[i], c.tolerance) && (v.size() < 2 || Near(v[1], expected.v2[i], c.tolerance)))
            continue;
        if (++wrong <= 3)
            ADD_FAILURE() << "bar " << i << ": " << v[0] << ", " << v.back() << " where " << expected.v1[i] << ", "
                          << expected.v2[i];
    }
    return wrong;
}

// Sets the first constants of an indicator to the case's values.
inline void ApplyConstants(Indicator* indicator, const std::vector<int>& values) {
    if (values.empty()) return;
    Constant k[kMaxConstants];
    indicator->GetConstant(k);
    for (size_t i = 0; i < values.size(); ++i) k[i].value = values[i];
    indicator->SetConstant(k);
}

}  // namespace lltest
