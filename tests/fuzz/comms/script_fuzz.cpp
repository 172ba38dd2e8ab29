// Connection scripts of any bytes: the scanner and the parser accept or
// refuse every file, and what they accept holds code for each statement.
#include "comms/tamrix32/internal/code.h"
#include "tests/fuzz/support/fuzzhome.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lltest::FuzzHome();
    ll::SymbolTable globals;
    ll::ScriptFile file("fuzz.scr", globals);
    if (ll::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), file))
        for (const ll::Statement& s : file.statements)
            if (s.line < 1) std::abort();
    return 0;
}
