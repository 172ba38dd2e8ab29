// How libraries without a user interface of their own show progress windows
// and message boxes, and let the program's windows live during long work on
// the program's thread. A program installs its host at start (the Qt host of
// ui/); until then the headless host serves: message boxes go to standard
// error and take a scripted or default answer, progress windows keep their
// texts in memory, and there are no events to pump.
#pragma once

#include "platform/winmsg/api.h"

#include "platform/winmsg/dialogform.h"
#include "platform/winmsg/window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Message box styles and answers, as the suite numbers them.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONHAND = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// A modeless progress window: a caption, some centred text lines and a
// Cancel button. Destroying the object closes the window.
class WINMSG_API ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void setTitle(const char* text) = 0;
    virtual void setLine(int line, const char* text) = 0;  // line from 0
    virtual void hideCancelButton() = 0;
    virtual RECT rect() const = 0;        // screen coordinates
    virtual void move(int x, int y) = 0;  // keeps size and stacking
    virtual void show() = 0;              // shows and paints at once
    virtual void hide() {}                // hides; show() brings it back
};

class WINMSG_API DialogHost {
public:
    virtual ~DialogHost() = default;

    // A new progress window over the owner (which may be null) with the given
    // number of lines; onCancel runs when the user presses Cancel. Null when
    // the window cannot be made. The window is not shown until show().
    virtual std::unique_ptr<ProgressWindow> createProgressWindow(HWND owner, int lines,
                                                                 std::function<void()> onCancel) = 0;

    // A modal message box; returns the button pressed (IDOK, IDYES ...).
    virtual int messageBox(HWND owner, const char* text, const char* caption, unsigned type) = 0;

    // A library's modal dialog over the owner (which may be null): builds it
    // from the template, runs the procedure, returns the code it ended with.
    // The headless host's way (a script) serves hosts that build no windows.
    virtual int runDialog(HWND owner, const DialogTemplate& dialog, DialogProcedure& procedure);

    // The system sound of a message box style (MB_ICONQUESTION ...); 0xFFFFFFFF the plain beep.
    virtual void messageBeep(unsigned type) = 0;

    // Handles pending events of the program's thread: at most `limit` of
    // them, or all when limit is 0. Returns 1 when the program has been asked
    // to quit; that request stays pending for the program's own loop.
    virtual int pumpMessages(int limit) = 0;

    virtual RECT screenRect() const = 0;
};

// The host in use: the one installed, else the headless host.
WINMSG_API DialogHost& GetDialogHost();

// Installs a host (null puts the headless host back); returns the previous one
// installed (null for the headless host).
WINMSG_API DialogHost* SetDialogHost(DialogHost* host);

// The headless host's answers: each message box takes the next scripted
// answer; when none is left it takes its default button (the first, or the
// one MB_DEFBUTTON2/3 names). Tests script answers and read what was shown.
struct HeadlessMessage {
    std::string caption, text;
    unsigned type;
};
WINMSG_API void ScriptMessageBoxAnswers(std::vector<int> answers);
WINMSG_API std::vector<HeadlessMessage> TakeHeadlessMessages();
