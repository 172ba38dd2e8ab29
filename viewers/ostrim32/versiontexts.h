// What the version viewer shows: the list of the suite's binaries in the
// current directory (programs first, then libraries) and the texts of one
// file's version block, in the viewer's own formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "%d.%d.%04d.%04d\t" over the four 16-bit parts of the two words.
std::string FormatVersion(std::uint32_t mostSignificant, std::uint32_t leastSignificant);

// "FINAL RELEASE" when no flag inside the mask is set, else "DEBUG ",
// "PRERELEASE " and "PRIVATEBUILD " for the flags set, in that order.
std::string FormatFlags(std::uint32_t flags, std::uint32_t mask);

// The texts of controls 1001 to 1005 for one file.
struct VersionTexts {
    std::string description, productVersion, fileVersion, flags, comments;
};

// The texts for the file (a path relative to the current directory): the
// block's texts, or "No Version Information" as the description and the rest
// empty when the file holds no block.
VersionTexts DescribeFile(const std::string& path);

// The bare names of the programs (executable regular files other than
// libraries) and then the libraries ("*.so") of the current directory, each
// group in the suite's listing order.
std::vector<std::string> ListSuiteFiles();
