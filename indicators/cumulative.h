// The cumulative volume indexes: "OBV" (on-balance volume), "AcmDis"
// (accumulation/distribution), "MnyFlow" (money flow), "P-Vol" and "N-Vol"
// (the positive and negative volume indexes with their averages) and
// "VP Trend" (an average of price change times volume). A total continues
// from a held block before it, or is derived backwards from a held block
// after it, so blocks computed in any order join without a step.
#pragma once

#include "indicators/described.h"
#include "indicators/storage.h"

namespace ll {
enum class TotalKind;
}

// OBV, AcmDis and MnyFlow: value 1 the total; no constant.
class PELMAR32_API totalIndicator : public ll::Described<OneValInd> {
public:
    int NumConstants() override;
    int Barometer(short date, int32_t time) override;

protected:
    totalIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts, ll::TotalKind kind);
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

    ll::TotalKind kind_;
};

class PELMAR32_API ObvIndicator : public totalIndicator {
public:
    explicit ObvIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API AccDisIndicator : public totalIndicator {
public:
    explicit AccDisIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API MnyFlowIndicator : public totalIndicator {
public:
    explicit MnyFlowIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

// P-Vol and N-Vol: value 1 the index, value 2 its exponential average.
class PELMAR32_API volIndexIndicator : public ll::Described<TwoValInd> {
public:
    int Barometer(short date, int32_t time) override;

protected:
    volIndexIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts, ll::TotalKind kind);
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

    ll::TotalKind kind_;
};

class PELMAR32_API PVolIndicator : public volIndexIndicator {
public:
    explicit PVolIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API NVolIndicator : public volIndexIndicator {
public:
    explicit NVolIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API VPTrendIndicator : public ll::Described<OneValInd> {
public:
    explicit VPTrendIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};
