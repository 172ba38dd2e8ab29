// The data file of a CD symbol under the spelling a CD gives it, so that
// opening it does not first miss the name as the program spells it.
#pragma once

#include "tasks/api.h"

#include <string>
#include <string_view>

// The path to open for name in the folder (a suite path ending with its
// separator): empty when the name is there as written (open it so); else its
// upper-case spelling, which of all the name's case variants lists first and
// so is the one the file services pick when it is there. It may not be
// there: the caller then lets the file services resolve the name.
HABLEN32_API std::string CdFilePath(const char* folder, std::string_view name);
