// The names of recently searched directories, folded for lookups without
// regard to case, so that a path which does not exist as written costs a
// stat of its folder rather than a listing of it. A folder's names are reused
// while its modification time is the one they were read at, or the one this
// process's own changes left it at (they update the names). Where that time
// cannot vouch for them (names read within a clock tick of the folder's last
// change, or brought up to date by own changes, during which another process
// may have changed the folder too), they are read again after a second.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace suiteio {

// The entry of the folder `dir` (a path prefix ending with '/', or "" for the
// current folder) that names `name` when case is ignored; of several, the
// first in listing order. nullopt when none does, or when the folder cannot
// be read, which `readable` (when given) tells apart.
std::optional<std::string> findIgnoringCase(const std::string& dir, std::string_view name,
                                            bool* readable = nullptr);

// This process made the file at path (as resolved), removed it, or changed
// its folder leaving the folder's names as they were.
void noteCreated(const std::string& path);
void noteRemoved(const std::string& path);
void noteTouched(const std::string& path);

}  // namespace suiteio
