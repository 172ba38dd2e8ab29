// Reading printed output back in tests: the PDF files in a folder and their
// text as pdftotext lays it out, page by page.
#pragma once

#include <string>
#include <vector>

namespace lltest {

// The PDF files in a folder, sorted by name.
std::vector<std::string> PdfFiles(const std::string& folder);

// The text of each page of a PDF (pdftotext -layout), one entry per line.
std::vector<std::vector<std::string>> PdfPages(const std::string& pdf);

// The lines that hold text, with their leading spaces removed.
std::vector<std::string> NonBlank(const std::vector<std::string>& lines);

}  // namespace lltest
