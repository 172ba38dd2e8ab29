// The database manager's message boxes and beeps. They go through the dialog
// host (platform/winmsg), so a test may answer them from a script. Every box
// is captioned with the program's title and owned by the main window. Help
// context ids name the box's help topic; there is no help file to show them.
#pragma once

#include "platform/winmsg/dialoghost.h"

// The title of the program's windows and boxes.
inline constexpr char kDorvanTitle[] = "TOV Ledgerline";

// The window that owns the boxes (the main frame); null before it exists.
void SetMessageOwner(HWND owner);

// A message box of the given MB_ style; returns the button pressed.
int DorvanMessageBox(const char* text, unsigned type = MB_OK, unsigned helpId = 0);

// The sound of a message box style: MB_ICONQUESTION, MB_ICONEXCLAMATION,
// MB_ICONSTOP, 0 the default beep.
void DorvanBeep(unsigned type = 0);
