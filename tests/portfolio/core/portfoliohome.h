// Test support for the portfolio core: a test database (equity, group and
// profit folders, a master list, a fixed clock) with
// stocks made from their closes, and portfolios and books made by code.
#pragma once

#include "portfolio/core/bookfile.h"
#include "portfolio/core/transbook.h"
#include "tests/support/testdb.h"

#include <string>
#include <vector>

namespace lltest {

class PortfolioHome : public SuiteHomeTest {
protected:
    PortfolioHome() { db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Master(); }

    TestDb db{home()};
    // A stock with one close a business day from `first` on (0: no data),
    // complete up to its last day (its interday date).
    void MakeCloses(const char* symbol, short first, const std::vector<float>& closes) {
        db.Closes(symbol, first, closes);
        TickerPtr t(GetTicker(symbol, TICKER_READWRITE, ctUndefined));
        ASSERT_TRUE(t) << symbol;
        t->SetInterdayDate(t->GetLastData());
    }

    std::string PortfolioFilePath(const char* account) const { return homeFile("prf/") + account + ".pft"; }

    // Saves the book as a portfolio file there (an empty file is made first:
    // the writer rewrites existing files only).
    void SaveBook(const std::string& path, const TransBook& book, AcctRecord account = {}) {
        writeFile(path, "");
        ASSERT_EQ(WritePortfolio(path.c_str(), account, book), 1) << path;
    }
};

// The record's stored bytes.
inline std::string RecordBytes(const Transaction& t) {
    std::string bytes(kTransactionSize, '\0');
    EncodeTransaction(t, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

// A cash movement of that kind and amount on a day.
inline Transaction Cash(char cashKind, float amount, short day) {
    Transaction t{};
    t.status = '$';
    t.kind = t.classLetter = ' ';
    t.stopKind = cashKind;
    t.openPrice = amount;
    t.openDate = t.lastDate = day;
    return t;
}

}  // namespace lltest
