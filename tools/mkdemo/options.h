// The command line of mkdemo. Every option has a default, so a bare "mkdemo"
// writes the standard demo database; values are checked here, before any
// file is touched.
#pragma once

#include <cstdint>
#include <string>

struct DemoOptions {
    std::string home;  // empty: $TOV_HOME or the default suite home
    uint64_t seed = 1;
    int stocks = 400;
    int years = 10;
    int endYear = 2026, endMonth = 11, endDay = 30;
    bool quiet = false;
    bool force = false;  // replace a demo database already in the home
    bool help = false;
    std::string cd;  // --cd DIR: write a data CD into DIR instead of a database
};

// Fills options from argv; false with a one-line reason on a bad command line.
bool ParseDemoOptions(int argc, char** argv, DemoOptions& options, std::string& error);

const char* DemoUsage();
