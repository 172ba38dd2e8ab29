// The viewer's command line: switches, then a file name and a report title.
// The whole text is parsed however long it is; within the first 127
// characters the meaning is that of the suite's 128-byte parse.
#pragma once

#include <string>

// The log the viewer shows and clears, in the current directory.
inline constexpr char kSystemLogName[] = "sysmsg.log";

struct TamburCommandLine {
    bool print = false;      // "/p": print at start, window hidden
    bool erase = false;      // "/e": delete the log at the end, window hidden
    bool fileNamed = false;  // false: the system-messages log is shown
    std::string file;        // the file to show
    std::string title;       // the report title (header of every printed page)
};

// The text after the program name.
TamburCommandLine ParseCommandLine(const std::string& commandLine);

// The arguments after the program name joined by single spaces, as the
// command line the suite's programs build ("/p report.txt Weekly Report").
std::string JoinArguments(int argc, char** argv);
