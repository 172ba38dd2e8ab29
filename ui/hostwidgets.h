// What the Qt host's windows share (internal to the host): the suite's 8-bit
// texts as Qt strings, and stacking a window over its owner without making
// it a Qt child, whose enabled state would follow the owner's (the libraries
// disable the owner while their windows show).
#pragma once

#include "ui/api.h"

#include <QString>
#include <QWidget>

// A text of the suite (Windows 8-bit characters, read as Latin-1); null is empty.
TOVUI_API QString SuiteText(const char* text);

// Keeps `window` above `owner`'s top-level window; nothing when either is
// null or the owner has no native window yet.
TOVUI_API void StackOverOwner(QWidget* window, QWidget* owner);
