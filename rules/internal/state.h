// The library's one rule set and run-time state, process-wide and used from
// the caller's thread: the symbol table, the two areas and their decoded
// program, the field source, the indicator libraries, the bound ticker's
// opened copy and the dates.
#pragma once

#include "rules/api.h"

#include "rules/fields.h"
#include "rules/internal/areas.h"
#include "rules/internal/executor.h"
#include "rules/internal/symtab.h"

namespace ll::rules {

inline constexpr short kNoDate = -32768;

struct RuleSet {
    SymbolTable symbols;
    CodeArea code;
    DataArea data;
    Program program;
};

struct RunTime {
    RuleFieldSource* source = nullptr;
    IndicatorLibrary* shared = nullptr;   // made at the first bind
    IndicatorLibrary* current = nullptr;  // the one fields are read through
    Ticker* opened = nullptr;             // opened by RTTSetTickerByName, owned
    short reportDate = kNoDate;
    short ruleDate = kNoDate;
};

BREVIL_API RuleSet& Rules();

// The run-time state, its field source the library's own until one is
// installed; read at every field and window, so its hit is a load.
BREVIL_API extern RunTime g_runTime;
BREVIL_API RunTime& FirstRun();
inline RunTime& Run() { return g_runTime.source ? g_runTime : FirstRun(); }

// Runs a routine of a program over a data area at the current rule date.
BREVIL_API void RunRoutine(const Program& program, uint32_t* data, int slots, int offset, Machine& machine);

}  // namespace ll::rules
