// The version viewer's texts, computed without any window so tests check
// them directly.
#include "viewers/ostrim32/versiontexts.h"

#include "platform/suiteio/files.h"
#include "platform/version/versionblock.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

using namespace ll::version;

// Finds the binaries of the current directory and turns a file's version block into display texts.
// ListSuiteFiles searches twice, each time with a predicate that decides which names stay. The
// names it returns are bare, so the current directory must still be the same when one is handed to
// DescribeFile, which formats the numbers and flags through the two functions above it.
std::string FormatVersion(std::uint32_t ms, std::uint32_t ls) {
    char text[64];
    // For example, ms 0x00020005 and ls 0x0001000C give "2.5.0001.0012" and the tab.
    std::snprintf(text, sizeof text, "%d.%d.%04d.%04d\t", int(ms >> 16), int(ms & 0xFFFF), int(ls >> 16),
                  int(ls & 0xFFFF));
    return text;
}

std::string FormatFlags(std::uint32_t flags, std::uint32_t mask) {
    // A flag outside the mask counts as not set. If only bits other than the three named below
    // remain, the result is an empty string, not "FINAL RELEASE".
    std::uint32_t f = flags & mask;
    if (f == 0) return "FINAL RELEASE";
    std::string text;
    if (f & VS_FLAG_DEBUG) text += "DEBUG ";
    if (f & VS_FLAG_PRERELEASE) text += "PRERELEASE ";
    if (f & VS_FLAG_PRIVATEBUILD) text += "PRIVATEBUILD ";
    return text;
}

VersionTexts DescribeFile(const std::string& path) {
    VersionTexts texts;
    std::optional<VersionBlock> block = ReadVersionBlockFile(path);
    if (!block) {
        texts.description = "No Version Information";
        return texts;
    }
    const VersionFixed& fixed = block->fixed;
    texts.fileVersion = FormatVersion(fixed.fileVersionMS, fixed.fileVersionLS);
    texts.productVersion = FormatVersion(fixed.productVersionMS, fixed.productVersionLS);
    texts.flags = FormatFlags(fixed.flags, fixed.flagsMask);
    // A string the block lacks leaves its text empty.
    if (const std::string* s = block->Find(kFileDescription)) texts.description = *s;
    if (const std::string* s = block->Find(kComments)) texts.comments = *s;
    return texts;
}

namespace {

// Libraries are the "*.so" files, matched without regard to case as the file
// search matches them.
bool isLibraryName(const char* name) {
    std::size_t length = std::strlen(name);
    // The length test keeps the pointer inside the name and means that a file called just ".so" is
    // no library, while "a.SO" is one.
    return length > 3 && strcasecmp(name + length - 3, ".so") == 0;
}

// Turning libraries away here keeps an executable "*.so" from being listed twice. Since stat
// follows symbolic links, a link to a program counts; the owner's execute bit decides, whoever
// runs the viewer.
bool isProgram(const char* name) {
    struct stat st {};
    return !isLibraryName(name) && ::stat(name, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

void collect(const char* pattern, bool (*keep)(const char*), std::vector<std::string>& names) {
    // Carries the search from one call to the next, so it must outlive the loop.
    alignas(8) unsigned char state[TOV_FIND_STATE_SIZE];
    for (const char* name = TOV_FindFirst(pattern, state); name; name = TOV_FindNext(state))
        if (keep(name)) names.emplace_back(name);
}

// The suffix needs no test here because the search pattern has already matched it.
bool isLibrary(const char* name) {
    struct stat st {};
    return ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::vector<std::string> ListSuiteFiles() {
    std::vector<std::string> names;
    collect("*", isProgram, names);
    collect("*.so", isLibrary, names);
    return names;
}
