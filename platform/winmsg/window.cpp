// The handle registry: handles are numbers never reused in a process, so a
// handle kept after its window went away finds nothing instead of another
// window.
#include "platform/winmsg/window.h"

#include <unordered_map>

namespace {

// Ties handle numbers to live WindowObjects: the constructor registers the object, the destructor
// removes it, and the registry holds plain pointers without owning them. The calls below look the
// handle up afresh each time and return 0 when it names no window.
std::unordered_map<HWND, WindowObject*>& registry() {
    static std::unordered_map<HWND, WindowObject*> windows;
    return windows;
}

HWND nextHandle() {
    static std::uintptr_t last = 0x10000;
    // The first handle is 0x10004, the next 0x10008. The value is only a key and points at
    // nothing, so it must not be dereferenced.
    last += 4;
    return reinterpret_cast<HWND>(last);
}

}  // namespace

WindowObject::WindowObject() : handle_(nextHandle()) { registry()[handle_] = this; }

WindowObject::~WindowObject() { registry().erase(handle_); }

LRESULT WindowObject::itemMessage(int, unsigned, WPARAM, LPARAM) { return 0; }

WindowObject* WindowFromHandle(HWND window) {
    if (!window) return nullptr;
    auto it = registry().find(window);
    return it == registry().end() ? nullptr : it->second;
}

int IsWindow(HWND window) { return WindowFromHandle(window) ? 1 : 0; }

int EnableWindow(HWND window, int enable) {
    WindowObject* w = WindowFromHandle(window);
    if (!w) return 0;
    // Read before the change, because the result reports the former state.
    bool wasDisabled = !w->isEnabled();
    w->enable(enable != 0);
    return wasDisabled ? 1 : 0;
}

int IsWindowEnabled(HWND window) {
    WindowObject* w = WindowFromHandle(window);
    return w && w->isEnabled() ? 1 : 0;
}

int GetWindowRect(HWND window, RECT* rect) {
    WindowObject* w = WindowFromHandle(window);
    if (!w || !rect) return 0;
    *rect = w->rect();
    return 1;
}

LRESULT SendMessage(HWND window, unsigned msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = WindowFromHandle(window);
    return w ? w->message(msg, wParam, lParam) : 0;
}

int PostMessage(HWND window, unsigned msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = WindowFromHandle(window);
    if (!w) return 0;
    // The 1 returned after this means only that the window was found; whatever message() answers
    // is lost.
    w->post(msg, wParam, lParam);
    return 1;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, unsigned msg, WPARAM wParam, LPARAM lParam) {
    WindowObject* w = WindowFromHandle(dialog);
    return w ? w->itemMessage(id, msg, wParam, lParam) : 0;
}
