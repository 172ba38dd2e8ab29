// The kept batch of an exact search: a binary search over entries in index
// order.
#include "platform/recfile/internal/lookups.h"

#include <algorithm>

namespace ll::recfile {

const Entry* LookupBatch::find(int index, const std::string& key, int64_t stamp) const {
    if (index != index_ || stamp < 0 || stamp != stamp_) return nullptr;
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), key,
                                     [](const Entry& e, const std::string& k) { return e.key < k; });
    return it != rows_.end() && it->key == key ? &*it : nullptr;
}

void LookupBatch::keep(int index, int64_t stamp, std::vector<Entry> rows) {
    index_ = index;
    stamp_ = stamp;
    rows_ = std::move(rows);
}

void LookupBatch::clear() {
    index_ = -1;
    stamp_ = -1;
    rows_.clear();
}

}  // namespace ll::recfile
