// The stop signals in use: those installed, else the suite's libraries'.
// Rules come from the rule language. The indicator library has no crossing
// test of stored trend lines yet, so until it has, a ticker has no trend
// lines: no crossing, and the line price left as it was.
#include "portfolio/core/stopsignals.h"

#include "market/calendar.h"
#include "rules/rtt.h"

#include <string>

namespace {

class LibrarySignals : public StopSignals {
public:
    int TrendCrossover(Ticker*, short, short, short* day, float*) override {
        if (day) *day = kNoDate;
        return 0;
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
