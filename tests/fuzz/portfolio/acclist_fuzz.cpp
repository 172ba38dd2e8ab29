// Feeds arbitrary bytes to the portfolio core as "acclist.acl": the version
// word is checked and whole records read into name order. A list read saves,
// and a list read from its own save saves the same bytes again.
#include "portfolio/core/acclist.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lltest::FuzzHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = lltest::FuzzHome() + "acclist.acl";
    lltest::WriteFuzzFile(path, data, size);
    AccountList list;
    if (list.Load(path.c_str()) != kAccountListRead) return 0;
    if (list.Save(path.c_str()) != 1) std::abort();
    const std::string saved = lltest::ReadFuzzFile(path);
    AccountList again;
    if (again.Load(path.c_str()) != kAccountListRead || again.records.size() != list.records.size() ||
        again.Save(path.c_str()) != 1 || lltest::ReadFuzzFile(path) != saved)
        std::abort();
    return 0;
}
