// The kept batch of an exact search: a binary search over entries in index
// order.
#include "platform/recfile/internal/lookups.h"

#include <algorithm>

namespace ll::recfile {
namespace {

// Keeps the entries read with one exact search so that later searches of the same index can be
// answered from memory, as long as the change stamp is the one they were read at.
constexpr int kMostAhead = 256;

}  // namespace

const Entry* LookupBatch::find(int index, const std::string& key, int64_t stamp) {
    if (index != index_ || stamp < 0 || stamp != stamp_) return nullptr;
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), key,
                                     [](const Entry& e, const std::string& k) { return e.key < k; });
    if (it == rows_.end() || it->key != key) return nullptr;
    used_ = true;
    return &*it;
}

// Doubles the batch only when the last one answered a search at this same stamp: 8 becomes 16,
// then 32, up to 256.
int LookupBatch::ahead(int index, int64_t stamp, int first) const {
    const bool ranPast = used_ && index == index_ && stamp >= 0 && stamp == stamp_;
    return ranPast ? std::min(std::max(limit_, first) * 2, kMostAhead) : first;
}

void LookupBatch::keep(int index, int64_t stamp, std::vector<Entry> rows, int limit) {
    index_ = index;
    stamp_ = stamp;
    rows_ = std::move(rows);
    limit_ = limit;
    used_ = false;
}

// Keys are unchanged, so the order holds; a batch not current at before stays stale.
void LookupBatch::rewrote(int64_t before, int64_t after, int64_t number, const std::string& data) {
    if (stamp_ < 0 || stamp_ != before) return;
    for (Entry& e : rows_)
        if (e.value == number) e.data = data;
    stamp_ = after;
}

void LookupBatch::clear() {
    index_ = -1;
    stamp_ = -1;
    rows_.clear();
    limit_ = 0;
    used_ = false;
}

}  // namespace ll::recfile
