// Window handles of the port. An HWND names a window object of a program (a
// Qt window implements WindowObject); libraries that talk to their caller's
// window go through these calls. A null handle, or the handle of a window
// that is gone, behaves as Windows treated an invalid one: calls fail and
// return 0, nothing is touched.
#pragma once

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
class WindowObject {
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
WindowObject* WindowFromHandle(HWND window);

int IsWindow(HWND window);
// Returns nonzero when the window was disabled before, as Windows does.
int EnableWindow(HWND window, int enable);
int IsWindowEnabled(HWND window);
int GetWindowRect(HWND window, RECT* rect);
LRESULT SendMessage(HWND window, unsigned msg, WPARAM wParam, LPARAM lParam);
int PostMessage(HWND window, unsigned msg, WPARAM wParam, LPARAM lParam);
// Sends to the dialog control `id` of the window (WindowObject::itemMessage).
LRESULT SendDlgItemMessage(HWND dialog, int id, unsigned msg, WPARAM wParam, LPARAM lParam);

// List-box messages, as Windows numbers them.
enum : unsigned {
    LB_ADDSTRING = 0x0180,  // lParam: the NUL-terminated text of a new item
};
