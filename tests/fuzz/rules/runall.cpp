/*
 * Builds one ticker of made-up prices before the first input, then runs whatever the rule engine
 * holds after each compile. PrepareRuleFuzz has to come first: RunEveryRule uses the two open
 * tickers and the field source it sets up. The bound ticker is state of the engine, so
 * RunEveryRule clears it before the first pass and again at the end.
 */
#include "tests/fuzz/rules/runall.h"

#include "rules/rtt.h"
#include "tests/fuzz/support/fuzzhome.h"
#include "tests/support/pricefields.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace lltest {
namespace {

constexpr short kFirst = 9000;
constexpr int kDays = 60;

lltest::PriceFields& Fields() {
    static lltest::PriceFields fields;
    return fields;
}

// The fixture ticker read daily and read weekly.
Ticker*& Bound() {
    static Ticker* ticker = nullptr;
    return ticker;
}
Ticker*& BoundWeekly() {
    static Ticker* ticker = nullptr;
    return ticker;
}

// Copies the names out first, so the search state is finished with before anything runs.
std::vector<std::string> Names(char* (*first)(RTTFindState*), char* (*next)(RTTFindState*)) {
    std::vector<std::string> names;
    RTTFindState state;
    for (char* n = first(&state); n; n = next(&state)) names.push_back(n);
    return names;
}

void RunAll(IndicatorLibrary* library) {
    const std::vector<std::string> rules = Names(RTTFindFirstRule, RTTFindNextRule);
    const std::vector<std::string> functions = Names(RTTFindFirstUsrDef, RTTFindNextUsrDef);
    // Days 9000, 9030 and 8997: the first day with data, the middle, and three days before any
    // data.
    for (short day : {kFirst, static_cast<short>(kFirst + kDays / 2), static_cast<short>(kFirst - 3)}) {
        for (std::string name : rules) {
            // The rule gets a pointer to the day, so each run has its own copy and cannot shift
            // the day of the next.
            short d = day;
            const int holds = RTTRunRule(name.data(), &d);
            if (holds != 0 && holds != 1) std::abort();
        }
        for (std::string name : functions) RTTRunUsrDef(name.data(), day);
    }
    RTTForeignCode foreign{};
    // The entries point into these two strings, which must outlive the capture and both runs. An
    // empty set gives an empty name. Entry 0 is the function and entry 1 the rule, the indexes
    // passed below.
    std::string rule = rules.empty() ? "" : rules.front(), function = functions.empty() ? "" : functions.front();
    foreign.entry[0].name = function.data();
    foreign.entry[1].name = rule.data();
    if (RTTCaptureCompile(&foreign)) {
        RTTRunForeignUDF(&foreign, 0, library, kFirst + 10);
        short d = kFirst + 10;
        RTTRunForeignRule(&foreign, 1, library, &d);
        RTTReleaseForeign(&foreign);
    }
}

}  // namespace

void PrepareRuleFuzz() {
    lltest::OpenFuzzDatabase();
    ll::SetRuleFieldSource(&Fields());
    {
        std::unique_ptr<Ticker> t(GetTicker("RULEFUZZ", TICKER_CREATE, static_cast<ClassType>(1)));
        if (!t) std::abort();
        t->SetFirstData(kFirst);
        for (int i = 0; i < kDays; ++i) {
            // The array is indexed by day number, not from zero. The cycles of 7, 5, 3 and 4 days
            // repeat together only after 420, so no two of the 60 days have the same four prices.
            tagPriceData& r = t->GetPriceArray()[static_cast<short>(kFirst + i)];
            r.open = 10 + i % 7;
            r.high = 12 + i % 5;
            r.low = 9 + i % 3;
            r.close = 11 + i % 4;
        }
        t->SetLastData(kFirst + kDays - 1);
    }
    // Two objects on the same data, because the weekly setting below belongs to one of them. Both
    // stay open until the process ends.
    Bound() = GetTicker("RULEFUZZ", TICKER_READ, static_cast<ClassType>(0));
    BoundWeekly() = GetTicker("RULEFUZZ", TICKER_READ, static_cast<ClassType>(0));
    if (!Bound() || !BoundWeekly()) std::abort();
    BoundWeekly()->SetWeeklyOnly(1);
}

void RunEveryRule() {
    RTTSetTicker(nullptr);
    RunAll(nullptr);
    for (Ticker* ticker : {Bound(), BoundWeekly()}) {
        RTTSetTicker(ticker);
        IndicatorLibrary* library = Fields().NewLibrary();
        Fields().SetTicker(library, ticker);
        RunAll(library);
        Fields().DeleteLibrary(library);
    }
    RTTSetTicker(nullptr);
}

}  // namespace lltest
