// Feeds arbitrary text to the report viewer's command line, as one text and
// as arguments split at NUL bytes and joined again: the parse takes any
// text, and a named file is the word after the switches.
#include "viewers/tambur32/cmdline.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TamburCommandLine line = ParseCommandLine(text);
    if (line.fileNamed && (line.file.empty() || text.find(line.file) == std::string::npos)) std::abort();
    if (!line.fileNamed && line.file != kSystemLogName) std::abort();

    std::vector<std::string> words{"tambur32"};
    for (std::size_t at = 0, end; at <= size; at = end + 1) {
        end = text.find('\0', at);
        if (end == std::string::npos) end = size;
        words.push_back(text.substr(at, end - at));
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ParseCommandLine(JoinArguments(static_cast<int>(argv.size()), argv.data()));
    return 0;
}
