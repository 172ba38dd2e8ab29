/*
 * Passes boxes and beeps to the dialog host, adding the caption and owner kept here for the whole
 * program.
 */
#include "ui/msgbox.h"

#include <string>

namespace ll {

namespace {
std::string messageCaption;
HWND messageOwner = nullptr;
}  // namespace

// A std::string must not be assigned a null pointer, so null becomes the empty text.
void SetMessageCaption(const char* caption) { messageCaption = caption ? caption : ""; }

void SetMessageOwner(HWND owner) { messageOwner = owner; }

int ProgramMessageBox(const char* text, unsigned type, unsigned /*helpId*/) {
    return GetDialogHost().messageBox(messageOwner, text, messageCaption.c_str(), type);
}

void ProgramBeep(unsigned type) { GetDialogHost().messageBeep(type); }

}  // namespace ll
