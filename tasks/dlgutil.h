// The task progress dialog: a caption, four centred lines and Cancel, shown
// through the program's dialog host while a task runs on the program's
// thread. The cancel flag is shared by every dialog of this library; whether
// the owner is disabled is each dialog's own.
#pragma once

#include "tasks/api.h"

#include "platform/winmsg/dialoghost.h"

#include <memory>

class HABLEN32_API ModelessDlgUtil {
public:
    // Clears the cancel flag, creates, centres and shows the dialog and, when
    // disableOwner is set and there is an owner, disables the owner.
    explicit ModelessDlgUtil(HWND owner);  // disables the owner
    ModelessDlgUtil(HWND owner, int disableOwner);
    // Re-enables the owner when this dialog disabled it, then closes.
    ~ModelessDlgUtil();
    ModelessDlgUtil(const ModelessDlgUtil&) = delete;
    ModelessDlgUtil& operator=(const ModelessDlgUtil&) = delete;

    // Nonzero when the dialog could not be made.
    int isBad();
    // Handles at most one pending event of the thread and returns the cancel
    // flag; a quit request (left pending for the program's loop) sets it.
    int Canceled();
    void SetCancel();
    void ResetCancel();

    // A null text empties the line. These do nothing on a bad dialog.
    void SetTitle(const char* text);
    void SetLine1(const char* text);
    void SetLine2(const char* text);
    void SetLine3(const char* text);
    void SetLine4(const char* text);
    void HideCancelButton();
    // Centres the dialog over its owner (else the screen), inside the screen.
    void CenterWindow();

    HWND GetOwner() const { return owner; }

private:
    void SetLine(int line, const char* text);

    std::unique_ptr<ProgressWindow> dialog;
    HWND owner;
    int disableOwner;
};
