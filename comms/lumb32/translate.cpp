// The service's form of a symbol: an eight-character identifier as it is;
// otherwise an exchange part (a prefix, or "@" and the exchange after the
// symbol) and the symbol part by security type, with the class letter.
#include "comms/lumb32/lumb32.h"

#include "comms/records.h"
#include "platform/base/asciicase.h"
#include "platform/profile/profile.h"
#include "platform/profile/suitesettings.h"

#include <cstring>
#include <string>

namespace {

bool UseOptionExchange() {
    static const bool use = GetPrivateProfileInt("LUMB32", "USEOPTIONEXCHANGE", 0, CommSettingsFile().c_str()) != 0;
    return use;
}

bool IsIdentifier(const std::string& s) {
    if (s.size() != 8) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

const char* Prefix(const std::string& code, const char* const (*table)[2], std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (ll::AsciiLowerText(code) == ll::AsciiLowerText(table[i][0])) return table[i][1];
    return nullptr;
}

}  // namespace

int SrvcTranslateSymbol(char* out, const char* description) {
    SymbolDescription d;
    std::memcpy(d.bytes, description, sizeof d.bytes);
    const std::string symbol(d.symbol()), code(d.exchange());
    if (IsIdentifier(symbol)) {
        std::strcpy(out, symbol.c_str());
        return 1;
    }
    static const char* const kOptionExchanges[][2] = {
        {"CB", "CBOE-"}, {"AM", "ASEO-"}, {"PH", "PSEO-"}, {"PC", "PCEO-"}, {"NY", "NYEO-"}};
    static const char* const kCanadian[][2] = {{"TO", "TSE-"}, {"MO", "MONT-"}, {"VC", "VAN-"}, {"CA", "ALB-"}};
    std::string prefix, exchange;
    bool at = false;
    const char type = d.type();
    if (type == 'O') {
        if (UseOptionExchange())
            if (const char* p = Prefix(code, kOptionExchanges, 5)) prefix = p;
    } else if (d.flags() & 1) {
        at = true;
        exchange = code;
    } else if (const char* p = (d.flags() & 2) ? Prefix(code, kCanadian, 4) : nullptr) {
        prefix = p;
    } else if (!code.empty() && (code[0] == '!' || code[0] == '#')) {
        prefix = code.substr(1) + "-";
    } else if (!code.empty() && code[0] == '$') {
        at = true;
        exchange = code.substr(1);
    }
    std::string part = symbol;
    if (type == 'O' && !part.empty())
        part.insert(part.size() - 1, ".");
    else if (type == 'P')
        part += ".PR";
    else if (type == 'W')
        part += ".WS";
    else if (type != 'U' && part.size() > 4 && !(d.flags() & 1)) {
        if (part[4] == 'Y')
            part = part.substr(0, part.size() - 1) + ".ADR.Y";
        else
            part.insert(4, ".");
    }
    if (d.classLetter() != ' ' && d.classLetter() != 0) part += std::string(".") + d.classLetter();
    const std::string result = at ? part + "@" + exchange : prefix + part;
    std::strcpy(out, result.c_str());
    return 1;
}
