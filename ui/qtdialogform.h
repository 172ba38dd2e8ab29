// The Qt host's library dialogs (internal to the host): a QDialog built from a
// library's template, its controls named by their ids, driven by the library's
// procedure.
#pragma once

#include "ui/api.h"

#include "platform/winmsg/dialogform.h"

#include <QWidget>

// Runs the dialog modally, centred over the owner (may be null); returns the
// code the procedure ended it with.
TOVUI_API int RunQtDialog(QWidget* owner, const DialogTemplate& dialog, DialogProcedure& procedure);
