// CheckForSpaces: the check of a name the user typed. The caller's buffer is
// normalised in place whatever the verdict.
#include "tasks/utilities.h"

#include "market/tokens.h"
#include "platform/winmsg/dialoghost.h"

#include <cstring>
#include <string>

namespace {

void ShowError(const std::string& text) {
    GetDialogHost().messageBeep(MB_ICONHAND);
    GetDialogHost().messageBox(nullptr, text.c_str(), "Error", MB_OK | MB_ICONHAND);
}

}  // namespace

int CheckForSpaces(char* name, int maxLength, int kind) {
    _tovtokcheck(name, maxLength);
    int result = 1;
    if (std::strchr(name, ' ')) {
        const char* what = kind == 0 ? "User List" : kind == 2 ? "Pattern Name" : "Ticker symbol";
        ShowError(std::string("A ") + what + " must not contain a space!");
        result = 0;
    }
    if (kind == 0 && std::strchr(name, '_')) {
        ShowError("A User List must not contain a underscore character!");
        result = 0;
    }
    return result;
}
