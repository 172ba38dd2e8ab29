// Opening one file of the library: its sharing lock first, then its
// connection, then its layout checked (modes 1 and 2) or made (mode 4); and
// taking back a parked one instead.
#pragma once

#include "platform/recfile/internal/connection.h"
#include "platform/recfile/internal/filelock.h"
#include "platform/recfile/internal/headerstamp.h"
#include "platform/recfile/internal/schema.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ll::recfile {

class KeyFile;

// The native path of name + extension in directory as written ('\\' turned
// into '/'); empty when there is no name.
std::string WrittenPath(const char* directory, const char* name, const char* extension);

// That path resolved without regard to case.
std::string FilePath(const char* directory, const char* name, const char* extension);

// True when this process may write the file at path.
bool CanWrite(const std::string& path);

// A status code. In mode 4 the file is made with `pair` as its identity;
// otherwise `pair` receives the identity the file holds. `lock` is taken
// unless the caller holds it already; `stamp` receives the file's header from
// before anything was read from it (mode 4: as made). On failure both lock
// and connection are left closed.
int OpenFile(const std::string& path, int mode, FileKind kind, int64_t& pair, std::shared_ptr<FileLock>& lock,
             Connection& conn, HeaderStamp& stamp);

// For an open in mode 1 or 2: the sharing lock of the file at path in
// `lock` (null when it cannot be had: the open proper reports why), and the
// parked file of that kind opened on it, if any.
std::unique_ptr<KeyFile> FindParked(const std::string& path, int mode, FileKind kind, std::shared_ptr<FileLock>& lock);

}  // namespace ll::recfile
