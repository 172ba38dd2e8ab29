// Loading and saving a book. Records are read and written a run at a time;
// the journal rows made on loading are never written.
#include "portfolio/core/bookfile.h"

#include "market/quieterrors.h"
#include "platform/base/le.h"
#include "platform/suiteio/files.h"
#include "portfolio/core/internal/recordreader.h"
#include "portfolio/core/internal/replacefile.h"
#include "portfolio/core/pftfile.h"

#include <memory>

namespace {

constexpr int kWriteRun = 64;  // records per write

}  // namespace

int TransBook::Load(int handle, short date, int locked, int first, int days) {
    // Room for every record of the file and a journal row each, taken but not
    // yet touched, so the block is not moved while it fills.
    const int32_t at = TOV_Seek(handle, 0, TOV_SEEK_CUR), end = TOV_Seek(handle, 0, TOV_SEEK_END);
    if (at < 0 || TOV_Seek(handle, at, TOV_SEEK_SET) != at)
        partial_ = true;
    else
        rows.Reserve(rows.count + 2 * ((end - at) / kTransactionSize));
    ll::RecordReader reader(handle);
    Transaction record;
    int changed = 0;
    const size_t closedBefore = closedIndex.size();
    while (!partial_ && reader.Next(record)) {
        changed |= record.Update(locked, first, days, date, 0);
        partial_ = !Add(record);
    }
    partial_ = partial_ || reader.failed();
    // The journal rows follow all the records, where the sort by number puts
    // them, so that a file already in order is not moved about.
    for (size_t k = closedBefore; k < closedIndex.size() && !partial_; ++k) {
        Transaction journal = rows.items[closedIndex[k]];
        partial_ = !AddJournal(journal);
    }
    SortByNumber();
    ComputeTotals();
    return changed;
}

int TransBook::Save(int handle) const {
    if (partial_) return 0;
    const auto run = std::make_unique<uint8_t[]>(kWriteRun * kTransactionSize);
    int held = 0;
    auto flush = [&] {
        const int bytes = held * kTransactionSize;
        held = 0;
        return TOV_Write(handle, run.get(), bytes) == bytes;
    };
    for (int i = 0; i < rows.count; ++i) {
        Transaction record = rows.items[i];
        if (record.status == 'J') continue;
        if (record.kind == 'K') record.kind = 'D';
        EncodeTransaction(record, run.get() + held * kTransactionSize);
        if (++held == kWriteRun && !flush()) return 0;
    }
    return held == 0 || flush() ? 1 : 0;
}

int ReadPortfolio(const char* path, AcctRecord& account, TransBook& book, short date, int locked, int first, int days,
                  int* changed) {
    book.Clear();
    if (changed) *changed = 0;
    int handle;
    {
        QuietErrors quiet;
        handle = path ? TOV_Open(path, TOV_MODE_READ) : -1;
    }
    if (handle < 1) return kPortfolioMissing;
    const int state = ReadPortfolioHeader(handle, account);
    if (state == kPortfolioReadable) {
        const int updated = book.Load(handle, date, locked, first, days);
        if (changed) *changed = updated;
    }
    TOV_Close(handle);
    return state;
}

int WritePortfolio(const char* path, AcctRecord& account, const TransBook& book) {
    if (book.IsPartial()) return 0;
    {
        PortfolioFile old(path, TOV_MODE_READ);
        if (old.State() != kPortfolioEmpty && old.State() != kPortfolioReadable) return 0;
    }
    account.cashBalance = book.cash;
    return ll::ReplaceFile(path, [&](int handle) {
        uint8_t header[kPortfolioHeaderSize];
        ll::StoreU16(header, kPortfolioMagic);
        EncodeAcctRecord(account, header + 2);
        return TOV_Write(handle, header, sizeof header) == kPortfolioHeaderSize && book.Save(handle);
    });
}
