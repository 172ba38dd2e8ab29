// "DirMov" (class id 8): +DI - -DI as the library's ADX/R keeps it, so it
// follows the ADX/R constant; nothing stored.
#include "indicators/directional.h"
#include "indicators/internal/barometers.h"
#include "indicators/internal/builtin.h"

#include <new>

namespace {

// KeptBuiltIn looks the indicator up by this id, and the result is used as an AdxrIndicator, so
// the two must agree.
constexpr int kAdxrClass = 7;
const char* const kValueNames[] = {"DirMov", nullptr};
// Described keeps a reference to this entry, not a copy, so it must outlive every DirMov object.
constexpr ll::IndicatorFacts kFacts = {"DirMov", 8, 5, 7, kValueNames};

}  // namespace

DirMovIndicator::DirMovIndicator(IndicatorLibrary* library) : Described(library, kFacts) {}

Indicator* DirMovIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) DirMovIndicator(library); }

int DirMovIndicator::NumConstants() { return 0; }

// The library's ADX/R is kept in adxr_ after the first lookup; without one the result is 0. With
// +DI 30 and -DI 18 the answer is 12, and it is read anew at each call, so nothing here needs
// resetting when the ADX/R constant changes.
float DirMovIndicator::Difference(short date, int32_t time, bool fast) {
    AdxrIndicator* adxr = ll::KeptBuiltIn(library, kAdxrClass, adxr_);
    return adxr ? adxr->DIDifference(date, time, fast) : 0;
}

float DirMovIndicator::GetUserValue1(short date, int32_t time) { return Difference(date, time, false); }
float DirMovIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }
float DirMovIndicator::GetERValue(short date, int32_t time) { return Difference(date, time, true); }
float DirMovIndicator::GetERValue(short date) { return GetERValue(date, 0); }

int DirMovIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }
