// pdftotext output split at its form feeds (one per page) and line ends.
#include "tests/viewers/tambur32/pdftext.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace lltest {

// Entries are compared as whole path strings, so "r10.pdf" sorts before "r9.pdf".
std::vector<std::string> PdfFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf") names.push_back(entry.path().string());
    // directory_iterator gives no fixed order, and callers index the result.
    std::sort(names.begin(), names.end());
    return names;
}

// A pipe that cannot open or a run without output gives an empty list, so callers check the page
// count before indexing.
std::vector<std::vector<std::string>> PdfPages(const std::string& pdf) {
    std::string text;
    if (FILE* pipe = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        char chunk[4096];
        for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, got);
        pclose(pipe);
    }
    std::vector<std::vector<std::string>> pages;
    std::istringstream in(text);
    // A form feed ends a page, so "a\fb\f" gives two pages and no empty third, while a blank page
    // between two feeds is kept as one without lines.
    for (std::string page; std::getline(in, page, '\f');) {
        std::vector<std::string> lines;
        std::istringstream pageIn(page);
        for (std::string line; std::getline(pageIn, line);) lines.push_back(line);
        pages.push_back(lines);
    }
    return pages;
}

std::vector<std::string> NonBlank(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        // Just spaces count as blank; trailing spaces stay on a kept line.
        size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos) kept.push_back(line.substr(start));
    }
    return kept;
}

}  // namespace lltest
