// The suite home: one directory that stands for the suite's Windows folder,
// its install folder and every program's current directory. It is $TOV_HOME
// when set, else $XDG_DATA_HOME/ledgerline (~/.local/share/ledgerline).
#pragma once

#include "platform/suiteio/api.h"

#include <string>

// The scrambling key of stored passwords and rule files is one setting of the
// suite home's "tov32.ini"; a home that TOV_SuiteHome makes starts with it,
// and so does a demo home.
inline constexpr char kScrambleKeyFile[] = "tov32.ini";
inline constexpr char kScrambleKeySection[] = "Security";
inline constexpr char kScrambleKeyName[] = "ScrambleKey";
inline constexpr char kNewHomeScrambleKey[] = "QWPMZRTUV";

// The suite home, ending with '/'; created when missing, with a "tov32.ini"
// that holds the scrambling key. Read from the environment at each call, so a
// test may point it elsewhere.
DRUMEL32_API std::string TOV_SuiteHome();

// A name inside the suite home.
DRUMEL32_API std::string TOV_HomePath(const std::string& name);
