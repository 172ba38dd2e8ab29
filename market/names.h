// Names that become part of a file name: symbols, list names, breadth and
// market file stems. Data from a CD, a data service or another program is
// outside input, so every such name is checked here before it reaches a path.
#pragma once

#include <cstring>

// True when the name can safely stand as a file stem: not empty, not "." or
// "..", and free of '/', '\' and ':'.
inline bool IsSafeFileStem(const char* name) {
    if (!name || !*name) return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    return std::strpbrk(name, "/\\:") == nullptr;
}
