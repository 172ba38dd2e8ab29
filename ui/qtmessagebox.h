// The Qt message box of the dialog host (internal to the host): the suite's
// MB_* style mapped to QMessageBox buttons, icon and default button, the
// pressed button mapped back to its ID* answer.
#pragma once

#include "ui/api.h"

#include <QWidget>

// A modal box over `owner` (may be null). Returns IDOK, IDYES ...; when the
// box ends without a press (the program is quitting) the answer is Cancel
// where the box has one, else its default button.
TOVUI_API int ShowQtMessageBox(QWidget* owner, const char* text, const char* caption, unsigned type);
