// The run-time routines of the built-in entries 5 to 56, by family; each is
// one row of the built-in table (builtins.cpp).
#pragma once

#include "rules/api.h"

#include "rules/internal/machine.h"

namespace ll::rules {

// Field windows (fieldwindows.cpp).
BREVIL_API void HiVal(Machine& m, const uint32_t* a);
void LoVal(Machine& m, const uint32_t* a);
void Val(Machine& m, const uint32_t* a);
void SlopeOf(Machine& m, const uint32_t* a);

// Arithmetic (arithmetic.cpp).
void Max(Machine& m, const uint32_t* a);
void Min(Machine& m, const uint32_t* a);
void Round(Machine& m, const uint32_t* a);
void Ceiling(Machine& m, const uint32_t* a);
void Floor(Machine& m, const uint32_t* a);
void Power(Machine& m, const uint32_t* a);
void Exp(Machine& m, const uint32_t* a);
void Ln(Machine& m, const uint32_t* a);
void Log10(Machine& m, const uint32_t* a);
void Abs(Machine& m, const uint32_t* a);
void Sqrt(Machine& m, const uint32_t* a);

// Kind of ticker (tickerkinds.cpp): 1 when the bound ticker's class is the number.
template <int Class>
void TickerKind(Machine& m, const uint32_t* a);

// Dates (datefunctions.cpp).
void ReportDate(Machine& m, const uint32_t* a);
void RuleDate(Machine& m, const uint32_t* a);
void NoDate(Machine& m, const uint32_t* a);
void ResetDate(Machine& m, const uint32_t* a);
void SetDate(Machine& m, const uint32_t* a);
void MakeDate(Machine& m, const uint32_t* a);
void OffsetToDate(Machine& m, const uint32_t* a);
void Month(Machine& m, const uint32_t* a);
void Day(Machine& m, const uint32_t* a);
void Year(Machine& m, const uint32_t* a);
void DayOfWeek(Machine& m, const uint32_t* a);

// Rule windows (rulewindows.cpp).
void ScanAny(Machine& m, const uint32_t* a);
BREVIL_API void CountOf(Machine& m, const uint32_t* a);

// User-defined-function windows (udfwindows.cpp).
void HighResult(Machine& m, const uint32_t* a);
void LowResult(Machine& m, const uint32_t* a);
void ValResult(Machine& m, const uint32_t* a);
void Sum(Machine& m, const uint32_t* a);
void SimpleAvg(Machine& m, const uint32_t* a);
void ExpAvg(Machine& m, const uint32_t* a);

// Choice (iff.cpp).
void Iff(Machine& m, const uint32_t* a);

// Other tickers (othertickers.cpp).
void TickerRule(Machine& m, const uint32_t* a);
void TickerUdf(Machine& m, const uint32_t* a);

// Ticker texts (tickertexts.cpp).
void RSTicker(Machine& m, const uint32_t* a);
void RSIndex(Machine& m, const uint32_t* a);
void Description(Machine& m, const uint32_t* a);
void Symbol(Machine& m, const uint32_t* a);

// Fundamentals (fundrank.cpp).
void FundRank(Machine& m, const uint32_t* a);

}  // namespace ll::rules
