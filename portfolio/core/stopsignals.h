// What the trend-line ('T') and rule ('E') stops ask of the indicator and
// rule libraries: whether a ticker's close crosses one of its trend lines,
// and compiling a rule file, binding a ticker and running a named rule. The
// engine reaches them only through this interface. Unless others are
// installed (tests record the engine's calls so), the indicator library's
// crossing test and the rule language's compile, bind and run serve.
#pragma once

#include "portfolio/core/coreapi.h"

class Ticker;

class SULVIK32CORE_API StopSignals {
public:
    virtual ~StopSignals() = default;

    // Whether the close crosses a stored trend line of the ticker between
    // two business days: 1 at the first crossing, with its day; else 0 and
    // the day 0x8000. price receives the line's price at the last day looked
    // at and stays as it was when no line was looked at. Either may be null.
    virtual int TrendCrossover(Ticker* ticker, short first, short last, short* day, float* price) = 0;
    // Compiles a stored rule file into the current rule set; nonzero on success.
    virtual int CompileRuleFile(const char* path) = 0;
    // Binds the ticker compiled rules run on (null releases it); the caller keeps it.
    virtual void SetRuleTicker(Ticker* ticker) = 0;
    // Runs the named rule of the compiled set on the bound ticker at the day
    // (written back); nonzero when it holds.
    virtual int RunRule(const char* name, short* day) = 0;
};

// The signals in use: those installed, else the libraries'; never null.
SULVIK32CORE_API StopSignals* GetStopSignals();
// Installs signals (null puts the libraries' back); returns the ones
// installed before (null for the libraries').
SULVIK32CORE_API StopSignals* SetStopSignals(StopSignals* signals);
