// The Indicator base: one constant, default pens, no values, no reading. The
// date-only forms ask the date-and-time forms with time 0, so a class
// overrides the latter alone unless its date-only form differs.
#include "indicators/indicator.h"

#include "indicators/internal/pens.h"
#include "indicators/library.h"

#include <strings.h>

// Gives each virtual operation a fallback, so a derived class overrides just what differs. A
// request by name becomes a value number, the numbered form picks one of the three user values,
// and a date-only request passes on to the timed form. These steps are virtual calls, so an
// override at any of them takes effect from the entry points above it. The library pointer is kept
// but not deleted here.
Indicator::Indicator(IndicatorLibrary* owner) : library(owner) {}

Indicator::~Indicator() = default;

int Indicator::NumConstants() { return 1; }
const char* Indicator::GetClassNameA() { return "Indicator"; }
int Indicator::isA() { return 0; }
DataClass Indicator::GetDataClass() { return 5; }
PlotClass Indicator::GetPlotClass() { return 0; }

void Indicator::GetConstant(Constant* out) { out[0] = constant; }
// The second and third references stay unwritten, so a caller must go by NumConstants before
// reading them.
void Indicator::GetConstant(Constant& a, Constant&, Constant&) { a = constant; }

void Indicator::SetConstant(const Constant* in) {
    // Virtual, so a derived class drops results computed with the old constant; it runs while that
    // constant is still in place.
    Reset();
    constant = in[0];
}

void Indicator::SetConstant(const Constant& a, const Constant&, const Constant&) {
    Reset();
    constant = a;
}

void Indicator::SetPenColors(int pen1, int pen2, int pen3) {
    penColor1 = pen1;
    penColor2 = pen2;
    penColor3 = pen3;
}

// The stored pens stay negative; the substitute is worked out again at each call.
void Indicator::GetPenColors(int* pen1, int* pen2, int* pen3) {
    *pen1 = ll::PenOr(penColor1, 10);
    *pen2 = ll::PenOr(penColor2, 11);
    *pen3 = ll::PenOr(penColor3, 12);
}

void Indicator::SetLineStyle(int style1, int style2) {
    lineStyle1 = style1;
    lineStyle2 = style2;
}

void Indicator::GetLineStyle(int* style1, int* style2) {
    *style1 = lineStyle1;
    *style2 = lineStyle2;
}

float Indicator::GetUserValue1(short, int32_t) { return 0; }
float Indicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }
float Indicator::GetUserValue2(short, int32_t) { return 0; }
float Indicator::GetUserValue2(short date) { return GetUserValue2(date, 0); }
float Indicator::GetUserValue3(short, int32_t) { return 0; }
float Indicator::GetUserValue3(short date) { return GetUserValue3(date, 0); }
float Indicator::GetERValue(short, int32_t) { return 0; }
float Indicator::GetERValue(short date) { return GetERValue(date, 0); }

void Indicator::SetDate(short, short, int32_t, int32_t) {}
void Indicator::SetDate(short, short) {}

int Indicator::Barometer(short, int32_t) { return 4; }
int Indicator::Barometer(short date) { return Barometer(date, 0); }

float Indicator::GetValue(short date, int32_t time, int n) {
    switch (n) {
    case 0:
    case 1:
        return GetUserValue1(date, time);
    case 2:
        return GetUserValue2(date, time);
    case 3:
        return GetUserValue3(date, time);
    default:
        return 0;
    }
}

// Calls the date-only forms rather than passing time 0 to the timed GetValue, which would bypass a
// class's own date-only override.
float Indicator::GetValue(short date, int n) {
    switch (n) {
    case 0:
    case 1:
        return GetUserValue1(date);
    case 2:
        return GetUserValue2(date);
    case 3:
        return GetUserValue3(date);
    default:
        return 0;
    }
}

void Indicator::Reset() {}

const char* const* Indicator::GetValueNames() {
    // Static, so the returned pointer outlives the call.
    static const char* const kNone[] = {nullptr};
    return kNone;
}

// Needs a non-null library; isA is virtual, so the derived class's id is looked up.
const char* Indicator::GetIndicatorName() { return library->IndicatorName(library->IndicatorId(isA())); }

namespace {

// The value number a name stands for.
int ValueNumber(Indicator& indicator, const char* name) {
    if (!name || strcasecmp(name, "default") == 0) return 0;
    const char* const* names = indicator.GetValueNames();
    // With names {"A", "B", null}, "b" matches at k = 1 and gives 2. The first of equal names
    // wins.
    for (int k = 0; names && names[k]; ++k)
        if (strcasecmp(names[k], name) == 0) return k + 1;
    return 0;
}

}  // namespace

float Indicator::GetValue(short date, const char* name) { return GetValue(date, ValueNumber(*this, name)); }

float Indicator::GetValue(short date, int32_t time, const char* name) {
    return GetValue(date, time, ValueNumber(*this, name));
}
