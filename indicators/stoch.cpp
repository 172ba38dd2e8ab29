// "Stochastic" (class id 27): the raw %K, where the close lies within the
// high-low range of the last N bars (the current one included), with the
// user's period and, as the expert-rating value, with the built-in one.
#include "indicators/internal/barometers.h"
#include "indicators/internal/extreme.h"
#include "indicators/internal/walk.h"
#include "indicators/oscillators.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kSKSDClass = 26;
const char* const kValueNames[] = {"Stochastic", nullptr};

class PercentK {
public:
    void Start(int n, float high, float low) {
        highs_.Start(n, high);
        lows_.Start(n, low);
    }
    // Places the close in the range of both windows, which must have been given their length by
    // Start. With a highest high of 12, a lowest low of 8 and a close of 11, the result is (11 -
    // 8) / (12 - 8) * 100 = 75. A flat range returns 0 instead of dividing by zero.
    float Add(float high, float low, float close) {
        const float hh = highs_.Add(high);
        const float ll = lows_.Add(low);
        return hh == ll ? 0 : (close - ll) / (hh - ll) * 100;
    }

private:
    ll::RunningExtreme<true> highs_;
    ll::RunningExtreme<false> lows_;
};

struct StochState {
    int builtIn, user;
    PercentK forBuiltIn, forUser;

    template <class B>
    void Seed(const B& bar) {
        forBuiltIn.Start(builtIn, static_cast<float>(bar.high), static_cast<float>(bar.low));
        forUser.Start(user, static_cast<float>(bar.high), static_cast<float>(bar.low));
    }
    template <class B>
    TwoVal Bar(const B& bar) {
        const float h = static_cast<float>(bar.high), l = static_cast<float>(bar.low);
        const float c = static_cast<float>(bar.close);
        const float er = forBuiltIn.Add(h, l, c);
        // The order matters: OneValERInd serves the first float as value 1 and the second as the
        // expert-rating value. With equal periods forUser is not fed at all, since its result
        // would be the same.
        return {user == builtIn ? er : forUser.Add(h, l, c), er};
    }
};

}  // namespace

StochIndicator::StochIndicator(IndicatorLibrary* owner) : OneValERInd(owner) { constant = {1, 65, 21, 21, "Periods"}; }

Indicator* StochIndicator::build(IndicatorLibrary* library) { return new (std::nothrow) StochIndicator(library); }

const char* StochIndicator::GetClassNameA() { return "Stochastic"; }
int StochIndicator::isA() { return 27; }
DataClass StochIndicator::GetDataClass() { return 5; }
PlotClass StochIndicator::GetPlotClass() { return 8; }

void StochIndicator::SetConstant(const Constant* in) {
    // The new period is stored first. SK-SD then has to drop its blocks, which were averaged from
    // the %K of the old period; the other overload does the same.
    OneValERInd::SetConstant(in);
    ResetSKSD();
}

void StochIndicator::SetConstant(const Constant& a, const Constant& b, const Constant& c) {
    OneValERInd::SetConstant(a, b, c);
    ResetSKSD();
}

void StochIndicator::ResetSKSD() {
    // This can run while SK-SD is itself computing, because its ComputeBlock asks the library for
    // this indicator. BlockData::Reset allows for that in a real-time library.
    if (Indicator* sksd = library->GetIndicator(kSKSDClass)) sksd->Reset();
}

// Values 2 and 3 are constant lines at 80 and 20, whatever the date.
float StochIndicator::GetUserValue2(short, int32_t) { return 80; }
float StochIndicator::GetUserValue2(short) { return 80; }
float StochIndicator::GetUserValue3(short, int32_t) { return 20; }
float StochIndicator::GetUserValue3(short) { return 20; }

int StochIndicator::Barometer(short date, int32_t time) { return ll::ZoneBarometer(this, date, 3, time); }

const char* const* StochIndicator::GetValueNames() { return kValueNames; }

int StochIndicator::ComputeBlock(TwoVal* out, short date, int count, int32_t time, short* datesOut, int32_t* timesOut) {
    ll::WalkRules rules;
    // One walk feeds both windows, so the longer period sets the warm-up: 21 built in and 65
    // chosen give 66.
    rules.warmup = std::max(constant.defaultValue, constant.value) + 1;
    rules.skipLeadingHolidays = true;
    StochState state{constant.defaultValue, constant.value, {}, {}};
    return Walk(out, date, count, time, datesOut, timesOut, rules, state);
}
