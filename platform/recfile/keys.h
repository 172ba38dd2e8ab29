// Index keys: the byte layout that MakeKey writes and CurrentKey returns, and a
// reader for it that is safe on any bytes. Keys are laid out so that comparing
// them as plain bytes (a shorter key first) orders them component by component.
#pragma once

#include "platform/recfile/api.h"

#include <cstdint>

// A key is a run of components, each a tag byte and a value, ended by KEY_END:
//
//   KEY_CHAR  0x01  then the byte                                   format "c"
//   KEY_TEXT  0x20  then the characters and a NUL                   format "s"
//   KEY_SHORT 0x40  then (value + 0x8000) as two bytes, high first  format "i"
//   KEY_END   0x00  ends the key
//
// So byte 1 holds the first component when it is a character, and the top
// three bits of a tag are 000 for a character, 001 for a text and 010 for a
// 16-bit integer. Example: MakeKey(h, out, "csis", &kind(0), "GRP", &order(-2),
// "IBM") writes
//   01 00  20 'G' 'R' 'P' 00  40 7F FE  20 'I' 'B' 'M' 00  00
// Because the integer is stored offset and high byte first, bytes order as the
// components do: characters by value, texts bytewise with a shorter text first,
// integers by signed value, and a key before every longer key it begins.
// Any other tag byte makes the key malformed; every call refuses such a key.
enum : unsigned char {
    KEY_END = 0x00,
    KEY_CHAR = 0x01,
    KEY_TEXT = 0x20,
    KEY_SHORT = 0x40,
};
inline constexpr unsigned char KEY_TAG_MASK = 0xE0;  // the bits that tell a tag's kind

// Bytes of the longest key, end mark included; a buffer this size holds any key.
inline constexpr int NDX_MAXKEY = 256;

// One decoded component.
struct KeyPart {
    char format;         // 'c', 's' or 'i', as in MakeKey's format
    unsigned char byte;  // format 'c'
    int16_t number;      // format 'i'
    const char* text;    // format 's': the NUL-terminated characters inside the key
};

// Bytes of the key at `key`, end mark included, reading no more than `limit`
// bytes; -1 when the key is malformed or not ended within `limit`.
NIBDEX32_API int KeyLength(const void* key, int limit);

// Splits the key into its components (at most maxParts); returns their number,
// or -1 when the key is malformed, not ended within `limit`, or has more parts.
NIBDEX32_API int KeyParts(const void* key, int limit, KeyPart* parts, int maxParts);

// The 16-bit integer stored in the two bytes that follow a KEY_SHORT tag.
NIBDEX32_API int16_t KeyShort(const void* valueBytes);
