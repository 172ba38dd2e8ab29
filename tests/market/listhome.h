// A suite home for the list tests: the library's settings re-read from the
// fresh home, with the equity directory (where the master list and the option
// table live) a folder of its own, so files of one test never meet another's.
#pragma once

#include "market/attach.h"
#include "market/paths.h"
#include "tests/support/testhome.h"

#include <filesystem>
#include <string>

namespace lltest {

class ListHomeTest : public SuiteHomeTest {
protected:
    ListHomeTest() {
        std::filesystem::create_directory(equity());
        AttachMarketLibrary();
        SetEquityPaths(equity().c_str());
    }
    std::string equity() const { return home() + "equity/"; }
};

}  // namespace lltest
