// The fatal application exit: a library that cannot go on shows its text
// through the dialog host and ends the process with a failing status, as the
// system's fatal-exit box did.
#pragma once

#include "platform/winmsg/api.h"

[[noreturn]] WINMSG_API void FatalAppExitA(unsigned action, const char* text);
