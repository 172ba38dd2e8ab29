// "Trend Score" (class id 41): the trend score of a date and its change from
// the day before, as whole numbers, one date cached.
#pragma once

#include "indicators/described.h"

class PELMAR32_API TrendScoreIndicator : public ll::Described<Indicator> {
public:
    explicit TrendScoreIndicator(IndicatorLibrary* library);
    static Indicator* build(IndicatorLibrary* library);
    int NumConstants() override { return 0; }
    // The score; asked for the day before the cached date, the cached score
    // less its change, without computing.
    float GetUserValue1(short date, int32_t time) override;
    float GetUserValue1(short date) override;
    // n = 2 the change, else the score.
    float GetValue(short date, int32_t time, int n) override;
    float GetValue(short date, int n) override;
    void Reset() override;

private:
    void Score(short date);

    int32_t cachedDate_ = 0x8000;
    int score_ = 0;
    int change_ = 0;
};
