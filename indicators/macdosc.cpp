// "MACD Osc" (class id 15): the library's MACD line less its signal line,
// computed on request; nothing stored.
#include "indicators/internal/barometers.h"
#include "indicators/internal/builtin.h"
#include "indicators/momentum.h"

#include <new>

namespace {
// Serves the oscillator by asking the MACD indicator of the same library, so it has no constants
// of its own and follows any change made to those of the MACD.
constexpr int kMacdClass = 14;
const char* const kValueNames[] = {"MACD Osc", nullptr};
}  // namespace

MacdOscIndicator::MacdOscIndicator(IndicatorLibrary* library) : Indicator(library) {}

Indicator* MacdOscIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) MacdOscIndicator(library); }

int MacdOscIndicator::NumConstants() { return 0; }
const char* MacdOscIndicator::GetClassNameA() { return "MACD Osc"; }
int MacdOscIndicator::isA() { return 15; }
DataClass MacdOscIndicator::GetDataClass() { return 5; }
PlotClass MacdOscIndicator::GetPlotClass() { return 7; }

float MacdOscIndicator::GetUserValue1(short date, int32_t time) {
    // Without a MACD indicator the answer is 0, the same value as when the two lines meet.
    MacdIndicator* macd = ll::KeptBuiltIn(library, kMacdClass, macd_);
    return macd ? macd->Oscillator(date, time) : 0;
}

// The form without a time passes 1 as the bar time, so both forms share one path.
float MacdOscIndicator::GetUserValue1(short date) { return GetUserValue1(date, 1); }

int MacdOscIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }

const char* const* MacdOscIndicator::GetValueNames() { return kValueNames; }
