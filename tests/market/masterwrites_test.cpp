// The master-list write session: the records of tickers closed in a session
// are in the master table as each ticker closes, and a table put in the
// master's place meanwhile gets the records that follow.
#include "market/masterwrites.h"

#include "platform/base/fixedtext.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class MasterWrites : public lltest::SuiteHomeTest {
protected:
    MasterWrites() {
        db.Equity({"eq/"}).Groups("grp/").Profits("prf/").Markets("mkt/").Master();
        for (const char* symbol : {"AAA", "BBB", "CCC"})
            db.Bars(symbol, ctStock, db.Day(0, 2), {lltest::Flat(10), lltest::Flat(11)});
    }

    static void SetCode(const char* symbol, const char* code) {
        lltest::TickerPtr t(GetTicker(symbol, TICKER_READWRITE, ctUndefined));
        ASSERT_TRUE(t && !t->isBad()) << symbol;
        t->SetUserCode(code);
    }

    // The user code of the symbol as another reader of the table finds it.
    std::string StoredCode(const char* symbol, const char* table = "master") {
        MasterList list(1, table, db.EquityPath().c_str());
        SymDesc record{};
        ll::CopyText(record.ticker, symbol);
        return list.status == 0 && list.FindTicker(&record) ? record.urc : "(none)";
    }

    lltest::TestDb db{home()};
};

TEST_F(MasterWrites, EachTickerClosedInASessionIsInTheTableAtOnce) {
    MasterWriteSession session;
    for (const char* symbol : {"AAA", "BBB", "CCC"}) {
        SCOPED_TRACE(symbol);
        SetCode(symbol, "NEW");
        EXPECT_EQ(StoredCode(symbol), "NEW");
    }
}

// A table renamed into the master's place (as a restore would, without the
// file services) is the one the next record goes to, not the old file.
TEST_F(MasterWrites, ATablePutInTheMastersPlaceGetsTheRecordsThatFollow) {
    MasterWriteSession session;
    SetCode("AAA", "OLD");
    const std::string dir = db.EquityPath();
    {
        MasterList fresh(4, "fresh", dir.c_str());
        ASSERT_EQ(fresh.status, 0);
        MasterList master(1, "master", dir.c_str());
        const int index = master.OpenIndex("ticker");
        for (int at = master.DbFirst(index); at; at = master.DbNext(index)) {
            SymDesc record{};
            master.GetRawBuffer(reinterpret_cast<char*>(&record), sizeof record);
            fresh.AddTicker(&record);
        }
    }
    for (const char* extension : {".adf", ".ndx"})
        std::filesystem::rename(dir + "fresh" + extension, dir + "master" + extension);
    SetCode("BBB", "NEW");
    EXPECT_EQ(StoredCode("BBB"), "NEW");
    EXPECT_EQ(StoredCode("AAA"), "OLD");
}

}  // namespace
