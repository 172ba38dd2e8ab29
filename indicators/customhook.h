// How custom indicators are made and how they reach the rule language. The
// indicator library never links the rule library: that library installs
// its calls when it is loaded. Without them a custom indicator's values are
// 0, as for a rule file that does not compile.
#pragma once

#include "indicators/custind.h"

namespace ll {

// Makes the indicator of a definition for a library; null when memory is short.
using CustomIndicatorBuild = Indicator* (*)(IndicatorLibrary* library, const CustIndDesc& desc);

// Installs a builder (null puts back the library's own, which makes a
// CustomIndicator); returns the previous one.
PELMAR32_API CustomIndicatorBuild SetCustomIndicatorBuild(CustomIndicatorBuild build);

// The rule language as a custom indicator uses it; a captured copy of
// compiled code is an opaque pointer.
struct CustomRuleLanguage {
    // Compiles the rule file into the rule set (no window); true on success.
    bool (*compile)(const char* path);
    // Copies the compiled code with the functions of values 1 and 2 (either
    // name may be empty); null when nothing could be copied.
    void* (*capture)(const char* udf1, const char* udf2);
    // Makes the date the report date (and the rule date).
    void (*setReportDate)(short date);
    // The value of function 0 or 1 of a copy for the library's ticker at a
    // business day; 0 for a null copy or a name that was not found.
    float (*run)(void* code, int which, IndicatorLibrary* library, short date);
    void (*release)(void* code);
};

// Installs the rule language's calls (null removes them); the caller keeps
// the record alive.
PELMAR32_API void SetCustomRuleLanguage(const CustomRuleLanguage* language);
PELMAR32_API const CustomRuleLanguage* GetCustomRuleLanguage();

}  // namespace ll
