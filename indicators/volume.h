// The volume averages and oscillators: "Volume" and "OpenInt" (the bar's
// volume or open interest and its exponential averages), "Vol Osc" (two
// averages of the volume's ratio to its own average), "SVMA" (an average of
// signed volume), "SplitVol" (signed volume) and "VA Pct" (volume-weighted
// close location). A market's volume is its breadth records' total.
#pragma once

#include "indicators/described.h"
#include "indicators/storage.h"

// Value 1 the bar's quantity, read directly (a real-time volume times 0.01);
// value 2 its average over the user's period, the expert-rating value its
// average with the smoothing 0.095 (0.072 for a market's volume).
class PELMAR32_API volumeAvgIndicator : public ll::Described<TwoValInd> {
public:
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    float GetERValue(short date, int32_t time) override;
    float GetERValue(short date) override;
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    // The MACD's reading, turned by where the quantity stands to its average.
    int Barometer(short date, int32_t time) override;

protected:
    volumeAvgIndicator(IndicatorLibrary* library, const ll::IndicatorFacts& facts, bool openInterest);
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

    bool openInterest_;
    float erSmoothing_ = 0.095f;  // of the last computation
};

class PELMAR32_API VolIndicator : public volumeAvgIndicator {
public:
    explicit VolIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API OpenIntIndicator : public volumeAvgIndicator {
public:
    explicit OpenIntIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

// (A - B) x 100 of two averages of v / E, with the long and short constants
// taken as percentages.
class PELMAR32_API VolOscIndicator : public ll::TwoConstants<OneValInd> {
public:
    explicit VolOscIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

// An exponential average of +-volume x 0.001; an unchanged close counts as
// falling, a bar without volume leaves the average as it is.
class PELMAR32_API SVMAIndicator : public ll::Described<OneValInd> {
public:
    explicit SVMAIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

// The bar's volume, negative when the close fell.
class PELMAR32_API SplitVolIndicator : public ll::Described<OneValInd> {
public:
    explicit SplitVolIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int NumConstants() override;
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

// 100 x the sum of close location x volume over the sum of volume of the
// last N bars; the expert-rating value over the built-in 21.
class PELMAR32_API VaPctIndicator : public ll::Described<OneValERInd> {
public:
    explicit VaPctIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};
