// Scratch records: "TOVRANK.XXX" and "TOVRATE.XXX" hold a ticker and its
// user code (rated tickers add the score and the earliest value date), the
// min/max files pairs of doubles.
#include "fundamentals/internal/scratch.h"

#include "market/quieterrors.h"
#include "platform/base/fixedtext.h"
#include "platform/base/le.h"
#include "platform/suiteio/files.h"

namespace ll::fund {

namespace {
// Creates, fills, rereads and deletes the rating's temporary files. File names are joined to the
// directory as they are, so the directory must end with its own separator. Records have no header
// or length, so a reader has to pass the same rated flag as the writer did. Writing and reading
// share one handle and its position, which is why Rewind must come between the two.
std::string Path(const char* directory, const char* name) { return std::string(directory) + name; }
}  // namespace

int CreateScratch(const char* directory, const char* name) {
    QuietErrors quiet;
    const std::string path = Path(directory, name);
    TOV_Delete(path.c_str());
    const int handle = TOV_Open(path.c_str(), TOV_MODE_CREATE_RW);
    // Zero and negative results both become -1, so callers can test for a handle of at least 0.
    return handle > 0 ? handle : -1;
}

void DeleteScratch(int& handle, const char* directory, const char* name) {
    // A negative handle means not open, so a second call does nothing.
    if (handle < 0) return;
    QuietErrors quiet;
    TOV_Close(handle);
    handle = -1;
    TOV_Delete(Path(directory, name).c_str());
}

bool CreateScratchPair(const char* directory, const ScratchPair& pair) {
    pair.tickers = CreateScratch(directory, pair.tickerName);
    pair.extremes = CreateScratch(directory, pair.extremesName);
    // Both files are attempted even if the first fails, so a false result can leave one open for
    // DeleteScratchPair. The pair holds references, which is how the caller's handles get set.
    return pair.tickers >= 0 && pair.extremes >= 0;
}

void DeleteScratchPair(const char* directory, const ScratchPair& pair) {
    DeleteScratch(pair.tickers, directory, pair.tickerName);
    DeleteScratch(pair.extremes, directory, pair.extremesName);
}

bool WriteTicker(int handle, const ScratchTicker& r, bool rated) {
    char bytes[kRateRecord] = {};
    PutField(bytes, 9, GetField(r.ticker, sizeof r.ticker - 1));
    PutField(bytes + 9, 7, GetField(r.userCode, sizeof r.userCode - 1));
    if (rated) {
        StoreF64(bytes + 16, r.score);
        StoreI16(bytes + 24, r.earliest);
    }
    // The sizes follow the layout: 9 + 7 = 16 bytes for ranking, then 8 for the score and 2 for
    // the date make 26.
    const int size = rated ? kRateRecord : kRankRecord;
    return TOV_Write(handle, bytes, size) == size;
}

bool ReadTicker(int handle, ScratchTicker& r, bool rated) {
    char bytes[kRateRecord];
    const int size = rated ? kRateRecord : kRankRecord;
    // A short read counts as the end and leaves the caller's record as it was.
    if (TOV_Read(handle, bytes, size) != size) return false;
    r = ScratchTicker{};
    CopyText(r.ticker, GetField(bytes, 9));
    CopyText(r.userCode, GetField(bytes + 9, 7));
    if (rated) {
        r.score = LoadF64(bytes + 16);
        r.earliest = LoadI16(bytes + 24);
    }
    return true;
}

bool WritePair(int handle, double first, double second) {
    char bytes[16];
    StoreF64(bytes, first);
    StoreF64(bytes + 8, second);
    return TOV_Write(handle, bytes, sizeof bytes) == sizeof bytes;
}

bool ReadPair(int handle, double& first, double& second) {
    char bytes[16];
    if (TOV_Read(handle, bytes, sizeof bytes) != sizeof bytes) return false;
    first = LoadF64(bytes);
    second = LoadF64(bytes + 8);
    return true;
}

bool Rewind(int handle) { return TOV_Seek(handle, 0, TOV_SEEK_SET) == 0; }

}  // namespace ll::fund
