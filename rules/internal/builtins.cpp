// The built-in table and the routines of the internal entries.
#include "rules/internal/builtins.h"

#include "rules/internal/fieldread.h"

#include <cmath>

namespace ll::rules {
namespace {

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
        v = r == 0 ? 0 : l / r;
        break;
    case 281:
        v = -l;
        break;
    case 283:
        v = std::fmod(l, r);
        break;
    default:
        m.SetInvalid();
        break;
    }
    m.fpu = static_cast<float>(v);
}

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

void GetFieldVal(Machine& m, const uint32_t* a) {
    m.fpu = static_cast<float>(ReadField(m, static_cast<int32_t>(a[0]), static_cast<int32_t>(a[1])));
}

void ValidDate(Machine& m, const uint32_t* a) { m.eax = static_cast<int32_t>(a[0]) != -32768; }

template <Routine R>
void (*Handler())() {
    return reinterpret_cast<void (*)()>(R);
}

#define FIELD_WINDOW \
    "\xAB"           \
    "field\xBB,\xAB" \
    "periods\xBB[,start offset]"
#define UDF_WINDOW     \
    "\xABudf\xBB,\xAB" \
    "periods\xBB[,start offset]"
#define TWO_NUMBERS "\xABnumber\xBB,\xABnumber\xBB"
#define ONE_NUMBER "\xABnumber\xBB"
#define DMY              \
    "\xABmonth\xBB,\xAB" \
    "day\xBB,\xAByear\xBB"

}  // namespace

RTTBuiltin g_builtins[kBuiltinCount] = {
    {"_mathop[]", "IFF", 'F', Handler<MathOp>(), nullptr},
    {"_logicalop[]", "IFF", 'I', Handler<LogicalOp>(), nullptr},
    {"_getfieldval[]", "O", 'F', Handler<GetFieldVal>(), nullptr},
    {"_andop[]", "III", 'I', nullptr, nullptr},
    {"_validdate[]", "I", 'B', Handler<ValidDate>(), nullptr},
    {"HiVal(", "OI\xC9", 'F', nullptr, FIELD_WINDOW},
    {"LoVal(", "OI\xC9", 'F', nullptr, FIELD_WINDOW},
    {"Max(", "FF", 'F', nullptr, TWO_NUMBERS},
    {"Min(", "FF", 'F', nullptr, TWO_NUMBERS},
    {"Val(", "OI\xC9", 'F', nullptr, FIELD_WINDOW},
    {"Slope(", "OI\xC9", 'F', nullptr, FIELD_WINDOW},
    {"Round(", "F", 'F', nullptr, ONE_NUMBER},
    {"Ceiling(", "F", 'F', nullptr, ONE_NUMBER},
    {"Floor(", "F", 'F', nullptr, ONE_NUMBER},
    {"Stock(", "", 'B', nullptr, nullptr},
    {"Warrant(", "", 'B', nullptr, nullptr},
    {"Index(", "", 'B', nullptr, nullptr},
    {"Group(", "", 'B', nullptr, nullptr},
    {"Sector(", "", 'B', nullptr, nullptr},
    {"MutualFund(", "", 'B', nullptr, nullptr},
    {"Futures(", "", 'B', nullptr, nullptr},
    {"Market(", "", 'B', nullptr, nullptr},
    {"MutualFundGroup(", "", 'B', nullptr, nullptr},
    {"PortfolioGroup(", "", 'B', nullptr, nullptr},
    {"ScanAny(", "CI\xC9", 'D', nullptr,
     "\xABrule\xBB,\xAB"
     "periods\xBB[,start offset]"},
    {"CountOf(", "CI\xC9", 'F', nullptr,
     "\xABrule\xBB,\xAB"
     "periods\xBB[,start offset]"},
    {"ReportDate(", "", 'D', nullptr, nullptr},
    {"RuleDate(", "", 'D', nullptr, nullptr},
    {"NoDate(", "", 'D', nullptr, nullptr},
    {"ResetDate(", "", 'B', nullptr, nullptr},
    {"SetDate(", "I", 'D', nullptr, "\xABperiods back\xBB"},
    {"HighResult(", "KI\xC9", 'F', nullptr, UDF_WINDOW},
    {"LowResult(", "KI\xC9", 'F', nullptr, UDF_WINDOW},
    {"ValResult(", "KI\xC9", 'F', nullptr, UDF_WINDOW},
    {"Sum(", "KI\xC9", 'F', nullptr, UDF_WINDOW},
    {"IFF(", "CKK", 'X', nullptr, "\xABrule\xBB,\xABudf\xBB,\xABudf\xBB"},
    {"Power(", "FF", 'F', nullptr, TWO_NUMBERS},
    {"Exp(", "F", 'F', nullptr, ONE_NUMBER},
    {"Ln(", "F", 'F', nullptr, ONE_NUMBER},
    {"Log10(", "F", 'F', nullptr, ONE_NUMBER},
    {"Abs(", "F", 'F', nullptr, ONE_NUMBER},
    {"Sqrt(", "F", 'F', nullptr, ONE_NUMBER},
    {"FundRank(", "", 'F', nullptr, nullptr},
    {"SimpleAvg(", "KI\xC9", 'F', nullptr, UDF_WINDOW},
    {"ExpAvg(", "KI\xC9", 'F', nullptr, UDF_WINDOW},
    {"MakeDate(", "III", 'D', nullptr, DMY},
    {"TickerRule(", "SC", 'B', nullptr, "\xAB\"ticker\"\xBB,\xABrule\xBB"},
    {"TickerUDF(", "SK", 'X', nullptr, "\xAB\"ticker\"\xBB,\xABudf\xBB"},
    {"RSTicker(", "", 'S', nullptr, ""},
    {"RSIndex(", "", 'S', nullptr, ""},
    {"Description(", "", 'S', nullptr, ""},
    {"Symbol(", "", 'S', nullptr, ""},
    {"OffsetToDate(", "III", 'I', nullptr, DMY},
    {"Month(", "", 'I', nullptr, ""},
    {"Day(", "", 'I', nullptr, ""},
    {"Year(", "", 'I', nullptr, ""},
    {"DayOfWeek(", "", 'I', nullptr, ""},
};

}  // namespace ll::rules
