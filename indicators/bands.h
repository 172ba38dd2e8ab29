// The price bands, in upper and lower pairs: Bollinger bands, bands a
// percentage away from a simple or an exponential average (each storing its
// band and its middle line, the expert-rating value), and the TOV bands,
// which scale the library's "IT ESA" by a factor fitted before an anchor date
// and store nothing.
#pragma once

#include "indicators/storage.h"

namespace ll {
struct BandKind;
struct TovKind;
}  // namespace ll

// Two constants: the period N and the band's width (sigma factor or percent).
class PELMAR32_API BandIndicator : public OneValERInd {
public:
    int NumConstants() override;
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    void GetConstant(Constant* out) override;
    void GetConstant(Constant& a, Constant& b, Constant& c) override;
    // A Bollinger band gives its pair the same constants and drops the
    // pair's values as well as its own.
    void SetConstant(const Constant* in) override;
    void SetConstant(const Constant& a, const Constant& b, const Constant& c) override;
    // Every pen takes pen 1's colour.
    void GetPenColors(int* pen1, int* pen2, int* pen3) override;
    int Barometer(short date, int32_t time) override;
    const char* const* GetValueNames() override;

protected:
    BandIndicator(IndicatorLibrary* library, const ll::BandKind& kind);
    void StoreConstants(const Constant& period, const Constant& width);

    // The three computations, each serving its upper and lower band.
    int BollingerBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut,
                       bool upper);
    int MaPercentBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut,
                       bool upper);
    int EsaPercentBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut,
                        bool upper);

    Constant constant2;
    const ll::BandKind& kind_;
};

class PELMAR32_API BBandUpperIndicator : public BandIndicator {
public:
    explicit BBandUpperIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API BBandLowerIndicator : public BandIndicator {
public:
    explicit BBandLowerIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API MaPctBandUpperIndicator : public BandIndicator {
public:
    explicit MaPctBandUpperIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API MaPctBandLowerIndicator : public BandIndicator {
public:
    explicit MaPctBandLowerIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API EsaPctBandUpperIndicator : public BandIndicator {
public:
    explicit EsaPctBandUpperIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

class PELMAR32_API EsaPctBandLowerIndicator : public BandIndicator {
public:
    explicit EsaPctBandLowerIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);

protected:
    int ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) override;
};

// The anchor is the constant's value (2147483647: none set, so the next value
// request anchors at its own date); the factor serves every date until the
// anchor is set again. A bind forgets both.
class PELMAR32_API TOVBandIndicator : public Indicator {
public:
    int NumConstants() override;
    const char* GetClassNameA() override;
    int isA() override;
    DataClass GetDataClass() override;
    PlotClass GetPlotClass() override;
    // Replaces the anchor only.
    void SetConstant(const Constant* in) override;
    void SetConstant(const Constant& a, const Constant& b, const Constant& c) override;
    void GetPenColors(int* pen1, int* pen2, int* pen3) override;
    // "IT ESA" value 1 times the factor.
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    // Anchors at `last` and fits the factor to the bars before it.
    void SetDate(short first, short last, int32_t firstTime, int32_t lastTime) override;
    void SetDate(short first, short last) override;
    int Barometer(short date, int32_t time) override;
    void Reset() override;
    const char* const* GetValueNames() override;

protected:
    TOVBandIndicator(IndicatorLibrary* library, const ll::TovKind& kind);

    float factor;
    const ll::TovKind& kind_;
};

class PELMAR32_API TOVBandUpperIndicator : public TOVBandIndicator {
public:
    explicit TOVBandUpperIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};

class PELMAR32_API TOVBandLowerIndicator : public TOVBandIndicator {
public:
    explicit TOVBandLowerIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
};
