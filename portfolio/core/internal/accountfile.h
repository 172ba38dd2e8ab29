// The account list file's records as the list, the lookups and the symbol
// rename read them: the version word checked, then whole records until a
// short read.
#pragma once

#include "portfolio/core/acctrecord.h"

#include <cstdint>
#include <functional>

namespace ll {

inline constexpr int kNotOpened = -2, kNoVersionWord = -1;

// Opens the list (mode 1 or 2) quietly and reads its version word: the
// handle, positioned at the first record, when the word is the current
// version; else -1, with the word in *version (kNotOpened when the file
// cannot be opened, kNoVersionWord when it holds none).
int OpenAccountList(const char* path, int mode, int* version);

// Calls each(record, offset) for the records from the handle's position on,
// until it returns false or no whole record is left.
void EachAccount(int handle, const std::function<bool(const AcctRecord&, int32_t offset)>& each);

}  // namespace ll
