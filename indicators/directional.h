// The directional movement indicators: "ADX/R" (true range, directional
// movement and indicators, ADX and ADXR with the user's period and a faster
// set with fixed smoothing, in one pass), "DirMov" (the difference of the
// directional indicators ADX/R keeps) and "ADX Rate" (the least-squares
// slope of the ADX).
#pragma once

#include "indicators/described.h"
#include "indicators/storage.h"

// Stored per bar: ADX, ADXR, fast ADX, fast ADXR, +DI - -DI, fast +DI - -DI.
// Value 1 ADX, value 2 ADXR, value 3 the support line 25, the expert-rating
// value the fast ADX. Setting the constant also drops ADX Rate's values.
class PELMAR32_API AdxrIndicator : public ll::Described<SixValData> {
public:
    explicit AdxrIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    void SetConstant(const Constant* in) override;
    void SetConstant(const Constant& a, const Constant& b, const Constant& c) override;
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    float GetUserValue3(short date, int32_t time) override;
    float GetUserValue3(short date) override;
    float GetERValue(short date, int32_t time) override;
    float GetERValue(short date) override;
    int Barometer(short date, int32_t time) override;

    // The directional indicators' difference of the bar, of the user's
    // system or the fast one (what DirMov shows).
    float DIDifference(short date, int32_t time, bool fast);

protected:
    int ComputeBlock(SixVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;

public:
    // The fast ADXR, for the market expert rating.
    virtual float GetFastADXR(short date, int32_t time);
    virtual float GetFastADXR(short date);

private:
    void ResetAdxRate();
};

// Value 1 the user's +DI - -DI of the library's ADX/R, the expert-rating
// value the fast one; nothing stored.
class PELMAR32_API DirMovIndicator : public ll::Described<Indicator> {
public:
    explicit DirMovIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int NumConstants() override;
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    float GetERValue(short date, int32_t time) override;
    float GetERValue(short date) override;
    int Barometer(short date, int32_t time) override;

private:
    float Difference(short date, int32_t time, bool fast);

    AdxrIndicator* adxr_ = nullptr;  // the library's, once looked up
};

// The least-squares slope of the last N ADX values; 0 while fewer were seen.
class PELMAR32_API AdxRateIndicator : public ll::Described<OneValInd> {
public:
    explicit AdxRateIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    float GetUserValue2(short date, int32_t time) override;
    float GetUserValue2(short date) override;
    int Barometer(short date, int32_t time) override;

protected:
    int ComputeBlock(OneVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};
