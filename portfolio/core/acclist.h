// The account list "acclist.acl" of the first profit directory: the version
// word 0x4104 (bytes 04 41), then one 86-byte AcctRecord per account, in
// name order, to the end of the file. Names sort with ASCII letters taken
// as lower case ("a_x" before "ab"); a duplicate is a name equal in that
// sense, while a record is looked up in the file by its exact name.
#pragma once

#include "portfolio/core/acctrecord.h"
#include "portfolio/core/coreapi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint16_t kAccountListVersion = 0x4104;

// What AccountList::Load found.
enum AccountListState : int {
    kAccountListMissing = 0,  // the file cannot be opened
    kAccountListRead = 1,
    kAccountListOld = 2,      // 0x4101 to 0x4103, still old after any upgrade
    kAccountListForeign = 3,  // empty, or another version word
};

// "acclist.acl" of the first profit directory.
SULVIK32CORE_API std::string AccountListPath();

// <0, 0 or >0 as a sorts before, with or after b.
SULVIK32CORE_API int CompareAccountNames(std::string_view a, std::string_view b);

// The list's records in memory, in name order.
class SULVIK32CORE_API AccountList {
public:
    // Converts an older list in place (the converters do): given its version word.
    using Upgrade = std::function<void(int version)>;

    // Reads the file's records; an older list is handed to the upgrade, once,
    // and read again. Every state but kAccountListRead leaves the list empty.
    int Load(const char* path, const Upgrade& upgrade = nullptr);
    // Writes the version word and the records through a scratch file
    // installed over the file: 1, or 0 with the file unchanged (also when it
    // is missing or read-only).
    int Save(const char* path) const;
    // Adds a typed account: a new name gets an empty portfolio file, a name
    // whose ".pft" exists unlisted takes that file's record under the typed
    // name. A listed name (in any case) is refused with a message; so is
    // nothing for a name that cannot stand as a file stem, an existing file
    // that is not a portfolio, or one that cannot be made. 1 when added.
    int AddAccount(AcctRecord& record);
    // Puts the record at its place in name order (after equal names): its index.
    int Insert(const AcctRecord& record);
    void RemoveAt(int index);

    std::vector<AcctRecord> records;
};

// Overwrites, in the file, the record whose name is exactly the record's:
// 1 when its 86 bytes were written, else 0 (also for a missing file, an
// older version or a name not there).
SULVIK32CORE_API int RewriteAccountRecord(const AcctRecord& record);

// The stored record of exactly that name: 1 when found.
SULVIK32CORE_API int ReadAccountRecord(std::string_view name, AcctRecord& record);
