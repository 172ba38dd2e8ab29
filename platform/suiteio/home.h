// The suite home: one directory that stands for the suite's Windows folder,
// its install folder and every program's current directory. It is $TOV_HOME
// when set, else $XDG_DATA_HOME/ledgerline (~/.local/share/ledgerline).
#pragma once

#include <string>

// The suite home, ending with '/'; created when missing. Read from the
// environment at each call, so a test may point it elsewhere.
std::string TOV_SuiteHome();

// A name inside the suite home.
std::string TOV_HomePath(const std::string& name);
