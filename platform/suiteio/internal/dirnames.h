// The names of recently searched directories, folded for lookups without
// regard to case, so that a path which does not exist as written costs a
// stat of its folder rather than a listing of it. Names are reused while the
// folder's modification time is the one they go with: the one they were read
// at, a tick or more after the folder last changed (file times may be as
// coarse as a tick), or, for at most a second, the one this process's own
// creates, renames and deletes left it at (they update the names).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ll::suiteio {

// The entry of the folder `dir` (a path prefix ending with '/', or "" for the
// current folder) that names `name` when case is ignored; of several, the
// first in listing order. nullopt when none does, or when the folder cannot
// be read, which `readable` (when given) tells apart.
std::optional<std::string> findIgnoringCase(const std::string& dir, std::string_view name, bool* readable = nullptr);

// This process made the file at path (as resolved), removed it, or changed
// its folder leaving the folder's names as they were.
void noteCreated(const std::string& path);
void noteRemoved(const std::string& path);
void noteTouched(const std::string& path);

}  // namespace ll::suiteio
