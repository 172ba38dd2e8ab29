// File-name comparison as the suite's file system made it: letters compare
// without regard to case (ASCII), listings sort by the upper-cased name with
// byte order breaking ties, and patterns take '*' and '?'.
#pragma once

#include "platform/suiteio/api.h"

#include <string>
#include <string_view>

namespace ll::suiteio {

// A suite path with its '\\' separators turned into '/'.
DRUMEL32_API std::string withSlashes(std::string_view path);

// TOV_ResolvePath of a native path (separators turned) that does not exist
// as written.
std::string resolveMissing(const std::string& native);

bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// The name with its letters upper-cased: equal for names that are the same
// when case is ignored.
std::string foldedName(std::string_view name);

// True when a lists before b: upper-cased comparison, then plain bytes.
bool listsBefore(std::string_view a, std::string_view b);

// Matches a name against a pattern of '*' (any run) and '?' (one character),
// ignoring case. A pattern ending in ".*" also matches the name without the
// extension, so "*.*" matches every name and "tech.*" matches "tech".
bool matchesPattern(std::string_view pattern, std::string_view name);

}  // namespace ll::suiteio
