// A library that must never be loaded: loading it leaves a file "marker" in
// the suite home, so a test sees that a driver name reached past the program
// folder.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

__attribute__((constructor)) void LeaveMarker() {
    if (const char* home = std::getenv("TOV_HOME")) {
        if (FILE* f = std::fopen((std::string(home) + "/marker").c_str(), "w")) std::fclose(f);
    }
}

}  // namespace
