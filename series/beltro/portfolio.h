// What the group computation reads of a portfolio file: a little-endian magic
// 0x5005, an 86-byte account header, then 634-byte position records. The file
// comes from another program, so every field is decoded within its record.
#pragma once

#include <cstdint>

inline constexpr int kPortfolioMagic = 0x5005;
inline constexpr int kPortfolioHeaderBytes = 2 + 86;  // magic and account header
inline constexpr int kPositionBytes = 634;

struct PortfolioPosition {
    char status;     // 'O' open
    char side;       // 'S' short, anything else long
    char kind;       // 'G', 'I' and 'K' are not securities the group counts
    char symbol[9];  // at most 8 characters, always terminated
    float shares;
};

PortfolioPosition DecodePosition(const uint8_t (&record)[kPositionBytes]);

// A position's weight: its share count truncated toward zero, held inside
// the 32-bit range (a count that is not a number weighs nothing).
int32_t PositionWeight(float shares);

// Opens the account's ".pft" in the first profit directory read-only and
// checks its magic and header; the handle, positioned at the first record,
// or -1.
int OpenPortfolio(const char* account);
