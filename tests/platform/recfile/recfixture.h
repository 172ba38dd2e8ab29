// Fixtures for the record-file tests, made by code so each test shows its
// bytes: keys built from components by the documented layout, and a small
// "stock" table of 22-byte records.
#pragma once

#include "platform/recfile/dbase.h"
#include "tests/support/testhome.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace lltest {

// One key component, written as keys.h lays it out.
struct Part {
    std::string bytes;
};
inline Part C(unsigned char c) { return {std::string{'\x01', static_cast<char>(c)}}; }
inline Part S(const std::string& s) { return {'\x20' + s + '\0'}; }
inline Part I(int16_t v) {
    auto u = static_cast<uint16_t>(static_cast<uint16_t>(v) ^ 0x8000u);
    return {std::string{'\x40', static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)}};
}

// A whole key: the components and the end mark.
inline std::string Key(std::initializer_list<Part> parts) {
    std::string key;
    for (const Part& p : parts) key += p.bytes;
    return key + '\0';
}

// Bytes as hex, for readable failure messages.
inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The stock table: ticker text(9) at 0, class short at 9, grade char at 11,
// price double at 12, active flag at 20; 22 bytes. Index "ticker" on the
// ticker, "grade" on grade, class, ticker.
inline const FLDINFO kStockFields[] = {
    {"ticker", FLD_TEXT, 9},  {"class", FLD_SHORT, 2}, {"grade", FLD_CHAR, 1},
    {"price", FLD_DOUBLE, 8}, {"active", FLD_FLAG, 2}, {"", 0, 0},
};
inline const NDXINFO kTickerIndex = {"ticker", 1, {0, 0xFF}};
inline const NDXINFO kGradeIndex = {"grade", 1, {2, 1, 0, 0xFF}};
constexpr int kStockLength = 22;

inline std::string Stock(const std::string& ticker, int16_t cls, char grade, double price = 1.5, int16_t active = 1) {
    std::string r(kStockLength, '\0');
    std::memcpy(r.data(), ticker.data(), std::min<std::size_t>(ticker.size(), 8));
    r[9] = static_cast<char>(cls & 0xFF);
    r[10] = static_cast<char>((cls >> 8) & 0xFF);
    r[11] = grade;
    std::memcpy(r.data() + 12, &price, 8);
    r[20] = static_cast<char>(active & 0xFF);
    return r;
}

// Makes the stock table in dir (mode 4, layout and both indexes).
inline void MakeStockTable(const std::string& dir, const char* name = "stock") {
    DBASE t(name, NDX_CREATE, dir.c_str());
    ASSERT_EQ(t.status, NDX_OK);
    ASSERT_NE(t.MakeRecord(kStockFields), 0);
    ASSERT_NE(t.MakeIndex(&kTickerIndex), 0);
    ASSERT_NE(t.MakeIndex(&kGradeIndex), 0);
}

inline bool AddStock(DBASE& t, const std::string& record) {
    return t.PutRawBuffer(record.data(), static_cast<int>(record.size())) && t.DbAdd();
}

// The current record, or "" when none is current.
inline std::string Current(DBASE& t) {
    std::string r(kStockLength, '\0');
    return t.GetRawBuffer(r.data(), kStockLength) ? r : std::string();
}

inline std::string TickerOf(const std::string& record) { return record.substr(0, strnlen(record.data(), 9)); }

}  // namespace lltest
