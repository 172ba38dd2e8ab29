// The layout of the library's SQLite files. A key file and a table's record
// file hold the index catalogue and the keys; the record file also holds the
// fields and the records; a table's index file carries the pair's identity.
#pragma once

#include "platform/recfile/connection.h"

#include <cstdint>

namespace recfile {

enum class FileKind { Keys, Records, Indexes };

// Lays out a new, empty file of the kind. pair: the table's identity, shared
// by its two files (0 for a key file).
bool CreateSchema(Connection& c, FileKind kind, int64_t pair);

// NDX_OK when the file is one of this library of that kind, with its pair
// identity; NDX_EBADFILE otherwise.
int CheckSchema(Connection& c, FileKind kind, int64_t& pair);

}  // namespace recfile
