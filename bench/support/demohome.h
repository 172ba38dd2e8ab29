// A scratch suite home holding a demo database, for the benchmarks that
// measure the suite on one.
#pragma once

#include <string>
#include <vector>

namespace llbench {

// Makes "/tmp/<prefix>.XXXXXX/" (removed at exit), runs the demo maker into
// it with the options, makes it this process's suite home (TOV_HOME, the
// current directory, where the suite's "./" paths resolve, and the market
// library) and fixes the clock at noon of the demo's last day. Ends the
// process when the demo maker fails. The home's path, ending in '/'.
std::string MakeDemoHome(const char* prefix, const std::vector<std::string>& options, int year, int month, int day);

// Runs the demo maker with the options and "--cd dir" (beside the home),
// writing a data CD into dir. Ends the process when the demo maker fails.
void MakeDemoCd(const std::string& home, const std::string& dir, std::vector<std::string> options);

}  // namespace llbench
