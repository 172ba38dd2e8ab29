// TickerSet: the distinct tickers of a portfolio's open positions, in 23
// hash chains. A name goes at the head of the chain of its ELF hash (its
// bytes taken as signed) modulo 23, so a walk bucket by bucket and along
// each chain gives the same order for the same names added in the same order.
#pragma once

#include "portfolio/core/coreapi.h"

class SULVIK32CORE_API TickerSet {
public:
    static constexpr int kBuckets = 23;

    struct Node {
        char name[12];  // NUL-terminated; names compare exactly
        Node* next;
    };

    TickerSet() = default;
    ~TickerSet();
    TickerSet(const TickerSet&) = delete;
    TickerSet& operator=(const TickerSet&) = delete;

    // 1 when the name is present or was inserted; 0 only when no node can be made.
    int Add(const char* name);
    const Node* Find(const char* name) const;
    // The bucket of a name (of its first 11 characters, as a node holds it).
    static int Bucket(const char* name);

    // Calls visit(name) for each node, bucket 0 to 22, each chain from its head.
    template <class Visit>
    void Walk(Visit visit) const {
        for (const Node* head : buckets_)
            for (const Node* node = head; node; node = node->next) visit(static_cast<const char*>(node->name));
    }

private:
    Node* buckets_[kBuckets] = {};
};
