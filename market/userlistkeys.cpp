// Decoding of user-list link keys. The shapes are: kind byte, first name,
// then a second name or an order number, and in an ordered list one more
// component (the order after two names, the second name after the order).
#include "market/userlistkeys.h"

#include "platform/recfile/keys.h"

#include <cstring>

namespace ll {

namespace {

void CopyName(char (&to)[10], const char* from) {
    std::memset(to, 0, sizeof to);
    std::strncpy(to, from, 8);
}

}  // namespace

bool DecodeLinkKey(const unsigned char* key, std::size_t length, bool ordered, NODEKEEPER& node) {
    // Bytes after the end mark would decode like the key without them, and a
    // walk that re-located that key would come back to them for ever.
    if (KeyLength(key, static_cast<int>(length)) != static_cast<int>(length)) return false;
    KeyPart parts[4];
    int count = KeyParts(key, static_cast<int>(length), parts, 4);
    if (count != (ordered ? 4 : 3)) return false;
    if (parts[0].format != 'c' || parts[0].byte > 2 || parts[1].format != 's') return false;

    const char* second = nullptr;
    int16_t order = 0;
    if (parts[2].format == 's') {
        second = parts[2].text;
        if (ordered && parts[3].format != 'i') return false;
        if (ordered) order = parts[3].number;
    } else if (parts[2].format == 'i' && ordered && parts[3].format == 's') {
        order = parts[2].number;
        second = parts[3].text;
    } else {
        return false;
    }

    bool down = parts[0].byte == 0;
    CopyName(node.parent, down ? parts[1].text : second);
    CopyName(node.symbol, down ? second : parts[1].text);
    node.active = parts[0].byte != 2;
    node.order = order;
    return true;
}

}  // namespace ll
