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
BREVIL_API RunTime& Run();

// Runs a routine of a program over a data area at the current rule date.
BREVIL_API void RunRoutine(const Program& program, uint32_t* data, int slots, int offset, Machine& machine);

}  // namespace ll::rules
