// The entries an exact search read ahead, kept across the closes of the file's
// objects while the file shows no change, so that searching keys in their
// order (symbols looked up one after another by name) reads the file once
// every few keys, and fewer times the longer such a run goes on. The entries
// read from a key on are every entry of the index from there to the last one
// read, so a key among them is found there as the file would give it.
#pragma once

#include "platform/recfile/internal/cursor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ll::recfile {

class LookupBatch {
public:
    // The first entry of `key` in index, when the batch holds it and was
    // read at `stamp` (a stamp of -1 matches nothing); null otherwise.
    const Entry* find(int index, const std::string& key, int64_t stamp);
    // How many entries a search of index at stamp that the batch could not
    // answer reads: `first`, or twice the last batch's when searches found
    // keys in it and nothing changed since it was read (keys searched in
    // their order ran past it), up to a limit.
    int ahead(int index, int64_t stamp, int first) const;
    // Keeps entries read in index order at stamp, asked for `limit` of them,
    // in place of the last batch.
    void keep(int index, int64_t stamp, std::vector<Entry> rows, int limit);
    // A commit of this connection rewrote record `number` as `data` and
    // changed nothing else, taking the stamp from `before` to `after`: a batch
    // read at `before` takes the new data and holds at `after`.
    void rewrote(int64_t before, int64_t after, int64_t number, const std::string& data);
    void clear();

private:
    int index_ = -1;
    int64_t stamp_ = -1;
    std::vector<Entry> rows_;
    int limit_ = 0;
    bool used_ = false;  // a search found its key in the batch
};

}  // namespace ll::recfile
