// The position of one index of an open file, and the entries read ahead of
// it. Read-ahead spares a query per step of a walk; it is used only while the
// file shows that nothing was committed since it was read but commits known
// to have left the entries still to come alone, so a step never returns an
// entry that is no longer in the file, or a record as it no longer is.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ll::recfile {

// One index entry; data is the record for a table's indexes, else empty.
struct Entry {
    std::string key;  // without the end mark
    int64_t value = 0;
    std::string data;
};

// Where a fetch starts: after (or at) an entry, or at either end.
struct FetchFrom {
    bool forward;
    bool inclusive;
    std::string key;
    int64_t value;
};

// Reads index entries in order for the cursors.
class EntrySource {
public:
    virtual ~EntrySource() = default;
    // Up to `limit` entries of the index from `from` on; false on a failure.
    virtual bool fetch(int index, const FetchFrom& from, int limit, std::vector<Entry>& out) = 0;
    // The file's change counter now (-1 when unknown).
    virtual int64_t changeStamp() = 0;
    // True when rows, read at `stamp`, are still as the file holds them:
    // nothing was committed since, or only commits known to have left them
    // alone; `stamp` then moves on to now.
    virtual bool keeps(int64_t& stamp, std::span<const Entry> rows) = 0;
};

class Cursor {
public:
    enum class Place { BeforeFirst, OnEntry, AfterLast };

    // To the first entry at or after key (or, when none follows, the last
    // entry), reading `ahead` entries at once; false when the index is empty
    // or cannot be read.
    bool seek(EntrySource& source, int index, const std::string& key, int ahead);
    // To the first entry; false when there is none.
    bool first(EntrySource& source, int index);
    // Onto an entry found by other means.
    void moveTo(Entry entry);
    // One entry on (back); false at the end, leaving the cursor past it, or on
    // a failure, leaving it where it was.
    bool step(EntrySource& source, int index, bool forward);

    Place place() const { return place_; }
    const Entry& entry() const { return entry_; }  // valid when OnEntry
    // Just after a seek that landed on an entry: that entry and those read
    // ahead after it, in index order, and the change stamp they were read at.
    std::vector<Entry> readAhead() const;
    int64_t readAheadStamp() const { return aheadStamp_; }

private:
    enum class Landed { OnEntry, Nothing, Failed };
    Landed land(EntrySource& source, int index, const FetchFrom& from, int limit);

    Place place_ = Place::BeforeFirst;
    Entry entry_;
    std::vector<Entry> ahead_;  // entries read in direction aheadForward_; those from aheadNext_ on are to come
    std::size_t aheadNext_ = 0;
    bool aheadForward_ = true;
    int64_t aheadStamp_ = -1;
    int batch_ = 0;
};

}  // namespace ll::recfile
