// FatalAppExitA: one message box, then the end of the process without
// running exit handlers (the caller's state is not to be trusted any more).
#include "platform/winmsg/fatal.h"

#include "platform/winmsg/dialoghost.h"

#include <cstdlib>

void FatalAppExitA(unsigned, const char* text) {
    GetDialogHost().messageBox(nullptr, text ? text : "", "Fatal Application Exit", MB_OK | MB_ICONSTOP);
    std::_Exit(EXIT_FAILURE);
}
