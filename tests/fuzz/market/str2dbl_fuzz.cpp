// Price texts of any bytes: reading never fails, and the value is finite.
#include "market/numtext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!std::isfinite(str2dbl(text.c_str()))) std::abort();
    return 0;
}
