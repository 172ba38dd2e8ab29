// A ticker's note file in the editor, as the ticker and market dialogs open it.
#pragma once

struct WinApp;

// Opens the note file "<directory><symbol>.txt" of the last note directory
// that holds it (else of the first, created empty) in the editor, after
// ending the editor `previous` started by the caller (may be null). The new
// editor's record, or null when it could not be started.
WinApp* OpenNoteFile(const char* symbol, WinApp* previous);
