// Placing and polling a library's progress dialog. Polling hands every
// pending event of the program's thread to the host, so windows stay live
// during a long computation; a quit request cancels and stays pending.
#include "series/progress/modelessdlg.h"

namespace ll::progress {

namespace {

// Start coordinate of a span of `size` centred on [lo, hi), kept in [0, limit].
int Centre(int lo, int hi, int size, int limit) {
    int at = (lo + hi) / 2 - size / 2;
    if (at < 0)
        at = 0;
    else if (at + size > limit)
        at = limit - size;
    return at;
}

}  // namespace

void CenterWindow(ProgressWindow& window, HWND owner) {
    const RECT screen = GetDialogHost().screenRect();
    const int screenWidth = screen.right - screen.left, screenHeight = screen.bottom - screen.top;
    RECT reference{0, 0, screenWidth, screenHeight};
    if (owner) GetWindowRect(owner, &reference);  // leaves the screen when the owner is gone
    const RECT own = window.rect();
    const int width = own.right - own.left, height = own.bottom - own.top;
    window.move(Centre(reference.left, reference.right, width, screenWidth),
                Centre(reference.top, reference.bottom, height, screenHeight));
}

int Pump(ProgressLibrary& library) {
    if (GetDialogHost().pumpMessages(0)) library.cancel = 1;
    return library.cancel;
}

}  // namespace ll::progress
