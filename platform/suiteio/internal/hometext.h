// The suite home's path as the environment gives it, ending with '/', without
// making the folder (TOV_SuiteHome makes it).
#pragma once

#include <string>

namespace ll::suiteio {

std::string homeText();

}  // namespace ll::suiteio
