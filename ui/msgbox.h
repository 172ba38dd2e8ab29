// A program's message boxes and beeps. They go through the dialog host
// (platform/winmsg), so a test may answer them from a script. The program
// sets their caption (its title) once when it starts and their owner (its
// main window) once that window is made. Help context ids name the box's
// help topic; there is no help file to show them.
#pragma once

#include "ui/api.h"

#include "platform/winmsg/dialoghost.h"

namespace ll {

// The caption of every box of the program; empty until set.
TOVUI_API void SetMessageCaption(const char* caption);
// The window that owns the boxes; null before it exists.
TOVUI_API void SetMessageOwner(HWND owner);

// A message box of the given MB_ style; returns the button pressed.
TOVUI_API int ProgramMessageBox(const char* text, unsigned type = MB_OK, unsigned helpId = 0);

// The sound of a message box style: MB_ICONQUESTION, MB_ICONEXCLAMATION,
// MB_ICONSTOP, 0 the default beep.
TOVUI_API void ProgramBeep(unsigned type = 0);

}  // namespace ll
