// The progress window of the Qt dialog host (internal to the host): a
// modeless dialog sized like the suite's progress templates, with centred
// text lines named "line1".."lineN" and a push button named "cancel".
#pragma once

#include "ui/api.h"

#include "platform/winmsg/dialoghost.h"

#include <QWidget>

// A new window; `owner` may be null. The dialog is no Qt child of the owner,
// so disabling the owner (as the libraries do) leaves Cancel working.
TOVUI_API std::unique_ptr<ProgressWindow> MakeQtProgressWindow(QWidget* owner, int lines,
                                                               std::function<void()> onCancel);
