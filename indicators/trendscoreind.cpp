// "Trend Score" (class id 41): the integer trend score, one date cached.
#include "indicators/library.h"
#include "indicators/trendscore.h"

#include <new>

namespace {
const char* const kValueNames[] = {"TS", "DTS", nullptr};
constexpr ll::IndicatorFacts kFacts = {"Trend Score", 41, 5, 13, kValueNames};
}  // namespace

TrendScoreIndicator::TrendScoreIndicator(IndicatorLibrary* library) : Described(library, kFacts) {}

Indicator* TrendScoreIndicator::build(IndicatorLibrary* library) {
    return new (std::nothrow) TrendScoreIndicator(library);
}

void TrendScoreIndicator::Score(short date) {
    cachedDate_ = date;
    library->Trend_Score(date, &score_, &change_);
}

// With day 101 cached at score 60 and change 15, asking for day 100 gives 45 and leaves the cache
// on 101. Any other date is scored anew, even the cached one.
float TrendScoreIndicator::GetUserValue1(short date, int32_t) {
    if (cachedDate_ == date + 1) return static_cast<float>(score_ - change_);
    Score(date);
    return static_cast<float>(score_);
}
float TrendScoreIndicator::GetUserValue1(short date) { return GetUserValue1(date, 0); }

float TrendScoreIndicator::GetValue(short date, int n) {
    // Score fills both numbers, so reading score and change of one date computes once.
    if (cachedDate_ != date) Score(date);
    return static_cast<float>(n == 2 ? change_ : score_);
}
float TrendScoreIndicator::GetValue(short date, int32_t, int n) { return GetValue(date, n); }

// The field is 32 bits wide, so this is 32768, which no short date equals; the next GetValue has
// to score again.
void TrendScoreIndicator::Reset() { cachedDate_ = 0x8000; }
