// The suite home of a fuzz target: a fresh folder in memory (/dev/shm, else
// /tmp), removed at exit, that is the process's TOV_HOME, runtime folder and
// current directory; and in it, for the targets that read the data model, a
// copy of the demo database tools/fuzz made ($LL_FUZZ_DEMO), or without one
// the data folders and an empty master list. Errors are never shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lltest {

// Makes the home once; its path, ending with '/'.
const std::string& FuzzHome();

// Fills the home with the demo database (once) and loads the data model's
// settings from it.
void OpenFuzzDatabase();

// Whole-file helpers; a write replaces the file.
void WriteFuzzFile(const std::string& path, const uint8_t* data, std::size_t size);
std::string ReadFuzzFile(const std::string& path);

}  // namespace lltest
