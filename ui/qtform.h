// The Qt form of the dialog host (internal to the host): a modal dialog of
// labelled line edits with OK and Cancel, stacked over its owner.
#pragma once

#include "platform/winmsg/dialoghost.h"

#include <QWidget>

#include <vector>

// IDOK with the fields' values set to the entries, or IDCANCEL.
int ShowQtForm(QWidget* owner, const char* caption, std::vector<FormField>& fields);
