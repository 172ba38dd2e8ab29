// The viewer's document: one text file open through its line index. It is
// never saved and never modified; the index file lives exactly as long as
// the document is open.
#pragma once

#include "platform/winmsg/window.h"
#include "viewers/tambur32/indexedfile.h"

class CTamburDoc {
public:
    // Closes what was open, then opens the file; on failure tells the user
    // and returns false.
    bool OnOpenDocument(const char* path);
    void DeleteContents() { file_.Close(); }

    // The Clear command, enabled only for the system-messages log with lines
    // in it: after the user confirms, closes the file, deletes the log and
    // announces it (SysMsgLogChanged). True when the log was cleared; the
    // program then quits.
    bool OnClear(HWND owner);
    static bool ClearEnabled(int lineCount, bool fileNamed) { return lineCount > 0 && !fileNamed; }

    IndexedTextFile& file() { return file_; }
    const IndexedTextFile& file() const { return file_; }
    int lineCount() const { return file_.lineCount(); }

private:
    IndexedTextFile file_;
};
