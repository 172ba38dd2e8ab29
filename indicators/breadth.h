// The breadth indicators, computed from a market's breadth records: "AD Ind"
// and "HI/LO" (smoothed advances less declines, new highs less new lows),
// "AD Osc" and "Up/Down Osc." (oscillators of two averages), "AD Line" and
// "SumInd" (running totals of advances less declines and of AD Osc) and
// "TRIN" (the averaged arms index). Daily only: on anything but a market, or
// in a real-time library, every value reads 0.
#pragma once

#include "indicators/described.h"
#include "indicators/storage.h"
#include "market/pricearray.h"

namespace ll {
enum class BreadthInput;
}

// Value 1 the exponential average of the input over the user's period, the
// expert-rating value over the built-in one.
class PELMAR32_API smoothedBreadthIndicator : public ll::Described<OneValERInd> {
public:
    int Barometer(short date, int32_t time) override;

protected:
    smoothedBreadthIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts, ll::BreadthInput input,
                             const Constant& period);
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

    ll::BreadthInput input_;
};

class PELMAR32_API AdIndIndicator : public smoothedBreadthIndicator {
public:
    explicit AdIndIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API HiLoIndicator : public smoothedBreadthIndicator {
public:
    explicit HiLoIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

// Value 1 the short average less the long one with the user's periods, the
// expert-rating value with the built-in ones. Every block warms up.
class PELMAR32_API breadthOscIndicator : public ll::TwoConstants<OneValERInd> {
public:
    int Barometer(short date, int32_t time) override;

protected:
    breadthOscIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts, ll::BreadthInput input,
                        const Constant& shortPeriod, const Constant& longPeriod, int warmup);
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

    ll::BreadthInput input_;
    int warmup_;
};

class PELMAR32_API AdOscIndicator : public breadthOscIndicator {
public:
    explicit AdOscIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API UdOscIndicator : public breadthOscIndicator {
public:
    explicit UdOscIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

// A running total, continued from a held block before or derived backwards
// from a held block after; holidays read 0.
class PELMAR32_API breadthTotalIndicator : public ll::Described<OneValInd> {
public:
    int NumConstants() override;
    int Barometer(short date, int32_t time) override;

protected:
    // What a bar adds to the total.
    using Input = float (*)(IndicatorLibrary* library, short day, const tagMarketData& record);
    breadthTotalIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts, Input input);
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

    Input input_;
};

// Adds advances less declines.
class PELMAR32_API AdLineIndicator : public breadthTotalIndicator {
public:
    explicit AdLineIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

// Adds the library's AD Osc value 1.
class PELMAR32_API SumIndIndicator : public breadthTotalIndicator {
public:
    explicit SumIndIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

// The arms index (advances / declines over up / down volume, x 100) averaged
// from 100; values 2 and 3 are the lines 120 and 75.
class PELMAR32_API TrinIndicator : public ll::WithLines<OneValInd> {
public:
    explicit TrinIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};
