// The stop signals in use: those installed, else the suite's libraries'.
// Trend-line crossings come from the indicator library, rules from the rule
// language.
#include "portfolio/core/stopsignals.h"

#include "indicators/trendlines.h"
#include "rules/rtt.h"

#include <string>

namespace {

class LibrarySignals : public StopSignals {
public:
    int TrendCrossover(Ticker* ticker, short first, short last, short* day, float* price) override {
        return ::TrendCrossover(ticker, first, last, day, price);
    }
    int CompileRuleFile(const char* path) override {
        std::string copy = path ? path : "";
        return RTTCompileRTTFile(nullptr, copy.data());
    }
    void SetRuleTicker(Ticker* ticker) override { RTTSetTicker(ticker); }
    int RunRule(const char* name, short* day) override {
        std::string copy = name ? name : "";
        return RTTRunRule(copy.data(), day);
    }
};

LibrarySignals librarySignals;
StopSignals* installed = nullptr;

}  // namespace

StopSignals* GetStopSignals() { return installed ? installed : &librarySignals; }

StopSignals* SetStopSignals(StopSignals* signals) {
    StopSignals* previous = installed;
    installed = signals;
    return previous;
}
