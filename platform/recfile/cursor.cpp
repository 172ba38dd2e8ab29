// Cursor moves. A walk reads ahead in batches that double while the file is
// left alone (or only records behind the walk are rewritten); once another
// commit intervenes, the batch falls back to one entry so that no read is
// wasted.
#include "platform/recfile/internal/cursor.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ll::recfile {
namespace {

constexpr int kFirstBatch = 8;
constexpr int kMaxBatch = 256;

// Bounds beyond every key: no key begins with 0xFF.
FetchFrom fromStart() { return {true, true, std::string(), std::numeric_limits<int64_t>::min()}; }
FetchFrom fromEnd() { return {false, false, std::string(1, '\xFF'), std::numeric_limits<int64_t>::max()}; }

}  // namespace

Cursor::Landed Cursor::land(EntrySource& source, int index, const FetchFrom& from, int limit) {
    // The stamp is taken before the read: a commit after it shows as a change
    // and costs a read again, never a stale entry.
    int64_t stamp = source.changeStamp();
    std::vector<Entry> rows;
    if (!source.fetch(index, from, limit, rows)) return Landed::Failed;
    batch_ = limit;
    if (rows.empty()) {
        ahead_.clear();
        aheadNext_ = 0;
        place_ = from.forward ? Place::AfterLast : Place::BeforeFirst;
        return Landed::Nothing;
    }
    place_ = Place::OnEntry;
    entry_ = std::move(rows.front());
    ahead_ = std::move(rows);  // the rest, after the one taken
    aheadNext_ = 1;
    aheadForward_ = from.forward;
    aheadStamp_ = stamp;
    return Landed::OnEntry;
}

bool Cursor::seek(EntrySource& source, int index, const std::string& key, int ahead) {
    Landed landed = land(source, index, {true, true, key, std::numeric_limits<int64_t>::min()}, ahead);
    if (landed == Landed::Nothing) landed = land(source, index, fromEnd(), 1);
    return landed == Landed::OnEntry;
}

bool Cursor::first(EntrySource& source, int index) {
    return land(source, index, fromStart(), kFirstBatch) == Landed::OnEntry;
}

bool Cursor::step(EntrySource& source, int index, bool forward) {
    if (place_ == (forward ? Place::AfterLast : Place::BeforeFirst)) return false;
    if (place_ != Place::OnEntry)
        return land(source, index, forward ? fromStart() : fromEnd(), kFirstBatch) == Landed::OnEntry;
    bool sameWay = aheadForward_ == forward;
    if (sameWay && aheadNext_ < ahead_.size() && aheadStamp_ >= 0 &&
        source.keeps(aheadStamp_, std::span<const Entry>(ahead_).subspan(aheadNext_))) {
        entry_ = std::move(ahead_[aheadNext_++]);
        return true;
    }
    // A used-up batch grows; one spoilt by a commit, or a turn, starts over small.
    bool usedUp = sameWay && aheadNext_ >= ahead_.size();
    int batch = usedUp ? std::min(batch_ * 2, kMaxBatch) : 1;
    return land(source, index, {forward, false, entry_.key, entry_.value}, batch) == Landed::OnEntry;
}

std::vector<Entry> Cursor::readAhead() const {
    std::vector<Entry> rows{entry_};
    rows.insert(rows.end(), ahead_.begin() + static_cast<std::ptrdiff_t>(std::min(aheadNext_, ahead_.size())),
                ahead_.end());
    return rows;
}

void Cursor::moveTo(Entry entry) {
    place_ = Place::OnEntry;
    entry_ = std::move(entry);
    ahead_.clear();
    aheadNext_ = 0;
    batch_ = 1;
}

}  // namespace ll::recfile
