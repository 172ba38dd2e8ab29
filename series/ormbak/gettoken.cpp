// GetToken1: one ';'-separated token taken off the front of a list.
#include "series/ormbak/compmarket.h"

#include <cstring>

// Consumes the list in place, so a caller can loop on the same buffer until the result is 0.
int GetToken1(char* token, char* list, int maxLength) {
    size_t from = 0;
    while (list[from] == ';') ++from;
    size_t to = from;
    while (list[to] && list[to] != ';') ++to;
    const size_t length = to - from;
    if (length == 0) {
        token[0] = '\0';
        return 0;
    }
    const size_t kept = maxLength < 0 ? 0 : static_cast<size_t>(maxLength);
    if (length > kept) {
        std::memcpy(token, list + from, kept);
        token[kept] = '\0';
        return 0;
    }
    std::memcpy(token, list + from, length);
    token[length] = '\0';
    if (list[to] == ';') ++to;
    // The two ranges overlap, hence memmove, and the extra byte carries the terminator: "AB;CD"
    // gives "AB" and leaves "CD".
    std::memmove(list, list + to, std::strlen(list + to) + 1);
    return 1;
}
