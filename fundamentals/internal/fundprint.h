// Printing the fundamentals dialog: its texts into "FUNDDATA.TXT" in the
// project directory (CR LF lines), then the viewer started to print it.
#pragma once

#include <string>
#include <vector>

namespace ll::fund {

inline constexpr char kPrintFile[] = "FUNDDATA.TXT";

// Caption, the three text controls (each followed by a blank line) and the
// list lines, over any earlier file; false when it cannot be written.
bool WriteFundamentalsText(const std::string& path, const std::vector<std::string>& texts,
                           const std::vector<std::string>& lines);
// The viewer's command line after its name for printing the file: the path
// with '\' separators (a '/' would read as a switch). The viewer splits its
// line at blanks, so a path holding one is given relative to the suite home,
// the viewer's current directory.
std::string PrintCommandLine(const std::string& path);
// Starts the viewer of the suite's program folder with that line as its one
// argument, detached and not waited for.
void StartPrintViewer(const std::string& path);

}  // namespace ll::fund
