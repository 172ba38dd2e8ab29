// Portfolio files (".pft"): the magic 0x5005 (bytes 05 50), the account's
// 86-byte AcctRecord, then 634-byte Transaction records to the end of the
// file, without count or trailer. Reading: the header, then the records one
// by one; a trailing fragment shorter than a record is no record.
#pragma once

#include "portfolio/core/acctrecord.h"
#include "portfolio/core/coreapi.h"
#include "portfolio/core/transaction.h"

#include <cstdint>
#include <memory>
#include <string>

inline constexpr uint16_t kPortfolioMagic = 0x5005;
inline constexpr int kPortfolioHeaderSize = 2 + kAcctRecordSize;

// What a portfolio file holds, by its header.
enum PortfolioState : int {
    kPortfolioMissing = 0,     // it cannot be opened
    kPortfolioEmpty = 1,       // no bytes: an account without transactions
    kPortfolioUnreadable = 2,  // another magic (the older ones too) or a short header
    kPortfolioReadable = 3,    // the header of this format; records may follow
};

// "%s%s.pft" of the first profit directory and the account; empty for a
// name that cannot stand as a file stem.
SULVIK32CORE_API std::string PortfolioPath(std::string_view account);

// Reads the header from the start of an open file, leaving the position at
// the first record. The account record is filled only for a readable file.
SULVIK32CORE_API int ReadPortfolioHeader(int handle, AcctRecord& account);

namespace ll {
class RecordReader;
}

// An open portfolio file, read from its header on; closed with the object.
// The open is quiet: a missing file is an answer, not an error.
class SULVIK32CORE_API PortfolioFile {
public:
    // mode TOV_MODE_READ, or TOV_MODE_READWRITE to write records back.
    PortfolioFile(const char* path, int mode);
    ~PortfolioFile();
    PortfolioFile(const PortfolioFile&) = delete;
    PortfolioFile& operator=(const PortfolioFile&) = delete;

    int State() const { return state_; }
    const AcctRecord& Account() const { return account_; }
    int Handle() const { return handle_; }
    // The next whole record: 1, or 0 at the end and after a read error.
    int Next(Transaction& record);
    // 1 when a read error ended the records.
    int Failed() const;
    // The file offset of the record Next gave last.
    int32_t Offset() const;

private:
    int handle_ = -1;
    int state_ = kPortfolioMissing;
    AcctRecord account_{};
    std::unique_ptr<ll::RecordReader> records_;
};
