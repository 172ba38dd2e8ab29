// The RSI and stochastic oscillators: "RSI TOV" (up and down averages that
// move only on bars of their own direction), "RSI Wilder", "Stochastic" (raw
// %K within the recent high-low range) and "SK-SD" (the smoothed %K, its
// average and their difference, read from the library's Stochastic).
#pragma once

#include "indicators/storage.h"

// The two RSIs: value 1 the index, values 2 and 3 the fixed levels 70 and 30.
class PELMAR32_API rsiIndicator : public OneValInd {
public:
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    float GetUserValue3(short date, int32_t time) override;
    float GetUserValue3(short date) override;
    int Barometer(short date, int32_t time) override;

protected:
    using OneValInd::OneValInd;
};

class PELMAR32_API RSITOVIndicator : public rsiIndicator {
public:
    explicit RSITOVIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    const char* GetClassNameA() override;
    int isA() override;
    const char* const* GetValueNames() override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API RSIWilderIndicator : public rsiIndicator {
public:
    explicit RSIWilderIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    const char* GetClassNameA() override;
    int isA() override;
    const char* const* GetValueNames() override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

// Value 1 is %K with the user's period, the expert-rating value %K with the
// built-in one; values 2 and 3 are the fixed levels 80 and 20. Setting the
// constant also drops SK-SD's values, which derive from these.
class PELMAR32_API StochIndicator : public OneValERInd {
public:
    explicit StochIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    void SetConstant(const Constant* in) override;
    void SetConstant(const Constant& a, const Constant& b, const Constant& c) override;
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    float GetUserValue3(short date, int32_t time) override;
    float GetUserValue3(short date) override;
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
    void ResetSKSD();
};

// Stores SK and SD; value 1 is SK - SD, value 2 SK, value 3 SD.
class PELMAR32_API SKSDIndicator : public TwoValInd {
public:
    explicit SKSDIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    float GetUserValue3(short date, int32_t time) override;
    float GetUserValue3(short date) override;
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};
