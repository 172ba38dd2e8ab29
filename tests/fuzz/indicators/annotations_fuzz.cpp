// Fuzzes the reader of ".atr" annotation files: the input as a ticker's
// file, read into a list. A damaged file is kept beside as ".bad" and the
// good file gone; every annotation read is of a registered type; the list
// written back reads again to the same number of annotations, and the file
// it writes is the magic and whole objects.
#include "indicators/tickerattrs.h"
#include "market/attach.h"
#include "market/paths.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string home;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    home = lltest::FuzzHome();
    AttachMarketLibrary();
    SetNotePaths(home.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = home + "FZ.atr";
    unlink((file + ".bad").c_str());
    lltest::WriteFuzzFile(file, data, size);
    char symbol[] = "FZ";
    int count = 0;
    {
        TickerAttributes list(symbol);
        const bool kept = access((file + ".bad").c_str(), F_OK) == 0;
        if (kept == (access(file.c_str(), F_OK) == 0)) std::abort();  // one or the other
        for (Attribute* a = list.GetFirstAttribute(); a; a = list.GetNextAttribute(), ++count)
            if (a->isA() < 1 || a->isA() > 4) std::abort();
        if (count != list.GetNumAttributes()) std::abort();
        if (list.UpdateFile() != 1) std::abort();
    }
    if (count == 0) {
        if (access(file.c_str(), F_OK) == 0) std::abort();
        return 0;
    }
    const std::string written = lltest::ReadFuzzFile(file);
    if (written.size() < 2 || static_cast<uint8_t>(written[0]) != 0x01 || static_cast<uint8_t>(written[1]) != 0x41)
        std::abort();
    unlink((file + ".bad").c_str());
    TickerAttributes again(symbol);
    if (again.GetNumAttributes() != count || access((file + ".bad").c_str(), F_OK) == 0) std::abort();
    return 0;
}
