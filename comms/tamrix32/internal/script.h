// Running connection scripts: a file is parsed whole into statements of
// postfix code and then run; "call" runs further files nested, sharing the
// value stack and the global variables. The result is always a text.
#pragma once

#include <string>
#include <string_view>

namespace ll {

// Runs the file (as named, from the current directory) with an empty chain
// of callers: its exit text, or "ERROR".
std::string RunConnectionScript(std::string_view file);

}  // namespace ll
