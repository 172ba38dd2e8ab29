// The database manager's message boxes and beeps: the program's boxes of
// ui/msgbox.h, captioned with the program's title (set when the program
// starts) and owned by the main window (set when it is made).
#pragma once

#include "ui/msgbox.h"

// The title of the program's windows and boxes.
inline constexpr char kDorvanTitle[] = "TOV Ledgerline";

// A message box of the given MB_ style; returns the button pressed.
inline int DorvanMessageBox(const char* text, unsigned type = MB_OK, unsigned helpId = 0) {
    return ll::ProgramMessageBox(text, type, helpId);
}

// The sound of a message box style (ll::ProgramBeep).
inline void DorvanBeep(unsigned type = 0) { ll::ProgramBeep(type); }
