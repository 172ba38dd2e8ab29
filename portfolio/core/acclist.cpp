// The account list: its file, its order, the rules for adding an account,
// and the in-place rewrite and lookup of one stored record. Account names
// become file names, so one that cannot stand as a file stem is refused.
#include "portfolio/core/acclist.h"

#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/base/asciicase.h"
#include "platform/base/le.h"
#include "platform/suiteio/files.h"
#include "platform/winmsg/dialoghost.h"
#include "portfolio/core/internal/accountfile.h"
#include "portfolio/core/internal/replacefile.h"
#include "portfolio/core/pftfile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Keeps the accounts in memory in name order and moves them to and from the list file. Load and
// AddAccount both place records through Insert, which is what keeps the order. AddAccount may
// create a portfolio file but does not write the list, so the caller must call Save to keep the
// new entry. RewriteAccountRecord and ReadAccountRecord bypass the memory list and work on the
// file itself.
constexpr const char* kListName = "acclist.acl";
constexpr const char* kCaption = "Tallyhorn";

bool Listed(const std::vector<AcctRecord>& records, std::string_view name) {
    return std::any_of(records.begin(), records.end(),
                       [&](const AcctRecord& r) { return CompareAccountNames(r.Name(), name) == 0; });
}

void RefuseDuplicate() {
    GetDialogHost().messageBeep(MB_ICONHAND);
    GetDialogHost().messageBox(nullptr, "The account name you have entered already exists.", kCaption,
                               MB_OK | MB_ICONSTOP);
}

// The offset of the stored record of exactly that name, read from the
// handle's position on; -1 when there is none.
int32_t FindStored(int handle, std::string_view name, AcctRecord& found) {
    int32_t at = -1;
    ll::EachAccount(handle, [&](const AcctRecord& record, int32_t offset) {
        // Compares bytes exactly, unlike CompareAccountNames, so "abc" does not find "ABC".
        // Returning true asks for the next record, false stops the walk; without a match, found is
        // left untouched.
        if (record.Name() != name) return true;
        found = record;
        at = offset;
        return false;
    });
    return at;
}

}  // namespace

std::string AccountListPath() { return std::string(FirstLocalPath(GetProfitPaths())) + kListName; }

int CompareAccountNames(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned values put bytes from 0x80 up after ASCII, whatever the sign of char. Folding
        // to lower case matters for order too: '_' (0x5F) sorts before 'b' (0x62) but would sort
        // after 'B' (0x42).
        const auto x = static_cast<unsigned char>(ll::AsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(ll::AsciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // With a common beginning the shorter name comes first: "ab" before "abc".
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int AccountList::Load(const char* path, const Upgrade& upgrade) {
    records.clear();
    bool upgraded = false;
    // Runs at most twice: once on the file as found, and once more after the upgrade. A file still
    // old on the second pass ends as kAccountListOld, so a failing upgrade cannot loop.
    for (;;) {
        int version = -1;
        const int handle = ll::OpenAccountList(path, TOV_MODE_READ, &version);
        if (handle >= 1) {
            ll::EachAccount(handle, [&](const AcctRecord& record, int32_t) {
                // Inserting instead of appending puts a file that is out of order right in memory;
                // equal names keep their file order.
                Insert(record);
                return true;
            });
            TOV_Close(handle);
            return kAccountListRead;
        }
        if (version == ll::kNotOpened) return kAccountListMissing;
        if (version < 0x4101 || version > 0x4103) return kAccountListForeign;
        if (!upgrade || upgraded) return kAccountListOld;
        upgraded = true;
        upgrade(version);
    }
}

int AccountList::Save(const char* path) const {
    // The whole image is built before any file is touched. Three records make 2 + 3 * 86 = 260
    // bytes, starting at offsets 2, 88 and 174.
    std::string bytes(2 + records.size() * kAcctRecordSize, '\0');
    auto* out = reinterpret_cast<uint8_t*>(bytes.data());
    ll::StoreU16(out, kAccountListVersion);
    for (size_t i = 0; i < records.size(); ++i) EncodeAcctRecord(records[i], out + 2 + i * kAcctRecordSize);
    return ll::ReplaceFile(path, [&](int handle) {
        return TOV_Write(handle, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    });
}

int AccountList::AddAccount(AcctRecord& record) {
    const std::string path = PortfolioPath(record.Name());
    if (path.empty()) return 0;
    if (Listed(records, record.Name())) {
        RefuseDuplicate();
        return 0;
    }
    QuietErrors quiet;
    if (TOV_Access(path.c_str()) > 0) {
        PortfolioFile file(path.c_str(), TOV_MODE_READ);
        if (file.State() != kPortfolioReadable) return 0;
        // Taking the portfolio's record overwrites the name as well, so the typed one is set aside
        // and put back, all 8 bytes. The caller's record therefore comes back with the stored
        // description, comments and balance.
        char typed[sizeof record.name];
        std::memcpy(typed, record.name, sizeof typed);
        record = file.Account();
        std::memcpy(record.name, typed, sizeof typed);
    } else {
        const int handle = TOV_Open(path.c_str(), TOV_MODE_CREATE);
        if (handle < 1) return 0;
        TOV_Close(handle);
    }
    Insert(record);
    return 1;
}

int AccountList::Insert(const AcctRecord& record) {
    // upper_bound finds the place behind equal names: adding "ab" to "AB", "cd" gives index 1. The
    // list must already be in this order for the search to work.
    const auto at = std::upper_bound(
        records.begin(), records.end(), record,
        [](const AcctRecord& a, const AcctRecord& b) { return CompareAccountNames(a.Name(), b.Name()) < 0; });
    return static_cast<int>(records.insert(at, record) - records.begin());
}

void AccountList::RemoveAt(int index) {
    if (index >= 0 && index < static_cast<int>(records.size())) records.erase(records.begin() + index);
}

int RewriteAccountRecord(const AcctRecord& record) {
    int version;
    const int handle = ll::OpenAccountList(AccountListPath().c_str(), TOV_MODE_READWRITE, &version);
    if (handle < 1) return 0;
    AcctRecord stored;
    const int32_t at = FindStored(handle, record.Name(), stored);
    uint8_t bytes[kAcctRecordSize];
    EncodeAcctRecord(record, bytes);
    // The search leaves the file position past the match, so the write goes to the record's own
    // offset. The name is the search key, so a renamed record is not found under its old name.
    const int written = at >= 0 && TOV_WriteAt(handle, at, bytes, sizeof bytes) == kAcctRecordSize;
    TOV_Close(handle);
    return written;
}

int ReadAccountRecord(std::string_view name, AcctRecord& record) {
    int version;
    const int handle = ll::OpenAccountList(AccountListPath().c_str(), TOV_MODE_READ, &version);
    if (handle < 1) return 0;
    const int found = FindStored(handle, name, record) >= 0;
    TOV_Close(handle);
    return found;
}
