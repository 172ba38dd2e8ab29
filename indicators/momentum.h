// "MACD" (two exponential averages of the close, their difference and its
// signal line), "MACD Osc" (the MACD line less its signal, read from the
// library's MACD), "Close" (the price and breadth fields of the bar, read from
// the ticker's caches) and "Velocity" (the least-squares slope of the close).
#pragma once

#include "indicators/storage.h"

// Value 1 the MACD line, value 2 the signal line; three constants.
class PELMAR32_API MacdIndicator : public TwoValInd {
public:
    explicit MacdIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int NumConstants() override;
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    void GetConstant(Constant* out) override;
    void GetConstant(Constant& a, Constant& b, Constant& c) override;
    void SetConstant(const Constant* in) override;
    void SetConstant(const Constant& a, const Constant& b, const Constant& c) override;
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

    // The MACD line less its signal line at the bar, from one read.
    float Oscillator(short date, int32_t time);

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

    Constant constant2;
    Constant constant3;
};

class PELMAR32_API MacdOscIndicator : public Indicator {
public:
    explicit MacdOscIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int NumConstants() override;
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    float GetUserValue1(short date, int32_t time) override;
    // Asks with time 1 (a daily library does not look at it).
    float GetUserValue1(short date) override;
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

private:
    MacdIndicator* macd_ = nullptr;  // the library's, once looked up
};

// Value 1 the close; by number also the high, low, open and, of a Market,
// the breadth fields (the date-and-time form serves the close alone).
class PELMAR32_API PriceIndicator : public Indicator {
public:
    explicit PriceIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int NumConstants() override;
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    int Barometer(short date, int32_t time) override;
    float GetValue(short date, int n) override;
    using Indicator::GetValue;
    const char* const* GetValueNames() override;
};

// Value 1 the slope, in price units per bar, of the last N closes; 0 until N
// bars have been seen.
class PELMAR32_API VelocityIndicator : public OneValInd {
public:
    explicit VelocityIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};
