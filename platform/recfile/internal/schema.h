// The layout of the library's SQLite files. A key file holds its index
// catalogue and keys. A table's ".adf" holds its fields and records and also
// its index catalogue and keys: SQLite commits one file atomically, while a
// commit across two attached files is atomic only through a super-journal
// (never in write-ahead mode), which would cost every record added several
// more file syncs. So the ".ndx" half, which the suite checks for, deletes and
// renames beside the ".adf", carries the pair's identity, and a table whose
// halves do not belong together does not open.
//
// Every file keeps the rollback journal, not a write-ahead log: at rest a file
// is then one plain file holding all it committed, as the suite expects of the
// files it copies, renames and deletes, and reading one creates no file.
//
// A table's two files hold part of its random pair identity in their header
// (the user version), so the header of one never matches another table's.
// A key file's is 0: two key files made by the same calls are the same bytes.
#pragma once

#include "platform/recfile/internal/connection.h"

#include <cstdint>

namespace ll::recfile {

enum class FileKind { Keys, Records, Indexes };

// A random positive identity, for a table's pair.
int64_t NewIdentity();

// Lays out a new, empty file of the kind. pair: the table's identity, shared
// by its two files (0 for a key file).
bool CreateSchema(Connection& c, FileKind kind, int64_t pair);

// NDX_OK when the file is one of this library of that kind, with its pair
// identity; NDX_EBADFILE otherwise.
int CheckSchema(Connection& c, FileKind kind, int64_t& pair);

}  // namespace ll::recfile
