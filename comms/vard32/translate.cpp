// The Dial/Data form of a symbol: "*" before an index, "!" before an
// option's last two characters, a mark after a preferred or a warrant, then
// the class letter and, when asked, "-" and the exchange.
#include "comms/vard32/vard32.h"

#include "comms/records.h"

#include <cstdio>
#include <cstring>
#include <string>

int SrvcTranslateSymbol(char* out, const char* description) {
    SymbolDescription d;
    std::memcpy(d.bytes, description, sizeof d.bytes);
    const std::string symbol(d.symbol());
    const char classLetter = d.classLetter() == ' ' ? 0 : d.classLetter();
    char padded[32];
    std::snprintf(padded, sizeof padded, "%-3s", symbol.c_str());
    std::string result;
    switch (d.type()) {
    case 'I':
        result = "*" + symbol;
        break;
    case 'O':
        if (symbol.size() < 3) return 0;
        result = symbol.substr(0, symbol.size() - 2) + "!" + symbol.substr(symbol.size() - 2);
        break;
    case 'P':
    case 'W': {
        const bool longer = symbol.size() > 3;
        result = std::string(padded) + (d.type() == 'P' ? (longer ? "P" : "*") : (longer ? "W" : "#"));
        break;
    }
    default:
        result = classLetter ? std::string(padded) : symbol;
        break;
    }
    if (classLetter) result += classLetter;
    if (d.flags() & 1) result += "-" + std::string(d.exchange());
    std::strcpy(out, result.c_str());
    return 1;
}
