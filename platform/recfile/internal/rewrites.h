// The commits of this process that rewrote the data of one record and
// nothing else (no key, no layout), by file. Each took the file's change
// counter one on from the value read under its write lock, so a run of them
// is known by counter: a walk of another connection that read entries ahead
// at one counter and finds the file at a later one can tell whether only such
// commits came between and whether any of them rewrote a record it holds.
// Any other commit (another program's, or one here not noted) breaks the run,
// and entries read before it are read again.
#pragma once

#include "platform/recfile/internal/cursor.h"
#include "platform/recfile/internal/filelock.h"

#include <compare>
#include <cstdint>
#include <span>

namespace ll::recfile {

// A file as the ledger knows it: its device and inode, and the identity the
// table was made with, so a file made later on a reused inode is another.
struct RewrittenFile {
    FileIdentity id;
    int64_t pair;
    auto operator<=>(const RewrittenFile&) const = default;
};

// Notes a commit of the file that took its change counter from `before` to
// before + 1 and changed only the data of record `number`.
void NoteRewrite(const RewrittenFile& file, int64_t before, int64_t number);

// True when the commits that took the file's counter from `from` to `to` are
// all noted rewrites and none of them rewrote the record of one of rows.
bool RewritesSpare(const RewrittenFile& file, int64_t from, int64_t to, std::span<const Entry> rows);

}  // namespace ll::recfile
