// Opening the document and the Clear command.
#include "viewers/tambur32/doc.h"

#include "platform/suiteio/files.h"
#include "platform/suiteio/message.h"
#include "platform/winmsg/dialoghost.h"
#include "viewers/tambur32/cmdline.h"

#include <string>

// Opens a file, closing the one before first because IndexedTextFile::Open keeps a file that is
// already open, and runs Clear, which closes the log before deleting it.
bool CTamburDoc::OnOpenDocument(const char* path) {
    DeleteContents();
    if (file_.Open(path)) return true;
    std::string text = std::string("Failed to open document ") + path + ".";
    GetDialogHost().messageBox(nullptr, text.c_str(), "System Messages", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool CTamburDoc::OnClear(HWND owner) {
    DialogHost& host = GetDialogHost();
    host.messageBeep(MB_ICONQUESTION);
    if (host.messageBox(owner, "Are You Sure?", "Clear Messages", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    DeleteContents();
    TOV_Delete(kSystemLogName);
    // Posted after the delete, so a program that reacts at once does not read the old lines.
    PostTOVMessage(SysMsgLogChanged, nullptr);
    return true;
}
