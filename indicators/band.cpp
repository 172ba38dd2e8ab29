// The stored bands' base: two constants (period and width), one colour, the
// band barometer; a Bollinger band keeps its pair's constants equal to its own.
#include "indicators/bands.h"
#include "indicators/internal/bands.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/pens.h"

BandIndicator::BandIndicator(IndicatorLibrary* owner, const ll::BandKind& kind)
    : OneValERInd(owner), constant2(kind.width), kind_(kind) {
    constant = kind.period;
    lineStyle2 = 0;
}

int BandIndicator::NumConstants() { return 2; }
const char* BandIndicator::GetClassNameA() { return kind_.name; }
int BandIndicator::isA() { return kind_.classId; }
DataClass BandIndicator::GetDataClass() { return 1; }
PlotClass BandIndicator::GetPlotClass() { return 2; }

void BandIndicator::GetConstant(Constant* out) {
    out[0] = constant;
    out[1] = constant2;
}

void BandIndicator::GetConstant(Constant& a, Constant& b, Constant&) {
    a = constant;
    b = constant2;
}

void BandIndicator::SetConstant(const Constant* in) { StoreConstants(in[0], in[1]); }

void BandIndicator::SetConstant(const Constant& a, const Constant& b, const Constant&) { StoreConstants(a, b); }

void BandIndicator::StoreConstants(const Constant& period, const Constant& width) {
    // The pair is made (and given its own preferences) before these constants
    // are stored, so the last constants set hold for both.
    auto* pair = kind_.partner ? dynamic_cast<BandIndicator*>(library->GetIndicator(kind_.partner)) : nullptr;
    Reset();
    constant = period;
    constant2 = width;
    if (pair && pair != this) {
        pair->Reset();
        pair->constant = period;
        pair->constant2 = width;
    }
}

void BandIndicator::GetPenColors(int* pen1, int* pen2, int* pen3) { ll::OneColourPens(penColor1, pen1, pen2, pen3); }

int BandIndicator::Barometer(short date, int32_t time) { return ll::BandBarometer(this, date, 5, time); }

const char* const* BandIndicator::GetValueNames() { return kind_.valueNames; }
