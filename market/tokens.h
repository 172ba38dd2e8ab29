// Token lists: items separated by ';' (symbols, list names). One reader walks
// one list at a time for the whole process, as a classic string tokenizer
// does; starting a list (or checking one) discards the list being read.
#pragma once

#include "market/api.h"

#include <string>
#include <string_view>
#include <vector>

// With a list, starts reading it and returns its first item; with null, the
// next item of the list being read; null when none is left. Items lose their
// surrounding blanks, and two ';' in a row give an empty item. A list of 512
// characters or more is first cut in the caller's buffer: at index 511, and
// further back to its last ';' unless an item ended there.
MOSKET32_API char* _tovtok(char* list);

// Appends ";item" (just "item" to an empty list) in place when the item is at
// most maxItemLength long and the list and item together are at most
// capacity characters (the ';' is not counted, so the buffer needs room for
// capacity + 2). Returns the list.
MOSKET32_API char* _tovtokrev(char* list, int capacity, const char* item, int maxItemLength);

// Drops, in place, the items longer than maxItemLength; the others keep their
// order without their blanks. Returns the list.
MOSKET32_API char* _tovtokcheck(char* list, int maxItemLength);

namespace ll {

// The items of a ';'-separated list as the token reader gives them, blanks
// and tabs around each removed, with the empty ones left out: the
// directories of a [PATHS] list, the names of a selection. Unlike
// _tovtok it keeps no state and cuts no long list.
MOSKET32_API std::vector<std::string> ListItems(std::string_view list);

}  // namespace ll
