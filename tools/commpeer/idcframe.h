// The Interactive Data service's side of the link layer, for the simulated
// service and for tests and benchmarks that play it: numbers packed two digit
// codes a byte, and packets framed by STX and ETX, escaped by DLE, numbered
// and summed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Digits, ".", ",", "-", and "NA," and "EC," as one code each; an odd count
// ends with the blank code.
inline std::string IdcPack(std::string_view text) {
    std::vector<int> codes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            codes.push_back(c - '0');
        else if (c == '.')
            codes.push_back(10);
        else if (c == ',')
            codes.push_back(11);
        else if (c == '-')
            codes.push_back(12);
        else if (text.substr(i, 3) == "NA,")
            codes.push_back(13), i += 2;
        else if (text.substr(i, 3) == "EC,")
            codes.push_back(14), i += 2;
    }
    if (codes.size() % 2) codes.push_back(15);
    std::string bytes;
    for (std::size_t i = 0; i < codes.size(); i += 2) bytes += static_cast<char>(codes[i] << 4 | codes[i + 1]);
    return bytes;
}

// A packet: its number, the request's number when requests are numbered (0:
// none), the body; `spoil` changes a byte after the sum was taken.
inline std::string IdcPacket(int number, int request, std::string_view body, bool spoil = false) {
    std::string framed{static_cast<char>(number)};
    if (request > 0) framed += static_cast<char>(request);
    for (char c : body) {
        if (c == 2 || c == 3 || c == 16) framed += '\x10';
        framed += c;
    }
    framed += '\x03';
    unsigned sum = 2;
    for (char c : framed) sum += static_cast<uint8_t>(c);
    if (spoil) framed[framed.size() - 2] = static_cast<char>(framed[framed.size() - 2] ^ 0x40);
    return '\x02' + framed + static_cast<char>(sum & 0xFF);
}
