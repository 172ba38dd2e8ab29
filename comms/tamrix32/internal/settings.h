// The communications settings as global variables: every key of the sections
// [config], [services], [drivers], [networks] and those named by %service,
// %network and %driver becomes "%" and the key in lower case, the first
// section naming a key winning.
#pragma once

#include <string>
#include <string_view>

namespace ll {

// False, after the message "Unable to open file: '<path>'", when the settings
// file cannot be read.
bool ReadCommSettings();

// A value with the settings' escapes: "^" and a capital gives that control
// character, "^" and anything else that character; a "^" at the end stays.
std::string Unescape(std::string_view value);

}  // namespace ll
