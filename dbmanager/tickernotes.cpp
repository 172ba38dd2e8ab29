// The note files of a ticker, found through the note directories.
#include "dbmanager/tickernotes.h"

#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tokens.h"
#include "platform/suiteio/files.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> NoteDirectories() { return ll::ListItems(GetNotePaths()); }

// No separator is added, so the directory must already end with one: "notes/", "ABC" and "txt"
// give "notes/ABC.txt".
std::string NoteFile(const std::string& directory, const char* symbol, const char* extension) {
    return directory + symbol + "." + extension;
}

// Only a result above 0 counts as present; the error boxes are held back because a missing file is
// an ordinary answer here.
bool Exists(const std::string& path) {
    QuietErrors quiet;
    return TOV_Access(path.c_str()) > 0;
}

}  // namespace

void DeleteTickerNotes(const char* symbol) {
    for (const char* extension : {"atr", "txt"})
        for (const std::string& directory : NoteDirectories()) {
            const std::string file = NoteFile(directory, symbol, extension);
            if (!Exists(file)) continue;
            QuietErrors quiet;
            TOV_Delete(file.c_str());
            // Leaves only the directory loop. An ".atr" found in the first directory does not stop
            // the search for the ".txt", which starts again from the first directory.
            break;
        }
}

void MoveTickerNotes(const char* oldSymbol, const char* newSymbol) {
    for (const char* extension : {"atr", "txt"})
        for (const std::string& directory : NoteDirectories()) {
            const std::string from = NoteFile(directory, oldSymbol, extension);
            if (!Exists(from)) continue;
            const std::string to = NoteFile(directory, newSymbol, extension);
            QuietErrors quiet;
            // Clears the target name first, so that the rename does not meet an existing file.
            if (Exists(to)) TOV_Delete(to.c_str());
            TOV_Rename(from.c_str(), to.c_str());
            break;
        }
}
