// Starting the suite's programs (for the application manager, and the feed
// library's server): from an argument list, never through a shell, and
// detached from the caller, so that no ended child lingers as a zombie and
// the program outlives the caller.
#pragma once

#include "platform/suiteio/api.h"

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The folder the suite's programs are started from: $TOV_PROGRAM_DIR when
// set, else the folder of this library (the suite's bin folder); empty when
// neither is known.
DRUMEL32_API std::string ProgramFolder();

// The module a driver named by the settings stands for: the program folder,
// "lib", the name in lower case and ".so". Empty for a name that could lead
// elsewhere (empty, longer than `longest`, "." or "..", holding '/' or '\\')
// and when the program folder is unknown.
DRUMEL32_API std::string DriverModulePath(std::string_view name, std::size_t longest);

// The program file that a command name stands for: a name holding '/' as it
// is, else the first executable file of that name in a PATH folder; empty
// when there is none.
DRUMEL32_API std::string FindOnPath(const std::string& program);

// Starts the program file with argv[0] its path and then the arguments, in
// the caller's current directory and environment, in a session of its own,
// with no descriptor of the caller beyond the standard three. The caller
// gets no child to wait for. The new pid, or -1 when it cannot be started.
DRUMEL32_API pid_t StartDetached(const std::string& path, const std::vector<std::string>& args);
