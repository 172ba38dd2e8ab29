// The built-in table and the routines of the internal entries; the other
// routines live by family (routines.h).
#include "rules/internal/builtins.h"

#include "rules/internal/fieldread.h"
#include "rules/internal/routines.h"

#include <cmath>

namespace ll::rules {
namespace {

// Reads the operator number from a[0] and the left and right operands from a[1] and a[2] as raw
// float bits. The operands are widened to double for the calculation, and the result is narrowed
// again on leaving.
void MathOp(Machine& m, const uint32_t* a) {
    const double l = AsFloat(a[1]), r = AsFloat(a[2]);
    double v = 0;
    switch (static_cast<int32_t>(a[0])) {
    case 277:
        v = r + l;
        break;
    case 278:
        v = l - r;
        break;
    case 279:
        v = r * l;
        break;
    case 280:
        // Dividing by zero gives 0 rather than infinity and does not set the invalid flag, so 7 /
        // 0 continues through the rule as 0.
        v = r == 0 ? 0 : l / r;
        break;
    case 281:
        // Only the left operand is used, but the table entry still lists two numbers, so a
        // compiled call has to push a right one as well.
        v = -l;
        break;
    case 283:
        // The remainder takes the sign of the left operand: -7 and 3 give -1. A zero right operand
        // gives NaN, unlike the division above.
        v = std::fmod(l, r);
        break;
    default:
        m.SetInvalid();
        break;
    }
    m.fpu = static_cast<float>(v);
}

// Compares exactly, with no tolerance, and leaves 0 or 1 in EAX. If either side is NaN, only the
// inequality is true. An unknown operator number gives 0 without the invalid flag, unlike MathOp.
void LogicalOp(Machine& m, const uint32_t* a) {
    const float l = AsFloat(a[1]), r = AsFloat(a[2]);
    bool v = false;
    switch (static_cast<int32_t>(a[0])) {
    case 271:
        v = l == r;
        break;
    case 272:
        v = l < r;
        break;
    case 273:
        v = l <= r;
        break;
    case 274:
        v = l > r;
        break;
    case 275:
        v = l >= r;
        break;
    case 276:
        v = l != r;
        break;
    default:
        break;
    }
    m.eax = v;
}

// The single letter O stands for two pushed words: the indicator id in a[0] and the value index in
// a[1].
void GetFieldVal(Machine& m, const uint32_t* a) {
    m.fpu = static_cast<float>(ReadField(m, static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1])));
}

// Generated code calls this when a date is used as a truth value: any day except -32768 counts as
// true, including day 0. Dates arrive sign-extended, so the full 32-bit comparison works.
void ValidDate(Machine& m, const uint32_t* a) { m.eax = static_cast<int32_t>(a[0]) != -32768; }

// The table stores handlers as void (*)(), so the routine's real type is cast away here.
// BuiltinRoutine casts it back, which must happen before a call.
template <Routine R>
void (*Handler())() {
    return reinterpret_cast<void (*)()>(R);
}

// The literal breaks after \xAB because a hex escape takes in every hex digit that follows, and
// the f of field would become part of it.
#define FIELD_WINDOW \
    "\xAB"           \
    "field\xBB,\xAB" \
    "periods\xBB[,start offset]"
#define UDF_WINDOW     \
    "\xABudf\xBB,\xAB" \
    "periods\xBB[,start offset]"
#define TWO_NUMBERS "\xABnumber\xBB,\xABnumber\xBB"
#define ONE_NUMBER "\xABnumber\xBB"
// The arguments run month, day, year, so a[0] is the month; BusinessDay reads them in that order.
#define DMY              \
    "\xABmonth\xBB,\xAB" \
    "day\xBB,\xAByear\xBB"

}  // namespace

