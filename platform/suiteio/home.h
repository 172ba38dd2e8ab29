// The suite home: one directory that stands for the suite's Windows folder,
// its install folder and every program's current directory. It is $TOV_HOME
// when set, else $XDG_DATA_HOME/ledgerline (~/.local/share/ledgerline). Beside
// it, the program folder the suite's programs and drivers are loaded from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
std::string TOV_SuiteHome();

// A name inside the suite home.
std::string TOV_HomePath(const std::string& name);

// The folder the suite's programs and libraries are loaded from, without a
// trailing '/': $TOV_PROGRAM_DIR when set, else the folder of the file
// services' own library (every library and program of the suite is built
// into one folder); empty when neither is known.
std::string TOV_ProgramFolder();

// The module a driver named by the settings stands for: the program folder,
// "lib", the name in lower case and ".so". Empty for a name that could lead
// elsewhere (empty, longer than `longest`, "." or "..", holding '/' or '\\')
// and when the program folder is unknown.
std::string TOV_DriverModulePath(std::string_view name, std::size_t longest);
