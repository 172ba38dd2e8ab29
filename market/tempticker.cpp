// TempTicker: edits happen in an unnamed scratch file of the system's
// temporary directory, which goes with its handle, also when the process
// dies. Save builds the complete new data file in a second scratch file
// beside the real one, flushes it and installs it over the original, so a
// failure at any step leaves the real file as it was.
#include "market/tempticker.h"

#include "market/masterlist.h"
#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "market/tickerfile.h"
#include "platform/base/fixedtext.h"
#include "platform/suiteio/files.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int kCopyBlocks = 32;

std::string SystemTempDirectory() {
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

// Copies from the start of `from` into `to`: everything, or the first
// `blocks` blocks. False when a read fails or a write is short.
bool CopyFile(int from, int to, int blocks) {
    if (TOV_Seek(from, 0, TOV_SEEK_SET) < 0 || TOV_Seek(to, 0, TOV_SEEK_SET) < 0) return false;
    uint8_t buf[kCopyBlocks * ll::kFileBlock];
    for (int copied = 0; blocks < 0 || copied < blocks; copied += kCopyBlocks) {
        const int want = (blocks < 0 || blocks - copied > kCopyBlocks ? kCopyBlocks : blocks - copied) * ll::kFileBlock;
        int got = 0;
        while (got < want) {
            const int n = TOV_Read(from, buf + got, want - got);
            if (n < 0) return false;
            if (n == 0) break;
            got += n;
        }
        if (got > 0 && TOV_Write(to, buf, got) != got) return false;
        if (got < want) break;
    }
    return true;
}

std::string Directory(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

int TempTicker::OpenScratch() {
    handle = TOV_CreateUnnamed(SystemTempDirectory().c_str());
    if (handle < 1) handle = -1;
    return handle >= 1;
}

TempTicker::TempTicker(const char* name, int headersOnly) {
    mode = TICKER_READWRITE;
    char wanted[9];
    ll::CopyText(wanted, name);
    if (!name || !IsSafeFileStem(wanted)) return;
    SymDesc record{};
    ll::CopyText(record.ticker, wanted);
    {
        const std::string master = FirstLocalPath(GetEquityPaths());
        MasterList list(TICKER_READ, "master", master.c_str());
        if (list.status || !list.FindTicker(&record) || record.classType == ctMarket) return;
    }
    ll::CopyText(directory, record.path);
    classType = static_cast<ClassType>(record.classType);
    netDrive = record.netdrive;
    ll::CopyText(symbol, record.ticker);
    dirty = 1;
    if (!IsSafeFileStem(symbol) || !OpenScratch()) return;

    const int source = TOV_Open(FullPath(classType, symbol, directory), TOV_MODE_READ);
    if (source < 1) return;
    const bool copied = CopyFile(source, handle, headersOnly ? 2 : -1);
    TOV_Close(source);
    if (!copied) return;
    ApplyClassDefaults();
    mode = TICKER_CREATE;
    BindPriceCache();
}

TempTicker::TempTicker(ClassType type) {
    if (type == ctMarket) return;
    classType = type;
    mode = TICKER_CREATE;
    dirty = 1;
    ll::CopyText(symbol, "XXXXXX");
    if (!OpenScratch()) return;
    ApplyClassDefaults();
    BindPriceCache();
}

TempTicker::~TempTicker() {
    if (handle != -1) TOV_Close(handle);
    handle = -1;
    prices.Discard();
}

int TempTicker::SaveAs(const char* name, const char* dir) {
    if (handle == -1) return 0;
    ll::CopyText(symbol, name);
    if (dir) ll::CopyText(directory, dir);
    return Save();
}

int TempTicker::Save() {
    if (handle == -1 || bad || !IsSafeFileStem(symbol)) return 0;
    mode = TICKER_READWRITE;
    // A split recorded while the copy was in create mode (CompSplit on the
    // copy) reaches its split block now, before the copy is installed.
    if (splitDate >= 1 && !WriteSplitInfo()) return 0;
    if (!WriteBack(true)) return 0;

    std::string target;
    SymDesc record{};
    ll::CopyText(record.ticker, symbol);
    bool listed;
    {
        const std::string master = FirstLocalPath(GetEquityPaths());
        MasterList list(TICKER_READ, "master", master.c_str());
        listed = !list.status && list.FindTicker(&record);
    }
    if (listed) {
        char dir[80];
        ll::CopyText(dir, record.path);
        target = FullPath(static_cast<ClassType>(record.classType), symbol, dir);
    } else {
        if (!directory[0]) ll::CopyText(directory, DefaultClassDirectory(classType));
        target = FullPath(classType, symbol, directory);
    }
    netDrive = IsPathRemote(directory) ? 1 : 0;

    // A read-only data file stays as it is, as an open for writing would refuse.
    uint8_t attrs[4] = {};
    const std::string native = TOV_ResolvePath(target.c_str());
    const bool exists = TOV_Access(target.c_str()) > 0;
    if (exists && TOV_Stat(target.c_str(), attrs) && (attrs[0] & 1)) return 0;

    // The new file is made whole beside the old one, then put in its place;
    // it keeps the scratch file's handle until then, so no sweep takes it.
    std::string scratch;
    const int out = TOV_CreateScratch(Directory(native).c_str(), scratch);
    if (out < 1) return 0;
    // A file another handle holds is not replaced: a writer there would go
    // on writing into the old file and its close rewrite the master record.
    const bool ok = CopyFile(handle, out, -1) && TOV_InstallUnused(scratch.c_str(), target.c_str()) == 0;
    TOV_Close(out);
    if (!ok) {
        QuietErrors quiet;
        TOV_Delete(scratch.c_str());
        return 0;
    }
    UpdateMasterEntry();
    return 1;
}
