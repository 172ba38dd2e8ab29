// Edits of an INI text as a profile write makes them. Every line the edit does
// not concern comes back byte for byte, in its place.
#pragma once

#include <string>
#include <string_view>

namespace ll {

// The text after setting section/key (blanks around them aside) to value. A null value deletes the key
// (every line of it in the first section of that name); a null key deletes
// every section of that name with all its lines. A new key goes after the last
// key line of its section, a new section at the end; new lines end as the
// text's first line does (CR LF in a text without line ends).
std::string EditIni(std::string_view text, const char* section, const char* key, const char* value);

}  // namespace ll
