// Inside the file services: the handle table, for the calls outside
// handles.cpp that open a file themselves.
#pragma once

#include <string>

namespace ll::suiteio {

// A handle for a descriptor from openShared, which the handle now owns; path
// is the file's resolved path, kept for error reports.
int adoptDescriptor(int fd, std::string path);

}  // namespace ll::suiteio
