// The moving averages of the close: three simple ("ST MA", "IT MA",
// "LT MA") and three exponential ("ST ESA", "IT ESA", "LT ESA"). Siblings
// differ only in their facts (name, class id, period, pens, the exponential
// ones' fixed smoothing constant); each family computes in one place.
#pragma once

#include "indicators/storage.h"

namespace ll {
struct AverageKind;
}

// The simple averages: value 1 is the average of the last N closes, over a
// growing window during the first N bars.
class PELMAR32_API maIndicator : public OneValInd {
public:
    int isA() override;
    // "21d ST MA", "21w ST MA" weekly, "21p ST MA" in a real-time library; one
    // buffer for the family, overwritten by the next request.
    const char* GetClassNameA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    void GetPenColors(int* pen1, int* pen2, int* pen3) override;
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

protected:
    maIndicator(IndicatorLibrary* library, const ll::AverageKind& kind);
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

    const ll::AverageKind& kind_;
};

class PELMAR32_API SmaIndicator : public maIndicator {
public:
    explicit SmaIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API MmaIndicator : public maIndicator {
public:
    explicit MmaIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API LmaIndicator : public maIndicator {
public:
    explicit LmaIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

// The exponential averages: value 1 with a = 2 / (N + 1) of the user's
// period, the expert-rating value with the class's fixed smoothing constant
// (the same line while the period is the built-in one). A block continues the
// averages of a held block before it instead of warming up.
class PELMAR32_API esaIndicator : public OneValERInd {
public:
    int isA() override;
    const char* GetClassNameA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    // Also drops the Phase indicator's values, which derive from these.
    void SetConstant(const Constant* in) override;
    void SetConstant(const Constant& a, const Constant& b, const Constant& c) override;
    void GetPenColors(int* pen1, int* pen2, int* pen3) override;
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

protected:
    esaIndicator(IndicatorLibrary* library, const ll::AverageKind& kind);
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
    void ResetPhase();

    const ll::AverageKind& kind_;
    float smoothing_;  // the fixed constant of the expert-rating line
};

class PELMAR32_API SesaIndicator : public esaIndicator {
public:
    explicit SesaIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API MesaIndicator : public esaIndicator {
public:
    explicit MesaIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API LesaIndicator : public esaIndicator {
public:
    explicit LesaIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};
