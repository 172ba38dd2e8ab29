// The two orders of a book's records, both stable. By number: transaction
// number, then sub-number, with journal rows and unnumbered records behind
// all others. By date: the close date of a closed position and the opening
// (or cash) date of every other row, and on one day the rows that bring
// cash in before those that take it out, so a running balance never shows a
// purchase before the sale that paid for it. The records are sorted by a key
// apiece and moved once each, in place, not moved about the block while compared.
#include "portfolio/core/transarray.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace {

using Key = uint64_t;
constexpr Key kBehindAll = Key{1} << 32;  // above every number and every dated key

Key NumberKey(const Transaction& t) { return t.number == 0 || t.status == 'J' ? kBehindAll : t.number; }

bool BringsCashIn(const Transaction& t) {
    if (t.status == 'C') return t.kind == 'B';
    if (t.status == '$') return t.stopKind != '-' && t.stopKind != 'F';
    return t.kind == 'S' || t.kind == 'D';  // open positions and journal rows
}

Key DateKey(const Transaction& t) {
    if (t.number == 0) return kBehindAll;
    const int16_t day = t.status == 'C' ? t.lastDate : t.openDate;
    return Key{static_cast<uint16_t>(day ^ 0x8000)} << 1 | (BringsCashIn(t) ? 0 : 1);
}

template <class KeyOf>
void SortRecords(TransArray& array, KeyOf keyOf) {
    const int n = array.count;
    try {
        std::vector<std::pair<Key, int>> keys;
        keys.reserve(n);
        for (int i = 0; i < n; ++i) keys.emplace_back(keyOf(array.items[i]), i);
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Each record moves once, along the cycles of the order, through one spare record.
        std::vector<bool> placed(n);
        for (int i = 0; i < n; ++i) {
            if (placed[i] || keys[i].second == i) continue;
            const Transaction spare = array.items[i];
            int at = i;
            for (int from = keys[at].second; from != i; at = from, from = keys[at].second) {
                array.items[at] = array.items[from];
                placed[at] = true;
            }
            array.items[at] = spare;
            placed[at] = true;
        }
    } catch (const std::bad_alloc&) {
        // Without room for the keys, the records themselves are merged in place.
        std::stable_sort(array.items.begin(), array.items.begin() + n,
                         [&](const Transaction& a, const Transaction& b) { return keyOf(a) < keyOf(b); });
    }
}

}  // namespace

void TransArray::SortByNumber() { SortRecords(*this, NumberKey); }

void TransArray::SortByDate() { SortRecords(*this, DateKey); }
