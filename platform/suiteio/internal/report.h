// Inside the file services: the one place a failed operation turns into a
// report to the user. Nothing is reported while automatic reports are off.
#pragma once

#include <string_view>

namespace ll::suiteio {

// Reports "Cannot <verb> "<path>": <reason>" (or "... "<path>" to "<path2>"...")
// when automatic reports are on. err is an errno value; EBUSY reads as a file
// held open elsewhere.
void reportFileError(std::string_view verb, std::string_view path, int err, std::string_view path2 = {});

}  // namespace ll::suiteio
