// The indicators of the expert rating: "Mkt Stat", the market status 1..6 of
// each bar, which every library owns outside the registry; and "ER UP/DOWN"
// (class id 60), the rating's up and down percent of a date.
#pragma once

#include "indicators/described.h"
#include "indicators/storage.h"

class PELMAR32_API MarketStatusIndicator : public OneIntInd {
public:
    explicit MarketStatusIndicator(IndicatorLibrary* library) : OneIntInd(library) {}
    const char* GetClassNameA() override { return "Mkt Stat"; }
    int NumConstants() override { return 0; }

protected:
    int ComputeBlock(OneInt* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

// Value 1 is the up percent when it is at least the down percent, else minus
// the down percent; values 2 and 3 the two percents. One date is cached; the
// time is not used.
class PELMAR32_API ExpertRatingIndicator : public ll::Described<Indicator> {
public:
    explicit ExpertRatingIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int NumConstants() override { return 0; }
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    float GetUserValue3(short date, int32_t time) override;
    float GetUserValue3(short date) override;
    void Reset() override;

private:
    void Rate(short date);

    short cachedDate_ = static_cast<short>(0x8000);
    int up_ = 0;
    int down_ = 0;
};
