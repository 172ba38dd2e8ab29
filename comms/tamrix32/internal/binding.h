// The drivers' modules, by the names of the settings (DriverModulePath:
// "lib<name>.so" in the program folder only; a name that could lead
// elsewhere loads nothing).
#pragma once

#include <cstddef>

namespace ll {

void* LoadDriverModule(const char* name, std::size_t longest);

// Binds the service driver's four entries and hands it the line; false (and
// nothing bound) when the module or an entry is missing.
bool LoadServiceDriver(const char* name);
void FreeServiceDriver();

}  // namespace ll
