// Fuzzes the two preference readers with arbitrary file contents: a parse
// never reads past the bytes, a file of the current version parses back to
// the bytes it came from, and loading the files through the library's own
// objects applies them to every indicator without harm.
#include "indicators/attach.h"
#include "indicators/internal/prefformat.h"
#include "indicators/internal/prefsets.h"
#include "indicators/library.h"
#include "platform/base/le.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string home;

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool CurrentVersion(const uint8_t* data, size_t size) {
    return size >= 6 && ll::LoadI16(data) == 2 && ll::LoadI16(data + 2) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/prefs-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    home = std::string(pattern) + "/";
    setenv("TOV_HOME", home.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ll::TkrPrefFile constants;
    if (ll::ParseTkrPrefs(data, size, constants) && CurrentVersion(data, size)) {
        const std::vector<uint8_t> again = ll::EncodeTkrPrefs(constants.records);
        if (again.size() > size || !std::equal(again.begin(), again.end(), data)) std::abort();
    }
    const ll::GlobalPrefFile sets = ll::ParseGlobalPrefs(data, size);
    if (sets.complete && CurrentVersion(data, size)) {
        const std::vector<uint8_t> again = ll::EncodeGlobalPrefs(sets.records);
        if (again.size() > size || !std::equal(again.begin(), again.end(), data)) std::abort();
    }

    WriteBytes(home + "stocks.prf", data, size);
    WriteBytes(home + "global.prf", data, size);
    AttachIndicatorLibrary();
    IndicatorLibrary library;
    ll::KindPrefs(ctStock).Load(&library);
    for (int id = library.GetFirstIndID(0), seen = 0; id >= 0; id = library.GetNextIndID(0))
        if (id >= library.GetNumIndicators() || ++seen > library.GetNumIndicators()) std::abort();
    return 0;
}
