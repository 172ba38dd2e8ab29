// The highest high and lowest low of the last N bars ("High", "Low"), the
// annualised historical volatility of the close with its average
// ("Volatility"), and the extremes of a run of floats they and the
// Stochastic take over their rings.
#pragma once

#include "indicators/storage.h"

// The largest (smallest) of the first n values; the first value when n <= 1.
PELMAR32_API float HighestValue(const float* values, int n);
PELMAR32_API float LowestValue(const float* values, int n);

// "21d High": one name buffer for the two, overwritten by the next request.
class PELMAR32_API hiloIndicator : public OneValInd {
public:
    const char* GetClassNameA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    // Every pen takes pen 1's colour.
    void GetPenColors(int* pen1, int* pen2, int* pen3) override;

protected:
    hiloIndicator(IndicatorLibrary* library, const char* name);
    // The computation and the barometer, over the highs or the lows.
    int ExtremeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut, bool highs);
    int ExtremeBarometer(short date, int32_t time, bool highs);

    const char* name_;
};

class PELMAR32_API HiHiIndicator : public hiloIndicator {
public:
    explicit HiHiIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int isA() override;
    // 0 when the bar sets a new N-bar high, else 3.
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API LoLoIndicator : public hiloIndicator {
public:
    explicit LoLoIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int isA() override;
    // 0 when the bar sets a new N-bar low, else 3.
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

// Value 1 is 100 x the sample standard deviation of the last N log returns,
// annualised (252 a year, 52 weekly); value 2 its N-bar average.
class PELMAR32_API VolatilityIndicator : public TwoValInd {
public:
    explicit VolatilityIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};
