// The fuzz targets' home: made on first use, filled from the demo database
// when tools/fuzz names one, and removed when the target ends.
#include "tests/fuzz/support/fuzzhome.h"

#include "platform/suiteio/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lltest {

const std::string& FuzzHome() {
    static const std::string home = [] {
        // mkdtemp writes the chosen name over the X's and returns the same buffer, so these are
        // writable arrays and the result is copied into path before they go away.
        char inMemory[] = "/dev/shm/ll-fuzz.XXXXXX";
        char onDisk[] = "/tmp/ll-fuzz.XXXXXX";
        const char* made = mkdtemp(inMemory);
        if (!made) made = mkdtemp(onDisk);
        if (!made) std::abort();
        const std::string path = std::string(made) + "/";
        mkdir((path + "run").c_str(), 0700);
        setenv("TOV_HOME", path.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (path + "run").c_str(), 1);
        if (chdir(path.c_str()) != 0) std::abort();
        TOV_SetAutoLibErrors(0);
        return path;
    }();
    // Registered after home is built, so at exit the handler runs before home is destroyed and can
    // still read the path.
    static const bool removeAtExit = std::atexit([] { std::filesystem::remove_all(FuzzHome()); }) == 0;
    (void)removeAtExit;
    return home;
}

void WriteFuzzFile(const std::string& path, const uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFuzzFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace lltest
