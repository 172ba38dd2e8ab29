// "ER UP/DOWN" (class id 60): the integer expert rating of a date, cached.
#include "indicators/expert.h"
#include "indicators/library.h"

#include <new>

namespace {
const char* const kValueNames[] = {"ER UP/DOWN", "ER UP", "ER DOWN", nullptr};
constexpr ll::IndicatorFacts kFacts = {"ER UP/DOWN", 60, 5, 7, kValueNames};
}  // namespace

ExpertRatingIndicator::ExpertRatingIndicator(IndicatorLibrary* library) : Described(library, kFacts) {}

Indicator* ExpertRatingIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) ExpertRatingIndicator(library);
}

// Holds the rating of one date only. Asking values 1, 2 and 3 for the same date rates once, while
// alternating between two dates rates at every call. The time of day plays no part.
void ExpertRatingIndicator::Rate(short date) {
    if (date == cachedDate_) return;
    char* rules = nullptr;
    library->Expert_Rating(date, &up_, &down_, &rules);
    cachedDate_ = date;
}

float ExpertRatingIndicator::GetUserValue1(short date, int32_t) {
    Rate(date);
    // The stronger side wins and the sign tells which: up 3 and down 5 give -5, while a tie of 4
    // and 4 gives +4.
    return static_cast<float>(up_ >= down_ ? up_ : -down_);
}
float ExpertRatingIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }
float ExpertRatingIndicator::GetUserValue2(short date, int32_t) {
    Rate(date);
    return static_cast<float>(up_);
}
float ExpertRatingIndicator::GetUserValue2(short date) { return GetUserValue2(date, 0); }
float ExpertRatingIndicator::GetUserValue3(short date, int32_t) {
    Rate(date);
    return static_cast<float>(down_);
}
float ExpertRatingIndicator::GetUserValue3(short date) { return GetUserValue3(date, 0); }

// The value is -32768 as a short and stands for no date held, so the next request rates again even
// for the date last asked.
void ExpertRatingIndicator::Reset() { cachedDate_ = static_cast<short>(0x8000); }
