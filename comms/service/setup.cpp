// Dialogs 100 and 101: the user ID is written as typed, the password
// scrambled in place and stored between double quotes. Both edits take 16
// characters, and the stored password is read back with 16 as well, so a
// full-length password survives the round trip.
#include "comms/service/setup.h"

#include "platform/profile/profile.h"
#include "platform/profile/suitesettings.h"
#include "platform/winmsg/dialoghost.h"

#include <string>
#include <vector>

namespace {

constexpr int kUserEdit = 1000, kPasswordEdit = 1001;
constexpr int kEditLength = 16, kUserLength = 63;
constexpr unsigned kSecretEdit = kDlgUpperCase | kDlgPassword;

DialogTemplate SetupTemplate(const char* caption) {
    return {caption,
            185,
            82,
            {{-1, DialogControlKind::Text, 8, 12, 50, 8, "User ID:", kDlgRightAlign, 0},
             {kUserEdit, DialogControlKind::Edit, 62, 10, 110, 12, "", kDlgUpperCase, kEditLength},
             {-1, DialogControlKind::Text, 8, 32, 50, 8, "Password:", kDlgRightAlign, 0},
             {kPasswordEdit, DialogControlKind::Edit, 62, 30, 110, 12, "", kSecretEdit, kEditLength},
             {IDOK, DialogControlKind::Button, 36, 58, 50, 14, "OK", kDlgDefault, 0},
             {IDCANCEL, DialogControlKind::Button, 100, 58, 50, 14, "Cancel", 0, 0}}};
}

DialogTemplate ConfirmTemplate() {
    return {"Confirm Password",
            155,
            86,
            {{-1, DialogControlKind::Text, 10, 10, 135, 8, "Please re-enter your password:", 0, 0},
             {kPasswordEdit, DialogControlKind::Edit, 10, 26, 135, 12, "", kSecretEdit, kEditLength},
             {IDOK, DialogControlKind::Button, 20, 60, 50, 14, "OK", kDlgDefault, 0},
             {IDCANCEL, DialogControlKind::Button, 85, 60, 50, 14, "Cancel", 0, 0}}};
}

// Dialog 101: the text typed again, kept when closed with OK.
class ConfirmPassword : public DialogProcedure {
public:
    std::string text;
    int OnCommand(DialogControls& dialog, int id) override {
        if (id == IDOK) text = dialog.text(kPasswordEdit).substr(0, kEditLength);
        return id == IDOK || id == IDCANCEL ? id : 0;
    }
};

class ServiceSetup : public DialogProcedure {
public:
    ServiceSetup(CryptoFunction scramble, const char* section) : scramble_(scramble), section_(section) {}

    bool OnInitDialog(DialogControls& dialog) override {
        char user[kUserLength + 1] = {};
        GetPrivateProfileString(section_, "userid", "", user, sizeof user, CommSettingsFile().c_str());
        dialog.setText(kUserEdit, user);
        std::vector<char> password(kEditLength + 1, 0);
        GetPrivateProfileString(section_, "password", "", password.data(), kEditLength + 1, CommSettingsFile().c_str());
        if (scramble_) scramble_(password.data(), 0);
        loaded_ = password.data();
        dialog.setText(kPasswordEdit, loaded_);
        return true;
    }

    int OnCommand(DialogControls& dialog, int id) override {
        if (id == IDCANCEL) return IDCANCEL;
        if (id != IDOK) return 0;
        WriteCommSetting(section_, "userid", dialog.text(kUserEdit).substr(0, kUserLength).c_str());
        std::string password = dialog.text(kPasswordEdit).substr(0, kEditLength);
        if (password != loaded_) {
            ConfirmPassword confirm;
            if (GetDialogHost().runDialog(dialog.window(), ConfirmTemplate(), confirm) == IDOK &&
                confirm.text != password) {
                GetDialogHost().messageBox(dialog.window(), "Password does not confirm. Please re-enter your password.",
                                           "Bad Password", MB_OK | MB_ICONEXCLAMATION);
                dialog.setFocus(kPasswordEdit);
                return 0;
            }
        }
        std::vector<char> stored(password.begin(), password.end());
        stored.push_back(0);
        if (scramble_) scramble_(stored.data(), 0);
        const std::string quoted = "\"" + std::string(stored.data()) + "\"";
        return WriteCommSetting(section_, "password", quoted.c_str()) ? IDOK : IDCANCEL;
    }

private:
    CryptoFunction scramble_;
    const char* section_;
    std::string loaded_;
};

}  // namespace

int RunServiceSetup(HWND owner, CryptoFunction scramble, const char* section, const char* caption) {
    ServiceSetup procedure(scramble, section);
    return GetDialogHost().runDialog(owner, SetupTemplate(caption), procedure) == IDOK ? 1 : 0;
}
