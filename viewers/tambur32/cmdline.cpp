// Command-line parsing: a run of spaces and "/x" switches, then the first
// space-delimited token as the file, then everything after the one space
// that ends it as the title.
#include "viewers/tambur32/cmdline.h"

namespace {

const char kProgramTitle[] = "System Messages";

}  // namespace

TamburCommandLine ParseCommandLine(const std::string& text) {
    TamburCommandLine line;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
        } else if (text[at] == '/') {
            if (++at == text.size()) break;  // a slash at the very end
            char option = text[at++];
            if (option == 'p') line.print = true;
            if (option == 'e') line.erase = true;
        } else {
            break;
        }
    }
    std::size_t end = text.find(' ', at);
    if (at == text.size()) {
        line.file = kSystemLogName;
        line.title = kProgramTitle;
        return line;
    }
    line.fileNamed = true;
    line.file = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::string rest = end == std::string::npos ? std::string() : text.substr(end + 1);
    line.title = rest.empty() ? line.file : rest;
    return line;
}

std::string JoinArguments(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}
