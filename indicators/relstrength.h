// The relative-strength indicators: "RS Tkr" and "RS Indx" (a smoothed ratio
// of the ticker's close to a comparison's), "RSMD Tkr" and "RSMD Indx" (the
// ratio with the difference of two averages of it and that difference's
// signal line). The Tkr forms compare with the ticker's relative-strength
// ticker, the Indx forms with its relative-strength market; the comparison
// is opened read-only for each block and closed after it. Daily only.
#pragma once

#include "indicators/storage.h"

namespace ll {
enum class Comparison { Ticker, Market };
}

// What the four share: the comparison symbol, the class name "RS Tkr SYM"
// ("?" without a symbol, in one buffer for the four, overwritten by the next
// request) and the data class (5 with a symbol, 0 without).
template <class Base>
class PELMAR32_API relStrengthIndicator : public Base {
public:
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    const char* const* GetValueNames() override;

protected:
    relStrengthIndicator(IndicatorLibrary* library, const char* name, int classId, PlotClass plot,
                         ll::Comparison comparison, const char* const* valueNames);
    // The comparison symbol of the bound ticker; "" without one.
    const char* Symbol();

    const char* name_;
    int classId_;
    PlotClass plot_;
    ll::Comparison comparison_;
    const char* const* valueNames_;
};

extern template class PELMAR32_API relStrengthIndicator<OneValInd>;
extern template class PELMAR32_API relStrengthIndicator<ThreeValInd>;

// Value 1 the exponential average of the relative price, from 0 at the start
// of its 200-bar warm-up.
class PELMAR32_API RSRIndicator : public relStrengthIndicator<OneValInd> {
protected:
    RSRIndicator(IndicatorLibrary* library, const char* name, int classId, ll::Comparison comparison,
                 const char* const* valueNames);
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API RSTkrIndicator : public RSRIndicator {
public:
    explicit RSTkrIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API RSIndxIndicator : public RSRIndicator {
public:
    explicit RSIndxIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

// Value 1 the relative price, value 2 its short average less its long one,
// value 3 that difference's signal line; three constants.
class PELMAR32_API RSMAIndicator : public relStrengthIndicator<ThreeValInd> {
public:
    int NumConstants() override;
    void GetConstant(Constant* out) override;
    void GetConstant(Constant& a, Constant& b, Constant& c) override;
    void SetConstant(const Constant* in) override;
    void SetConstant(const Constant& a, const Constant& b, const Constant& c) override;

protected:
    RSMAIndicator(IndicatorLibrary* library, const char* name, int classId, ll::Comparison comparison,
                  const char* const* valueNames);
    int ComputeBlock(ThreeVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

    Constant constant2;
    Constant constant3;
};

class PELMAR32_API RSMATkrIndicator : public RSMAIndicator {
public:
    explicit RSMATkrIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API RSMAIndxIndicator : public RSMAIndicator {
public:
    explicit RSMAIndxIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};
