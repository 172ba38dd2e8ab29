// AcctRecord: the 86-byte account record, once per account in "acclist.acl"
// and after the magic word of every ".pft". In memory it is the file's bytes,
// field by field at their offsets, so bytes past a text's NUL survive a save.
#pragma once

#include "platform/base/fixedtext.h"
#include "portfolio/core/coreapi.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr int kAcctRecordSize = 86;

struct __attribute__((packed)) AcctRecord {
    char name[8];          // NUL-terminated; at most 5 characters as entered
    char hasGroup;         // 1 when the account has its portfolio group "$name"
    char description[36];  // also the portfolio window's title
    char comments[36];
    char spare;         // 0 in every record the program makes
    float cashBalance;  // the book's cash at the portfolio's last save

    // The name as text: up to its NUL, all 8 bytes when there is none.
    std::string_view Name() const { return ll::GetField(name, sizeof name); }
};
static_assert(sizeof(AcctRecord) == kAcctRecordSize);
static_assert(offsetof(AcctRecord, hasGroup) == 8);
static_assert(offsetof(AcctRecord, description) == 9);
static_assert(offsetof(AcctRecord, comments) == 45);
static_assert(offsetof(AcctRecord, spare) == 81);
static_assert(offsetof(AcctRecord, cashBalance) == 82);

// The record from (to) its 86 stored bytes.
SULVIK32CORE_API void DecodeAcctRecord(const uint8_t* bytes, AcctRecord& record);
SULVIK32CORE_API void EncodeAcctRecord(const AcctRecord& record, uint8_t* bytes);
