// CCustIndFile: the definitions of ".\rwkind.def" in the suite home. A
// definition whose rule file cannot be opened is left out (and dropped when
// the file is written back); a missing file is an empty, good one.
#include "indicators/custind.h"

#include "indicators/internal/custrecord.h"
#include "indicators/internal/libfiles.h"
#include "indicators/library.h"
#include "market/quieterrors.h"
#include "platform/base/le.h"
#include "platform/suiteio/files.h"

#include <sys/stat.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int32_t kVersion = 2;

// The low 32 bits go first, so 0x0000000100000002 becomes {2, 1}; TimeOf in the custom list joins
// the halves in the same order.
FILETIME ToFileTime(uint64_t time) { return {static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32)}; }

}  // namespace

CCustIndFile::CCustIndFile(int fileMode) : fileTime{0, 0}, mode(fileMode), bad(0), count(0), nextId(kFirstCustomId) {
    // The cursor is set here and not in the initialiser list because descriptions is declared
    // after it and is not yet constructed there. Standing at the end, it makes GetNextIndDesc
    // return null until GetFirstIndDesc is called.
    cursor = descriptions.end();
    const std::string path = ll::LibraryFilePath(ll::kCustIndFileName);
    struct stat st;
    if (!ll::StatLibraryFile(path, st)) return;
    std::vector<uint8_t> bytes;
    if (!S_ISREG(st.st_mode) || !ll::ReadLibraryFile(path, bytes)) {
        // Besides answering IsBad, this keeps the destructor from writing, so a file that could
        // not be read is not replaced by an empty one.
        bad = 1;
        return;
    }
    fileTime = ToFileTime(ll::LastWriteTime(st));
    if (mode == -1 || bytes.size() < 4) return;
    // Only version 1 selects the short record; any other number is read as 428-byte records.
    const int size = ll::LoadI32(bytes.data()) == 1 ? kCustIndRecordV1 : kCustIndRecord;
    // A cut-off record at the end is ignored: with 960 bytes of version 2, records start at 4 and
    // 432, and the one at 860 would need 1288 bytes.
    for (size_t at = 4; at + size <= bytes.size(); at += size) {
        CustIndDesc desc{};
        ll::DecodeCustIndDesc(bytes.data() + at, size, desc);
        const std::string rule = ll::LibraryFilePath(desc.ruleFile);
        QuietErrors quiet;
        const int handle = desc.ruleFile[0] ? TOV_Open(rule.c_str(), TOV_MODE_READ) : -1;
        if (handle < 1) continue;
        TOV_Close(handle);
        // The time stored in the record is replaced by the file's present one, which
        // CustomIndicator::Reset later compares against.
        desc.ruleFileTime = ToFileTime(ll::LastWriteTime(rule.c_str()));
        if (!AddIndDesc(&desc)) break;
    }
}

CCustIndFile::~CCustIndFile() {
    if (mode == 2 && !bad) Write();
}

bool CCustIndFile::Write() const {
    std::vector<uint8_t> bytes(4 + descriptions.size() * kCustIndRecord);
    ll::StoreI32(bytes.data(), kVersion);
    uint8_t* at = bytes.data() + 4;
    for (const CustIndDesc& desc : descriptions) {
        ll::EncodeCustIndDesc(desc, at);
        at += kCustIndRecord;
    }
    return ll::InstallLibraryFile(ll::LibraryFilePath(ll::kCustIndFileName), bytes) > 0;
}

CustIndDesc* CCustIndFile::GetFirstIndDesc() {
    cursor = descriptions.begin();
    return cursor == descriptions.end() ? nullptr : &*cursor;
}

CustIndDesc* CCustIndFile::GetNextIndDesc() {
    // The end test comes before the increment, since a list iterator may not be advanced past its
    // end.
    if (cursor == descriptions.end() || ++cursor == descriptions.end()) return nullptr;
    return &*cursor;
}

CustIndDesc* CCustIndFile::FindIndDesc(const char* name) {
    for (CustIndDesc& desc : descriptions)
        if (name && std::strcmp(desc.name, name) == 0) return &desc;
    return nullptr;
}

int CCustIndFile::DelIndDesc(const char* name) {
    for (auto it = descriptions.begin(); it != descriptions.end(); ++it) {
        if (!name || std::strcmp(it->name, name) != 0) continue;
        // Erasing invalidates only the iterator of the erased node. Deleting the definition just
        // returned therefore ends the walk: the next GetNextIndDesc gives null.
        if (cursor == it) cursor = descriptions.end();
        descriptions.erase(it);
        --count;
        return 1;
    }
    return 0;
}

int CCustIndFile::AddIndDesc(const CustIndDesc* desc) {
    if (!desc) return 0;
    try {
        descriptions.push_back(*desc);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // The caller's id is overwritten. Numbers are not reused after a deletion: with 8192 and 8193
    // given and 8193 deleted, the next is 8194.
    descriptions.back().id = nextId++;
    ++count;
    return 1;
}
