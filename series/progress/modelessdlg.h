// The modeless progress dialog and the numbered-message functions that each
// computation library compiles in with state of its own: a library is a tag
// type whose static `state` holds its cancel flag and string table, so two
// libraries in one process never share a flag or a text.
#pragma once

#include "platform/winmsg/dialoghost.h"

#include <cstdarg>
#include <memory>

namespace ll {

// One numbered text of a library's string table.
struct MessageText {
    int id;
    const char* text;
};

// What a library keeps once, for every dialog it shows.
struct ProgressLibrary {
    int cancel;                  // 1 once Cancel was pressed or a quit request passed the pump
    const MessageText* strings;  // the string table
    int count;
};

// The helpers every instantiation shares (compiled into each library).
namespace progress {
// Text `id` of the table, cut at 127 characters into buffer (128 bytes); null when absent.
const char* LoadText(const ProgressLibrary& library, int id, char* buffer);
// Centres the window over the owner's rectangle (else the screen), kept inside the screen.
void CenterWindow(ProgressWindow& window, HWND owner);
// Drains pending events; a quit request sets the cancel flag. Returns the flag.
int Pump(ProgressLibrary& library);
// "date time text" of the formatted text through TOV_Log; 0 and nothing logged when id is absent.
int LogMessageV(const ProgressLibrary& library, int id, va_list args);
// The text (or "Message not found") in a message box; returns the button pressed.
int ShowMessage(const ProgressLibrary& library, HWND owner, const char* caption, int id, unsigned type);
}  // namespace progress

}  // namespace ll

// A caption, three text lines and Cancel. While it shows, its owner is
// disabled; destruction enables the owner again. When the window cannot be
// made the object still works: texts go nowhere and polls only drain events.
template <class Library>
class ModelessDlg {
public:
    explicit ModelessDlg(HWND ownerWindow) : owner(ownerWindow) {
        Library::state.cancel = 0;
        dialog = GetDialogHost().createProgressWindow(owner, 3, [] { Library::state.cancel = 1; });
        if (!dialog) return;
        ll::progress::CenterWindow(*dialog, owner);
        dialog->show();
        if (owner) EnableWindow(owner, 0);
    }
    ~ModelessDlg() {
        if (!dialog) return;
        if (owner) EnableWindow(owner, 1);
        dialog.reset();
    }
    ModelessDlg(const ModelessDlg&) = delete;
    ModelessDlg& operator=(const ModelessDlg&) = delete;

    int Canceled() { return ll::progress::Pump(Library::state); }
    static void ResetCancel() { Library::state.cancel = 0; }

    void SetTitle(const char* text) {
        if (dialog) dialog->setTitle(text);
    }
    void SetLine1(const char* text) {
        if (dialog) dialog->setLine(0, text);
    }
    void SetLine2(const char* text) {
        if (dialog) dialog->setLine(1, text);
    }
    void SetLine3(const char* text) {
        if (dialog) dialog->setLine(2, text);
    }

    std::unique_ptr<ProgressWindow> dialog;  // null when creation failed
    HWND owner;
};

// Appends string `id` of the library's table, formatted by the printf rules
// with the further arguments, to the system-messages log after today's date
// and the time. Returns 1 when a line was logged.
template <class Library>
int LogMessage(int id, ...) {
    va_list args;
    va_start(args, id);
    const int result = ll::progress::LogMessageV(Library::state, id, args);
    va_end(args);
    return result;
}

// Shows string `id` of the library's table in a message box with the caption
// and style (low 16 bits of type); returns the button pressed.
template <class Library>
int ShowMessage(HWND owner, const char* caption, int id, unsigned type) {
    return ll::progress::ShowMessage(Library::state, owner, caption, id, type);
}
