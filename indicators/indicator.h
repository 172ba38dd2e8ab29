// Indicator: the abstract base through which charts, rules, the expert rating
// and the preference files reach every indicator. The virtual operations are
// declared in the order of their slots, which is part of the library's
// interface; each form taking a date alone reads as the form with time 0
// unless a class says otherwise.
#pragma once

#include "indicators/api.h"

#include <cstdint>

class IndicatorLibrary;

// One user-settable parameter of an indicator.
struct Constant {
    int minimum;
    int maximum;
    int defaultValue;   // the built-in value
    int value;          // the current value, what preference files keep
    const char* label;  // a static text of the class
};

// The most constants an indicator has (a preference record holds 12 values).
inline constexpr int kMaxConstants = 12;

// How the chart relates an indicator's values to prices: 0 relative strength,
// 1 the price scale, 2 volume-like, 3 cumulative indexes, 4 point and figure,
// 5 oscillators and the rest.
using DataClass = int;
// How the chart draws the values (0..15).
using PlotClass = int;

// Dates are business days; times are the real-time feed's bar times (seconds
// since midnight) and matter only in a real-time library.
class PELMAR32_API Indicator {
public:
    explicit Indicator(IndicatorLibrary* library);
    Indicator(const Indicator&) = delete;
    Indicator& operator=(const Indicator&) = delete;

    virtual ~Indicator();
    virtual int NumConstants();
    virtual const char* GetClassNameA();
    virtual int isA();
    virtual DataClass GetDataClass();
    virtual PlotClass GetPlotClass();
    // The array forms copy every constant the class holds, in order, into or
    // from consecutive records (at most kMaxConstants); the three-reference
    // forms use as many of the references as the class has constants.
    virtual void GetConstant(Constant* out);
    virtual void GetConstant(Constant& a, Constant& b, Constant& c);
    virtual void SetConstant(const Constant* in);
    virtual void SetConstant(const Constant& a, const Constant& b, const Constant& c);
    virtual void SetPenColors(int pen1, int pen2, int pen3);
    // A negative pen is given as the palette index of the class's system colour.
    virtual void GetPenColors(int* pen1, int* pen2, int* pen3);
    virtual void SetLineStyle(int style1, int style2);
    virtual void GetLineStyle(int* style1, int* style2);
    virtual float GetUserValue1(short date, int32_t time);
    virtual float GetUserValue1(short date);
    virtual float GetUserValue2(short date, int32_t time);
    virtual float GetUserValue2(short date);
    virtual float GetUserValue3(short date, int32_t time);
    virtual float GetUserValue3(short date);
    virtual float GetERValue(short date, int32_t time);
    virtual float GetERValue(short date);
    virtual void SetDate(short first, short last, int32_t firstTime, int32_t lastTime);
    virtual void SetDate(short first, short last);
    // 0..3, or 4 for no reading.
    virtual int Barometer(short date, int32_t time);
    virtual int Barometer(short date);
    // Value number n: 0 or 1 the first value, 2 the second, 3 the third; 0 otherwise.
    virtual float GetValue(short date, int32_t time, int n);
    virtual float GetValue(short date, int n);
    // Drops whatever the indicator computed.
    virtual void Reset();
    // The names of the values, ending with a null entry.
    virtual const char* const* GetValueNames();

    // The registry's display name of the class.
    const char* GetIndicatorName();
    // A value by name: "default" (any case) is value 0, a listed name its
    // position counted from 1, any other name value 0.
    float GetValue(short date, const char* name);
    float GetValue(short date, int32_t time, const char* name);

    IndicatorLibrary* GetLibrary() const { return library; }

protected:
    int penColor1 = -1, penColor2 = -1, penColor3 = -1;
    int lineStyle1 = 0;
    int lineStyle2 = 1;
    Constant constant = {0, 0, 1, 1, ""};
    IndicatorLibrary* library;
};

// The least-squares slope of an indicator's first value, or of its
// expert-rating value when useER is nonzero, over the n business days ending
// at the date (holidays left out); 0 with fewer than two points or without a
// ticker. The form with a time works over the real-time bars before the
// requested one in a real-time library, and as the other form in a daily one.
PELMAR32_API float Slope(Indicator* indicator, short date, int n, int useER);
PELMAR32_API float Slope(Indicator* indicator, short date, int32_t time, int n, int useER);
