// Window handles of the port. An HWND names a window object of a program (a
// Qt window implements WindowObject); libraries that talk to their caller's
// window go through these calls. A null handle, or the handle of a window
// that is gone, behaves as Windows treated an invalid one: calls fail and
// return 0, nothing is touched.
#pragma once

#include "platform/winmsg/api.h"

#include <cstdint>

struct HWND__;
using HWND = HWND__*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct RECT {
    int left, top, right, bottom;
};

// A window of the port. Its handle is registered while the object lives.
class WINMSG_API WindowObject {
public:
    WindowObject();
    virtual ~WindowObject();
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    HWND handle() const { return handle_; }

    virtual void enable(bool on) = 0;
    virtual bool isEnabled() const = 0;
    virtual RECT rect() const = 0;  // screen coordinates
    // A message sent or posted to the window; 0 when it does not handle it.
    virtual LRESULT message(unsigned msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual void post(unsigned msg, WPARAM wParam, LPARAM lParam) { message(msg, wParam, lParam); }
    // A message sent to the dialog control `id` of this window; 0 when there
    // is no such control or it does not handle the message.
    virtual LRESULT itemMessage(int id, unsigned msg, WPARAM wParam, LPARAM lParam);

private:
    HWND handle_;
};

// The live window a handle names, or null.
WINMSG_API WindowObject* WindowFromHandle(HWND window);

WINMSG_API int IsWindow(HWND window);
// Returns nonzero when the window was disabled before, as Windows does.
WINMSG_API int EnableWindow(HWND window, int enable);
WINMSG_API int IsWindowEnabled(HWND window);
WINMSG_API int GetWindowRect(HWND window, RECT* rect);
WINMSG_API LRESULT SendMessage(HWND window, unsigned msg, WPARAM wParam, LPARAM lParam);
WINMSG_API int PostMessage(HWND window, unsigned msg, WPARAM wParam, LPARAM lParam);
// Sends to the dialog control `id` of the window (WindowObject::itemMessage).
WINMSG_API LRESULT SendDlgItemMessage(HWND dialog, int id, unsigned msg, WPARAM wParam, LPARAM lParam);

// List-box messages, as Windows numbers them.
enum : unsigned {
    LB_ADDSTRING = 0x0180,  // lParam: the NUL-terminated text of a new item
};
