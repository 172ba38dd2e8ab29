// "DirMov" (class id 8): +DI - -DI as the library's ADX/R keeps it, so it
// follows the ADX/R constant; nothing stored.
#include "indicators/directional.h"
#include "indicators/internal/barometers.h"

#include <new>

namespace {

constexpr int kAdxrClass = 7;
const char* const kValueNames[] = {"DirMov", nullptr};
constexpr ll::IndicatorFacts kFacts = {"DirMov", 8, 5, 7, kValueNames};

// The library's indicator of class 7 is always the built-in ADX/R.
float Difference(IndicatorLibrary* library, short date, int32_t time, bool fast) {
    Indicator* adxr = library->GetIndicator(kAdxrClass);
    return adxr && adxr->isA() == kAdxrClass ? static_cast<AdxrIndicator*>(adxr)->DIDifference(date, time, fast) : 0;
}

}  // namespace

DirMovIndicator::DirMovIndicator(IndicatorLibrary* library) : Described(library, kFacts) {}

Indicator* DirMovIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) DirMovIndicator(library); }

int DirMovIndicator::NumConstants() { return 0; }
float DirMovIndicator::GetUserValue1(short date, int32_t time) { return Difference(library, date, time, false); }
float DirMovIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }
float DirMovIndicator::GetERValue(short date, int32_t time) { return Difference(library, date, time, true); }
float DirMovIndicator::GetERValue(short date) { return GetERValue(date, 0); }

int DirMovIndicator::Barometer(short date, int32_t time) { return ll::ZeroLineBarometer(this, date, 5, time); }
