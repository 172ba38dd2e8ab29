// Reading the account list file a few hundred records at a time.
#include "portfolio/core/internal/accountfile.h"

#include "market/quieterrors.h"
#include "platform/base/le.h"
#include "platform/suiteio/files.h"
#include "portfolio/core/acclist.h"

#include <cstring>

namespace ll {

// Opens the account list, checks its version word and walks its records in blocks. On success the
// caller owns a handle placed just past that word, where EachAccount starts; on failure the handle
// is closed and version tells why.
int OpenAccountList(const char* path, int mode, int* version) {
    *version = kNotOpened;
    QuietErrors quiet;
    const int handle = TOV_Open(path, mode);
    if (handle < 1) return -1;
    *version = kNoVersionWord;
    uint8_t word[2];
    if (TOV_Read(handle, word, sizeof word) == sizeof word) *version = LoadU16(word);
    if (*version == kAccountListVersion) return handle;
    TOV_Close(handle);
    return -1;
}

void EachAccount(int handle, const std::function<bool(const AcctRecord&, int32_t offset)>& each) {
    constexpr int kRun = 256;
    uint8_t run[kRun * kAcctRecordSize];
    int32_t offset = TOV_Seek(handle, 0, TOV_SEEK_CUR);
    int held = 0;
    for (;;) {
        const int n = TOV_Read(handle, run + held, static_cast<int>(sizeof run) - held);
        if (n > 0) held += n;
        int used = 0;
        // Example: 200 bytes held give two records (172 bytes), and the other 28 move to the front
        // for the next read. A tail shorter than 86 bytes at the end of the file is never
        // delivered.
        for (; held - used >= kAcctRecordSize; used += kAcctRecordSize, offset += kAcctRecordSize) {
            AcctRecord record;
            DecodeAcctRecord(run + used, record);
            if (!each(record, offset)) return;
        }
        if (n <= 0) return;
        std::memmove(run, run + used, held - used);
        held -= used;
    }
}

}  // namespace ll
