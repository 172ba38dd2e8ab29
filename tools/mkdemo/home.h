// Readying the suite home for a demo database: the home becomes this
// process's suite home and current directory, its settings are loaded, an
// existing database is refused (or, when forced, cleared), [PATHS] is
// pointed at the demo's folders, given relative to the home so that the
// database stays valid wherever the home is moved, and the scrambling key is
// set up.
#pragma once

#include "tools/mkdemo/options.h"

#include <string>

// False with a one-line reason; nothing is written then.
bool PrepareDemoHome(const DemoOptions& options, std::string& error);

// The suite home in use.
std::string DemoHome();
