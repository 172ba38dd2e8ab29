// "Up/Down Osc." (class id 29): the oscillator of up volume less down volume, in thousands, warmed up over 220 bars.
#include "indicators/breadth.h"
#include "indicators/internal/breadth.h"

#include <new>

namespace {
const char* const kValueNames[] = {"Up/Down Osc.", nullptr};
constexpr ll::IndicatorFacts kFacts = {"Up/Down Osc.", 29, 5, 7, kValueNames};
}  // namespace

UdOscIndicator::UdOscIndicator(IndicatorLibrary* library)
    : breadthOscIndicator(library, kFacts, ll::BreadthInput::UpDownVolume, {1, 98, 19, 19, "Short Term Periods"},
                          {2, 99, 99, 99, "Long Term Periods"}, 220) {}

Indicator* UdOscIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) UdOscIndicator(library); }
