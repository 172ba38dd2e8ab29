// Fuzzes the reader of ".\rwkind.def": the input as the file, read and
// written back in mode 2, then read again through the registry by a library.
// Every definition read names a rule file that exists, ids run from 8192
// without a gap, and the file written back is version 2 with one 428-byte
// record per definition.
#include "indicators/attach.h"
#include "indicators/custind.h"
#include "indicators/library.h"
#include "market/attach.h"
#include "platform/base/le.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string home;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    home = lltest::FuzzHome();
    AttachMarketLibrary();
    const char rules[] = "a is 1. b is 2.";
    for (const char* name : {"a.rwk", "B.RWK"})
        lltest::WriteFuzzFile(home + name, reinterpret_cast<const uint8_t*>(rules), sizeof rules - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lltest::WriteFuzzFile(home + "rwkind.def", data, size);
    int count = 0;
    {
        CCustIndFile file(2);
        int id = kFirstCustomId;
        for (CustIndDesc* d = file.GetFirstIndDesc(); d; d = file.GetNextIndDesc(), ++count)
            if (d->id != id++ || d->name[sizeof d->name - 1] || d->ruleFile[sizeof d->ruleFile - 1]) std::abort();
        if (count > 0) file.FindIndDesc(file.GetFirstIndDesc()->name);
    }
    const std::string written = lltest::ReadFuzzFile(home + "rwkind.def");
    if (written.size() != 4 + 428u * count || ll::LoadI32(written.data()) != 2) std::abort();
    AttachIndicatorLibrary();
    IndicatorLibrary library;
    if (library.GetNumIndicators() != 61 + count) std::abort();
    for (int k = 0; k < count; ++k)
        if (!library.GetIndicator(kFirstCustomId + k)) std::abort();
    return 0;
}
