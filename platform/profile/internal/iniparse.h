// The lines of an INI text, classified as Windows reads them. Every byte of
// the text belongs to exactly one line's text or ending, so joining them gives
// the text back unchanged.
#pragma once

#include <string_view>
#include <vector>

namespace ll {

struct IniLine {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    std::string_view text;    // the line without its ending
    std::string_view ending;  // "\r\n", "\n", or "" for a last line without one
    std::string_view name;    // section or key name, blanks removed
    std::string_view value;   // key value, blanks and one pair of enclosing quotes removed
};

// Splits at '\n'. "[name]" lines open sections, "name=value" lines are keys,
// and comments (';'), blank lines and anything else are Other.
std::vector<IniLine> SplitIniLines(std::string_view text);

// Section and key names compare without regard to (ASCII) case.
bool SameIniName(std::string_view a, std::string_view b);

// Without the blanks around it. Callers' names are trimmed as file names are,
// so a name with blanks around it finds, and writes, the same line.
std::string_view TrimIniBlanks(std::string_view s);

}  // namespace ll
