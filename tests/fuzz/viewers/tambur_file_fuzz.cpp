// Feeds arbitrary bytes to the report viewer as the text file it shows: the
// line index counts one line per line feed, every line reads back within its
// 132 characters, and after the file grows by the same bytes again the
// extended index counts twice the lines and reads the new ones the same.
#include "tests/fuzz/support/fuzzhome.h"
#include "viewers/tambur32/indexedfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kLinesChecked = 300;

// Lines from..from + count - 1, read each within its buffer.
std::vector<std::string> ReadLines(IndexedTextFile& file, int from, int count) {
    std::vector<std::string> lines;
    for (int n = from; n < from + count; ++n) {
        char buffer[IndexedTextFile::kLineMax + 1];
        std::memset(buffer, '#', sizeof buffer);
        const int got = file.ReadLineAt(n, buffer);
        if (got > IndexedTextFile::kLineMax || (got >= 0 && buffer[got] != '\0')) std::abort();
        lines.emplace_back(got >= 0 ? buffer : "");
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lltest::FuzzHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = lltest::FuzzHome() + "report.txt";
    lltest::WriteFuzzFile(path, data, size);
    const int lines = static_cast<int>(std::count(data, data + size, '\n'));
    IndexedTextFile file;
    if (!file.Open(path.c_str())) std::abort();
    if (file.lineCount() != lines) std::abort();
    const int checked = std::min(lines - 1, kLinesChecked);
    ReadLines(file, 1, std::min(lines, 1));
    const std::vector<std::string> first = ReadLines(file, 2, checked);

    std::ofstream(path, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file.Extend() || file.lineCount() != 2 * lines) std::abort();
    // With the bytes after the last line feed joining the first line of the
    // second copy, the lines after that one repeat the first copy's.
    if (ReadLines(file, lines + 2, checked) != first) std::abort();
    file.Close();
    return 0;
}
