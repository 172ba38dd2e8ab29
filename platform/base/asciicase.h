// ASCII case of the suite's 8-bit texts: only A to Z and a to z change, so
// bytes above 127 keep their code whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace ll {

inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string AsciiLowerText(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

}  // namespace ll
