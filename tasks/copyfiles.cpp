// CopyFiles: one file copied in blocks into a file that takes the target's
// name only when the whole source was written (WholeFile). The target is
// therefore either the old file or a full copy. A new name is given without
// a flush of its own: there is no old file to lose, and a caller copying many
// files flushes the file system once.
// A cancel either lets the copy finish and be installed (CopyFiles) or
// discards it (the CD import, which records what it installs).
#include "tasks/utilities.h"

#include "market/names.h"
#include "market/quieterrors.h"
#include "platform/suiteio/files.h"
#include "tasks/dlgutil.h"
#include "tasks/internal/filecopy.h"
#include "tasks/internal/wholefile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string FilePath(const char* directory, const char* name, const char* extension) {
    return std::string(directory) + name + (extension[0] == '.' ? "" : ".") + extension;
}

enum class Copy { Failed, Done, Cancelled };

// Copies every block until a read gives nothing more, with a cancel test
// after each block; a cancel that discards ends the copy there. The first
// bytes go to start too.
Copy CopyBlocks(int from, WholeFile& to, ModelessDlgUtil* progress, OnCancel onCancel, std::span<uint8_t> start) {
    Copy result = Copy::Done;
    char block[64 * 1024];
    std::size_t copied = 0;
    for (int got; (got = TOV_Read(from, block, sizeof block)) > 0;) {
        if (!to.Write(block, got)) return Copy::Failed;
        if (copied < start.size())
            std::memcpy(start.data() + copied, block, std::min(start.size() - copied, static_cast<std::size_t>(got)));
        copied += static_cast<std::size_t>(got);
        if (progress && progress->Canceled() > 0) {
            result = Copy::Cancelled;
            if (onCancel == OnCancel::Discard) break;
        }
    }
    return result;
}

}  // namespace

int CopyOneFile(const char* fromDirectory, const char* toDirectory, const char* name, const char* extension,
                ModelessDlgUtil* progress, const char* newName, OnCancel onCancel, const char* spelling,
                std::span<uint8_t> start) {
    std::fill(start.begin(), start.end(), uint8_t{0});
    if (progress) progress->SetLine2(name);
    const char* targetName = newName && newName[0] ? newName : name;
    const bool discard = onCancel == OnCancel::Discard;
    int result = 0;
    if (IsSafeFileStem(name) && IsSafeFileStem(targetName)) {
        QuietErrors quiet;
        int from = spelling ? TOV_Open(spelling, TOV_MODE_READ) : -1;
        if (from < 1) from = TOV_Open(FilePath(fromDirectory, name, extension).c_str(), TOV_MODE_READ);
        if (from >= 1) {
            WholeFile to(FilePath(toDirectory, targetName, extension).c_str());
            if (to.ok()) {
                Copy copy = CopyBlocks(from, to, progress, onCancel, start);
                if (discard && copy == Copy::Done && progress && progress->Canceled() > 0) copy = Copy::Cancelled;
                const bool keep = copy == Copy::Done || (copy == Copy::Cancelled && !discard);
                result = keep && to.Install() && copy == Copy::Done;
            }
            TOV_Close(from);
        }
    }
    if (progress) progress->SetLine2("");
    if (progress && !discard && result == 1 && progress->Canceled() > 0) result = 0;
    return result;
}

int CopyFiles(const char* fromDirectory, const char* toDirectory, const char* name, const char* extension,
              ModelessDlgUtil* progress, const char* newName) {
    return CopyOneFile(fromDirectory, toDirectory, name, extension, progress, newName, OnCancel::InstallWhole);
}
