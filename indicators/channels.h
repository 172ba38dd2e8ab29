// The channel oscillators and Phase: "CCI" (the commodity channel index of
// the typical price), "TCI" (a channel index of exponential averages,
// averaged again) and "Phase" (how far the short-term exponential average
// stands above the long-term one, in percent).
#pragma once

#include "indicators/described.h"
#include "indicators/storage.h"

// Values 2 and 3 are the lines 100 and -100. A bar whose mean deviation is 0
// keeps 0.
class PELMAR32_API CCIIndicator : public ll::WithLines<OneValInd> {
public:
    explicit CCIIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API TCIIndicator : public ll::TwoConstants<OneValInd> {
public:
    explicit TCIIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

// Value 1 from the ESAs' value 1, the expert-rating value from their
// expert-rating lines; the ESAs drop these values when their constant is set.
class PELMAR32_API PhaseIndicator : public ll::Described<OneValERInd> {
public:
    explicit PhaseIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int NumConstants() override;
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};
