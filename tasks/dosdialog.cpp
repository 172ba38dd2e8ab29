// Dialog 130 of the DOS list converter: what to convert, from where. Its
// logic is this procedure; the program's dialog host makes its window.
#include "tasks/dosconvert.h"

#include "market/quieterrors.h"
#include "platform/suiteio/files.h"
#include "platform/winmsg/dialogform.h"
#include "platform/winmsg/dialoghost.h"

#include <unistd.h>

#include <cstdio>

namespace {

enum : int { kGroupBox = 1004, kTagBox = 1005, kTickerEdit = 1006, kGroupEdit = 1231 };
// Sets the size of the output buffers too: 79 characters, one added separator and the NUL make 81,
// within the 82 bytes ConvertAllGroupsBelow may write.
constexpr int kPathLimit = 79;

DialogTemplate Template() {
    DialogTemplate t;
    t.caption = "Convert DOS Ravelin Group/Tag Lists to Windows Format";
    t.width = 260;
    t.height = 112;
    t.controls = {
        {kGroupBox, DialogControlKind::CheckBox, 8, 8, 120, 10, "Convert Group Lists"},
        {-1, DialogControlKind::Text, 20, 22, 160, 8, "DOS Ravelin Group Data Path"},
        {kGroupEdit, DialogControlKind::Edit, 20, 32, 180, 12, "", 0, kPathLimit},
        {kTagBox, DialogControlKind::CheckBox, 8, 52, 120, 10, "Convert Tag Lists"},
        {-1, DialogControlKind::Text, 20, 66, 160, 8, "DOS Ravelin Ticker Data Path"},
        {kTickerEdit, DialogControlKind::Edit, 20, 76, 180, 12, "", 0, kPathLimit},
        {IDOK, DialogControlKind::Button, 206, 8, 48, 14, "OK", kDlgDefault},
        {IDCANCEL, DialogControlKind::Button, 206, 26, 48, 14, "Cancel"},
    };
    return t;
}

// Errors stay quiet until the return, so a missing path is reported by the dialog's own refusal.
bool Exists(const std::string& path) {
    QuietErrors quiet;
    return TOV_Access(path.c_str()) > 0;
}

// An empty path stays empty, since a lone separator would name a root directory. "C:\TOV" becomes
// "C:\TOV\", and a path already ending in either slash is unchanged.
std::string WithSeparator(std::string path) {
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path;
}

class ConvertForm : public DialogProcedure {
public:
    ConvertForm(std::string groups, std::string tickers) : groups_(std::move(groups)), tickers_(std::move(tickers)) {}

    bool OnInitDialog(DialogControls& d) override {
        d.setText(kGroupEdit, groups_);
        d.setText(kTickerEdit, tickers_);
        d.setChecked(kGroupBox, true);
        d.setChecked(kTagBox, true);
        return true;
    }

    // A nonzero result is the id that ends the dialog; 0 keeps it open. A click on a box only
    // switches its edit field, and Cancel leaves before the choices are read.
    int OnCommand(DialogControls& d, int id) override {
        if (id == kGroupBox) d.enable(kGroupEdit, d.checked(kGroupBox));
        if (id == kTagBox) d.enable(kTickerEdit, d.checked(kTagBox));
        if (id == IDCANCEL) return IDCANCEL;
        if (id != IDOK) return 0;
        convertGroups = d.checked(kGroupBox);
        convertTags = d.checked(kTagBox);
        // The separator must be there before the tests, which append file names directly to the
        // path.
        groups_ = WithSeparator(d.text(kGroupEdit));
        tickers_ = WithSeparator(d.text(kTickerEdit));
        const char* refusal = nullptr;
        // The first failing test gives the message, so a folder is tested before the file in it.
        // The path of an unticked task is not tested and may be empty or wrong.
        if (!convertGroups && !convertTags)
            refusal = "No Task Chosen!";
        else if (convertGroups && !Exists(groups_))
            refusal = "Group Data Path not found.";
        else if (convertGroups && !Exists(groups_ + "GRPLIST.DAT"))
            refusal = "DOS Ravelin Group List not found.";
        else if (convertTags && !Exists(tickers_))
            refusal = "Ticker Data Path not found.";
        else if (convertTags && !Exists(tickers_ + "TICLIST.DAT"))
            refusal = "DOS Ravelin Master List not found.";
        if (!refusal) return IDOK;
        GetDialogHost().messageBeep(MB_ICONHAND);
        GetDialogHost().messageBox(d.window(), refusal, "Error!", MB_OK | MB_ICONHAND);
        return 0;
    }

    // Focus on an edit field ticks its box, so a path being edited belongs to a chosen task. 0 can
    // stand for "no such field" because the box ids are 1004 and 1005.
    void OnFocus(DialogControls& d, int id) override {
        const int box = id == kGroupEdit ? kGroupBox : id == kTickerEdit ? kTagBox : 0;
        if (!box) return;
        d.setChecked(box, true);
        d.enable(id, true);
    }

    const std::string& groups() const { return groups_; }
    const std::string& tickers() const { return tickers_; }
    bool convertGroups = true, convertTags = true;

private:
    std::string groups_, tickers_;
};

}  // namespace

int ConvertAllGroupsBelow(const std::vector<std::string>& roots, char* groupPath, char* tickerPath, int* convertGroups,
                          int* convertTags) {
    std::string groups, tickers;
    // FindDosPaths may fill only one path; the other field then starts empty. The current
    // directory serves only when neither was found, and gets its separator on OK.
    if (!FindDosPaths(roots, groups, tickers)) {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) groups = cwd;
    }
    ConvertForm form(groups, tickers);
    // Cancel returns before any output is written, so the caller's buffers and flags keep their
    // values.
    if (GetDialogHost().runDialog(nullptr, Template(), form) != IDOK) return 0;
    std::snprintf(groupPath, kPathLimit + 3, "%s", form.groups().c_str());
    std::snprintf(tickerPath, kPathLimit + 3, "%s", form.tickers().c_str());
    *convertGroups = form.convertGroups;
    *convertTags = form.convertTags;
    return 1;
}

int ConvertAllGroups(char* groupPath, char* tickerPath, int* convertGroups, int* convertTags) {
    return ConvertAllGroupsBelow({}, groupPath, tickerPath, convertGroups, convertTags);
}
