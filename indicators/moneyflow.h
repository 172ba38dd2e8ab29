// The money-flow and OBV oscillators: "MF RSI" (a money-flow index of the
// typical price), "MF OSC" (the change of MnyFlow over a period) and
// "OBV Pct" (the change of on-balance volume over a period as a percentage
// of the volume traded in it).
#pragma once

#include "indicators/described.h"
#include "indicators/storage.h"

// Value 1 with the user's period, the expert-rating value with the built-in
// one, which each computation sets: 6 for a market, else 10. Values 2 and 3
// are the lines 80 and 20. The date-only barometer reads the slope, the
// timed one the zones.
class PELMAR32_API MfRsiIndicator : public ll::WithLines<OneValERInd> {
public:
    explicit MfRsiIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;
    int Barometer(short date) override;

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API MfOscIndicator : public ll::Described<OneValInd> {
public:
    explicit MfOscIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

// The date-only barometer reads the slope, the timed one the zero line.
class PELMAR32_API ObvPctIndicator : public ll::Described<OneValInd> {
public:
    explicit ObvPctIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;
    int Barometer(short date) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};
