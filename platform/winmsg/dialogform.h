// Modal dialogs of libraries without a user interface: the library describes
// the dialog's template (caption, size and controls by id, in dialog units) and
// supplies its procedure (what happens at start, on a click, on focus); the
// program's dialog host builds the window. Everything a dialog decides lives in
// the procedure, so the headless host runs the same logic from a script.
#pragma once

#include "platform/winmsg/api.h"

#include "platform/winmsg/window.h"

#include <string>
#include <vector>

enum class DialogControlKind { Text, Edit, ListBox, Button, CheckBox };

// Control styles; several may be combined.
enum : unsigned {
    kDlgDefault = 0x01,     // the button that Enter presses
    kDlgFixedFont = 0x02,   // the fixed-pitch system font
    kDlgUpperCase = 0x04,   // typed letters become capitals
    kDlgPassword = 0x08,    // an edit that hides what is typed; never shown or logged by a host
    kDlgRightAlign = 0x10,  // text right-aligned
    kDlgCentre = 0x20,      // text centred
    kDlgDisabled = 0x40,    // starts disabled
};

struct DialogControl {
    int id = 0;  // -1 for a text that is never addressed
    DialogControlKind kind = DialogControlKind::Text;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    std::string text;
    unsigned style = 0;
    int limit = 0;  // an edit's longest text; 0: no limit
};

struct DialogTemplate {
    std::string caption;
    int width = 0, height = 0;  // dialog units
    std::vector<DialogControl> controls;
};

// The open dialog as its procedure sees it. Texts are the suite's 8-bit texts.
class WINMSG_API DialogControls {
public:
    virtual ~DialogControls() = default;
    virtual std::string text(int id) const = 0;
    virtual void setText(int id, const std::string& text) = 0;
    virtual bool checked(int id) const = 0;
    virtual void setChecked(int id, bool on) = 0;
    virtual void enable(int id, bool on) = 0;
    virtual void setFocus(int id) = 0;                                         // an edit's text is selected whole
    virtual void setLines(int id, const std::vector<std::string>& lines) = 0;  // a list box's lines
    virtual void setCaption(const std::string& caption) = 0;
    // The dialog's own window: the owner of a message box or a nested dialog
    // the procedure opens (null on the headless host).
    virtual HWND window() const = 0;
};

class WINMSG_API DialogProcedure {
public:
    virtual ~DialogProcedure() = default;
    // Fills the dialog before it shows; false ends it at once with IDCANCEL.
    virtual bool OnInitDialog(DialogControls& /*dialog*/) { return true; }
    // A button or check box was clicked (IDCANCEL also for Escape and the
    // close box): the code to end the dialog with, or 0 to keep it open.
    virtual int OnCommand(DialogControls& dialog, int id) = 0;
    // A control got the focus.
    virtual void OnFocus(DialogControls& /*dialog*/, int /*id*/) {}
};

// The headless host runs each dialog from the next script queued (none: an
// empty one). A step types a text into an edit (its limit and upper-casing
// applied), clicks a button or check box (a check box toggles first) or moves
// the focus. When the script is done the host presses OK, then Cancel, and
// ends the dialog with IDCANCEL if both keep it open.
struct DialogStep {
    enum Kind { Type, Click, Focus } kind;
    int id;
    std::string text;  // for Type
};
WINMSG_API void ScriptDialog(std::vector<DialogStep> steps);

// What a headless dialog showed: its controls after the procedure filled them,
// and again when it ended.
struct HeadlessControl {
    int id;
    std::string text;
    std::vector<std::string> lines;
    bool checked, enabled;
};
struct HeadlessDialog {
    std::string caption;  // as it was when the dialog ended
    std::vector<HeadlessControl> shown, ended;
    int result;
    int focus;  // the control that had the focus at the end, 0 for none
};
WINMSG_API std::vector<HeadlessDialog> TakeHeadlessDialogs();

// Where a window of the given size goes to be centred over the reference
// rectangle (the screen when null), pulled back inside the screen.
WINMSG_API RECT CentredRect(const RECT* reference, RECT screen, int width, int height);
