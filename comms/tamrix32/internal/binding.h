// The drivers' modules. A driver is named by the settings: "lib", the name in
// lower case and ".so", in the program folder only; a name that is empty,
// longer than its limit, "." or "..", or that holds '/' or '\' loads
// nothing.
#pragma once

#include <cstddef>

namespace ll {

void* LoadDriverModule(const char* name, std::size_t longest);

// Binds the service driver's four entries and hands it the line; false (and
// nothing bound) when the module or an entry is missing.
bool LoadServiceDriver(const char* name);
void FreeServiceDriver();

}  // namespace ll
