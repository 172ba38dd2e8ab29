// The ticker hash set of the portfolio group lists.
#include "portfolio/core/tickerset.h"

#include "platform/base/fixedtext.h"

#include <cstdint>
#include <cstring>
#include <new>

TickerSet::~TickerSet() {
    for (Node* head : buckets_)
        while (head) {
            Node* next = head->next;
            delete head;
            head = next;
        }
}

// Hashes the name as a node would hold it, so an overlong name and its cut form share a bucket.
// For "AB", h goes 65, then 65 x 16 + 66 = 1106, and 1106 % 23 gives bucket 2.
int TickerSet::Bucket(const char* name) {
    char held[sizeof Node::name];
    ll::CopyText(held, name);
    uint32_t h = 0;
    for (const char* p = held; *p; ++p) {
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        const uint32_t top = h & 0xF0000000u;
        // Folds the top four bits into bits 4 to 7 and clears them, so the next shift loses
        // nothing.
        if (top) h = (h ^ (top >> 24)) & ~top;
    }
    return static_cast<int>(h % kBuckets);
}

const TickerSet::Node* TickerSet::Find(const char* name) const {
    char held[sizeof Node::name];
    ll::CopyText(held, name);
    for (const Node* node = buckets_[Bucket(held)]; node; node = node->next)
        if (std::strcmp(node->name, held) == 0) return node;
    return nullptr;
}

int TickerSet::Add(const char* name) {
    if (Find(name)) return 1;
    Node* node = new (std::nothrow) Node;
    if (!node) return 0;
    ll::CopyText(node->name, name);
    // A reference to the bucket's own pointer, so that assigning head below relinks the chain.
    Node*& head = buckets_[Bucket(node->name)];
    node->next = head;
    head = node;
    return 1;
}
