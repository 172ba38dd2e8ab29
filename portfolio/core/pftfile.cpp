// Opening portfolio files and checking their header. Only the magic of this
// format with a whole account record after it is readable; the older magics
// are for the converters, and anything else is not a portfolio.
#include "portfolio/core/pftfile.h"

#include "market/names.h"
#include "market/paths.h"
#include "market/quieterrors.h"
#include "platform/base/le.h"
#include "platform/suiteio/files.h"
#include "portfolio/core/internal/recordreader.h"

std::string PortfolioPath(std::string_view account) {
    const std::string name(account);
    if (!IsSafeFileStem(name.c_str())) return {};
    return FirstLocalPath(GetProfitPaths()) + name + ".pft";
}

int ReadPortfolioHeader(int handle, AcctRecord& account) {
    uint8_t header[kPortfolioHeaderSize];
    if (TOV_Seek(handle, 0, TOV_SEEK_SET) != 0) return kPortfolioUnreadable;
    const int n = TOV_Read(handle, header, sizeof header);
    if (n == 0) return kPortfolioEmpty;
    if (n != kPortfolioHeaderSize || ll::LoadU16(header) != kPortfolioMagic) return kPortfolioUnreadable;
    DecodeAcctRecord(header + 2, account);
    return kPortfolioReadable;
}

PortfolioFile::PortfolioFile(const char* path, int mode) {
    QuietErrors quiet;
    if (!path || !*path || (handle_ = TOV_Open(path, mode)) < 1) {
        handle_ = -1;
        return;
    }
    state_ = ReadPortfolioHeader(handle_, account_);
    if (state_ == kPortfolioReadable) records_ = std::make_unique<ll::RecordReader>(handle_);
}

PortfolioFile::~PortfolioFile() {
    if (handle_ >= 1) TOV_Close(handle_);
}

int PortfolioFile::Next(Transaction& record) { return records_ ? records_->Next(record) : 0; }

int PortfolioFile::Failed() const { return records_ && records_->failed(); }

int32_t PortfolioFile::Offset() const { return records_ ? records_->offset() : -1; }
