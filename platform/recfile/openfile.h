// Opening one file of the library: its sharing lock first, then its
// connection, then its layout checked (modes 1 and 2) or made (mode 4).
#pragma once

#include "platform/recfile/connection.h"
#include "platform/recfile/filelock.h"
#include "platform/recfile/schema.h"

#include <cstdint>
#include <memory>
#include <string>

namespace recfile {

// The native path of name + extension in directory, resolved without regard
// to case; empty when there is no name.
std::string FilePath(const char* directory, const char* name, const char* extension);

// A status code. In mode 4 the file is made with `pair` as its identity;
// otherwise `pair` receives the identity the file holds. On failure both
// lock and connection are left closed.
int OpenFile(const std::string& path, int mode, FileKind kind, int64_t& pair, std::shared_ptr<FileLock>& lock,
             Connection& conn);

}  // namespace recfile
