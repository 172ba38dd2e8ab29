// The task progress dialog over the dialog host. The host's Cancel callback
// stands for the dialog procedure: it sets the library-wide cancel flag,
// which every constructor clears.
#include "tasks/dlgutil.h"

namespace {
int cancelFlag = 0;
}

ModelessDlgUtil::ModelessDlgUtil(HWND owner) : ModelessDlgUtil(owner, 1) {}

ModelessDlgUtil::ModelessDlgUtil(HWND ownerWindow, int disable) : owner(ownerWindow), disableOwner(disable) {
    cancelFlag = 0;
    dialog = GetDialogHost().createProgressWindow(owner, 4, [] { cancelFlag = 1; });
    if (!dialog) return;
    CenterWindow();
    dialog->show();
    if (owner && disableOwner) EnableWindow(owner, 0);
}

ModelessDlgUtil::~ModelessDlgUtil() {
    if (!dialog) return;
    if (owner && disableOwner) EnableWindow(owner, 1);
    dialog.reset();
}

int ModelessDlgUtil::isBad() { return dialog == nullptr; }

int ModelessDlgUtil::Canceled() {
    if (GetDialogHost().pumpMessages(1)) cancelFlag = 1;
    return cancelFlag;
}

void ModelessDlgUtil::SetCancel() { cancelFlag = 1; }
void ModelessDlgUtil::ResetCancel() { cancelFlag = 0; }

void ModelessDlgUtil::SetTitle(const char* text) {
    if (dialog) dialog->setTitle(text ? text : "");
}

void ModelessDlgUtil::SetLine(int line, const char* text) {
    if (dialog) dialog->setLine(line, text ? text : "");
}

void ModelessDlgUtil::SetLine1(const char* text) { SetLine(0, text); }
void ModelessDlgUtil::SetLine2(const char* text) { SetLine(1, text); }
void ModelessDlgUtil::SetLine3(const char* text) { SetLine(2, text); }
void ModelessDlgUtil::SetLine4(const char* text) { SetLine(3, text); }

void ModelessDlgUtil::HideCancelButton() {
    if (dialog) dialog->hideCancelButton();
}

void ModelessDlgUtil::CenterWindow() {
    if (!dialog) return;
    const RECT screen = GetDialogHost().screenRect();
    RECT reference = screen;
    if (!owner || !GetWindowRect(owner, &reference)) reference = screen;
    const RECT box = dialog->rect();
    const int width = box.right - box.left, height = box.bottom - box.top;
    const int screenWidth = screen.right - screen.left, screenHeight = screen.bottom - screen.top;
    int x = (reference.left + reference.right) / 2 + (box.left - box.right) / 2;
    if (x < 0)
        x = 0;
    else if (x + width > screenWidth)
        x = screenWidth - width;
    int y = (reference.top + reference.bottom) / 2 + (box.top - box.bottom) / 2;
    if (y < 0)
        y = 0;
    else if (y + height > screenHeight)
        y = screenHeight - height;
    dialog->move(x, y);
}
