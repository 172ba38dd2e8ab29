// Price texts of any float, store type and maximum length: the destination,
// exactly maxLength + 1 bytes (kPriceTextSize for no maximum), never gets
// more, and a finite 32nds text reads back within half a 32nd.
#include "market/numtext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    float value;
    std::memcpy(&value, data, sizeof value);
    char type = static_cast<char>(data[4]);
    unsigned maxLength = data[5] % 24;

    unsigned capacity = maxLength ? maxLength + 1 : kPriceTextSize;
    auto destination = std::make_unique<char[]>(capacity);
    const char* text = dbl2str(value, type, destination.get(), maxLength);
    size_t length = std::strlen(text);
    if (length >= capacity || std::strcmp(text, destination.get()) != 0) std::abort();

    if (type == 'F' && maxLength == 0 && std::isfinite(value) && std::fabs(value) < 1e6f) {
        if (std::fabs(str2dbl(text) - value) > 1.0 / 64 + 1e-4) std::abort();
    }
    return 0;
}
