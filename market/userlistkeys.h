// Decoding of user-list keys into links. A key is read as the record-file
// layer lays it out (a byte component, then tagged texts and integers); any
// bytes are safe to decode, and a key of another shape is not a link.
#pragma once

#include "market/api.h"

#include "market/userlist.h"

#include <cstddef>

namespace ll {

// Decodes a link key of kind 0 (down), 1 (active up) or 2 (inactive up) into
// node: names cut to 8 characters, order 0 unless the list is ordered, active
// 0 only for kind 2. False when the bytes are not a link of that list, or
// hold more than the link (bytes after its end mark).
MOSKET32_API bool DecodeLinkKey(const unsigned char* key, std::size_t length, bool ordered, NODEKEEPER& node);

}  // namespace ll
