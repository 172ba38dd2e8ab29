// Every built library of the communications suite exports its interface
// under the names of the one table, so the library and the host stand-in
// bind what the drivers define.
#include "comms/exports.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(CommExports, EachLibraryExportsItsInterfaceUnderTheTablesNames) {
    struct Library {
        const char* file;
        std::vector<const char*> names;
    };
    const std::vector<const char*> io(std::begin(ll::kIoDriverNames), std::end(ll::kIoDriverNames));
    const Library libraries[] = {
        {"libtamrix32.so", {std::begin(ll::kHostInterfaceNames), std::end(ll::kHostInterfaceNames)}},
        {"libkindor32.so", io},
        {"libserialio.so", {io.begin(), io.end() - 1}},  // no set-up dialog of its own
    };
    for (const Library& l : libraries) {
        const std::string path = std::string(std::getenv("LL_BIN_DIR")) + "/" + l.file;
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        for (const char* name : l.names) EXPECT_NE(dlsym(module, name), nullptr) << l.file << " " << name;
        dlclose(module);
    }
}

}  // namespace
