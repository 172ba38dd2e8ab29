#include "dbmanager/msgbox.h"

namespace {
HWND messageOwner = nullptr;
}

void SetMessageOwner(HWND owner) { messageOwner = owner; }

int DorvanMessageBox(const char* text, unsigned type, unsigned /*helpId*/) {
    return GetDialogHost().messageBox(messageOwner, text, kDorvanTitle, type);
}

void DorvanBeep(unsigned type) { GetDialogHost().messageBeep(type); }
