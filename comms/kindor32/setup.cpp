// The "File Setup" dialog: one edit for the name of the file to replay,
// stored as [kindor32] "filename" of the communications settings. An empty
// name is refused and the edit gets the focus back; there is no help file to
// open, so Help does nothing.
#include "comms/kindor32/kindor32.h"

#include "platform/profile/profile.h"
#include "platform/profile/suitesettings.h"
#include "platform/winmsg/dialoghost.h"

namespace {

constexpr char kSection[] = "kindor32";
constexpr char kKey[] = "filename";
constexpr int kNameLength = 63;

DialogTemplate FileSetupTemplate() {
    return {"File Setup",
            185,
            62,
            {{-1, DialogControlKind::Text, 6, 10, 40, 8, "Filename:", 0, 0},
             {IDC_FILESETUP_NAME, DialogControlKind::Edit, 48, 8, 130, 12, "", 0, kNameLength},
             {IDOK, DialogControlKind::Button, 18, 38, 45, 14, "OK", kDlgDefault, 0},
             {IDCANCEL, DialogControlKind::Button, 70, 38, 45, 14, "Cancel", 0, 0},
             {IDC_FILESETUP_HELP, DialogControlKind::Button, 122, 38, 45, 14, "Help", 0, 0}}};
}

class FileSetup : public DialogProcedure {
public:
    bool OnInitDialog(DialogControls& dialog) override {
        char name[kNameLength + 1] = {};
        GetPrivateProfileString(kSection, kKey, "", name, sizeof name, CommSettingsFile().c_str());
        dialog.setText(IDC_FILESETUP_NAME, name);
        return true;
    }

    int OnCommand(DialogControls& dialog, int id) override {
        if (id == IDCANCEL) return IDCANCEL;
        if (id != IDOK) return 0;
        const std::string name = dialog.text(IDC_FILESETUP_NAME).substr(0, kNameLength);
        if (name.empty()) {
            GetDialogHost().messageBox(dialog.window(), "No file name was specified", "", MB_OK | MB_ICONHAND);
            dialog.setFocus(IDC_FILESETUP_NAME);
            return 0;
        }
        // A name that cannot be stored leaves the driver as it was: not set up.
        return WriteCommSetting(kSection, kKey, name.c_str()) ? IDOK : IDCANCEL;
    }
};

}  // namespace

int Setup(HWND owner, int, int) {
    FileSetup procedure;
    return GetDialogHost().runDialog(owner, FileSetupTemplate(), procedure) == IDOK ? 1 : 0;
}
