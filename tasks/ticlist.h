// The record of "TICLIST.DAT", the ticker list of the older DOS product, and
// the scratch names of a master-list build. Internal to the task library.
#pragma once

#include "tasks/api.h"

#include "market/masterlist.h"

#include <string>

inline constexpr int kTiclistRecordSize = 128;
inline constexpr int kTickerHeaderSize = 512;

// Fills a zeroed 128-byte record from the symbol's master record and the
// 512-byte header block of its ".dta" file: symbol (8 bytes), description
// (35), class letter, store and display type, market code (2), user code
// (6), options and status bytes, and the first four digits of the first date
// as a calendar day number.
HABLEN32_API void FillTiclistRecord(unsigned char* record, const SymDesc& master, const unsigned char* header);

// The scratch files of a build in the first equity directory, all deleted
// (when present), the TICLIST scratch list only when withTiclist is set.
inline const char kScratchTable[] = "tov0000";
HABLEN32_API void DeleteScratchFiles(const std::string& directory, bool withTiclist);