// An entry's position is the number compiled calls carry, and the first five must match
// BuiltinIndex, so reordering changes what emitted code calls. Argument letters with the high bit
// set are optional: \xC9 is 'I' (0x49) plus 0x80. Since O fills two words, the period count of
// HiVal is a[2] and its offset a[3]. A result letter X means the format comes from a function
// argument.
RTTBuiltin g_builtins[kBuiltinCount] = {
    {"_mathop[]", "IFF", 'F', Handler<MathOp>(), nullptr},
    {"_logicalop[]", "IFF", 'I', Handler<LogicalOp>(), nullptr},
    {"_getfieldval[]", "O", 'F', Handler<GetFieldVal>(), nullptr},
    {"_andop[]", "III", 'I', nullptr, nullptr},
    {"_validdate[]", "I", 'B', Handler<ValidDate>(), nullptr},
    {"HiVal(", "OI\xC9", 'F', Handler<HiVal>(), FIELD_WINDOW},
    {"LoVal(", "OI\xC9", 'F', Handler<LoVal>(), FIELD_WINDOW},
    {"Max(", "FF", 'F', Handler<Max>(), TWO_NUMBERS},
    {"Min(", "FF", 'F', Handler<Min>(), TWO_NUMBERS},
    {"Val(", "OI\xC9", 'F', Handler<Val>(), FIELD_WINDOW},
    {"Slope(", "OI\xC9", 'F', Handler<SlopeOf>(), FIELD_WINDOW},
    {"Round(", "F", 'F', Handler<Round>(), ONE_NUMBER},
    {"Ceiling(", "F", 'F', Handler<Ceiling>(), ONE_NUMBER},
    {"Floor(", "F", 'F', Handler<Floor>(), ONE_NUMBER},
    {"Stock(", "", 'B', Handler<TickerKind<1>>(), nullptr},
    {"Warrant(", "", 'B', Handler<TickerKind<2>>(), nullptr},
    {"Index(", "", 'B', Handler<TickerKind<5>>(), nullptr},
    {"Group(", "", 'B', Handler<TickerKind<3>>(), nullptr},
    {"Sector(", "", 'B', Handler<TickerKind<4>>(), nullptr},
    {"MutualFund(", "", 'B', Handler<TickerKind<6>>(), nullptr},
    {"Futures(", "", 'B', Handler<TickerKind<7>>(), nullptr},
    {"Market(", "", 'B', Handler<TickerKind<8>>(), nullptr},
    {"MutualFundGroup(", "", 'B', Handler<TickerKind<9>>(), nullptr},
    {"PortfolioGroup(", "", 'B', Handler<TickerKind<10>>(), nullptr},
    {"ScanAny(", "CI\xC9", 'D', Handler<ScanAny>(),
     "\xABrule\xBB,\xAB"
     "periods\xBB[,start offset]"},
    {"CountOf(", "CI\xC9", 'F', Handler<CountOf>(),
     "\xABrule\xBB,\xAB"
     "periods\xBB[,start offset]"},
    {"ReportDate(", "", 'D', Handler<ReportDate>(), nullptr},
    {"RuleDate(", "", 'D', Handler<RuleDate>(), nullptr},
    {"NoDate(", "", 'D', Handler<NoDate>(), nullptr},
    {"ResetDate(", "", 'B', Handler<ResetDate>(), nullptr},
    {"SetDate(", "I", 'D', Handler<SetDate>(), "\xABperiods back\xBB"},
    {"HighResult(", "KI\xC9", 'F', Handler<HighResult>(), UDF_WINDOW},
    {"LowResult(", "KI\xC9", 'F', Handler<LowResult>(), UDF_WINDOW},
    {"ValResult(", "KI\xC9", 'F', Handler<ValResult>(), UDF_WINDOW},
    {"Sum(", "KI\xC9", 'F', Handler<Sum>(), UDF_WINDOW},
    {"IFF(", "CKK", 'X', Handler<Iff>(), "\xABrule\xBB,\xABudf\xBB,\xABudf\xBB"},
    {"Power(", "FF", 'F', Handler<Power>(), TWO_NUMBERS},
    {"Exp(", "F", 'F', Handler<Exp>(), ONE_NUMBER},
    {"Ln(", "F", 'F', Handler<Ln>(), ONE_NUMBER},
    {"Log10(", "F", 'F', Handler<Log10>(), ONE_NUMBER},
    {"Abs(", "F", 'F', Handler<Abs>(), ONE_NUMBER},
    {"Sqrt(", "F", 'F', Handler<Sqrt>(), ONE_NUMBER},
    {"FundRank(", "", 'F', Handler<FundRank>(), nullptr},
    {"SimpleAvg(", "KI\xC9", 'F', Handler<SimpleAvg>(), UDF_WINDOW},
    {"ExpAvg(", "KI\xC9", 'F', Handler<ExpAvg>(), UDF_WINDOW},
    {"MakeDate(", "III", 'D', Handler<MakeDate>(), DMY},
    {"TickerRule(", "SC", 'B', Handler<TickerRule>(), "\xAB\"ticker\"\xBB,\xABrule\xBB"},
    {"TickerUDF(", "SK", 'X', Handler<TickerUdf>(), "\xAB\"ticker\"\xBB,\xABudf\xBB"},
    {"RSTicker(", "", 'S', Handler<RSTicker>(), ""},
    {"RSIndex(", "", 'S', Handler<RSIndex>(), ""},
    {"Description(", "", 'S', Handler<Description>(), ""},
    {"Symbol(", "", 'S', Handler<Symbol>(), ""},
    {"OffsetToDate(", "III", 'I', Handler<OffsetToDate>(), DMY},
    {"Month(", "", 'I', Handler<Month>(), ""},
    {"Day(", "", 'I', Handler<Day>(), ""},
    {"Year(", "", 'I', Handler<Year>(), ""},
    {"DayOfWeek(", "", 'I', Handler<DayOfWeek>(), ""},
};

}  // namespace ll::rules
