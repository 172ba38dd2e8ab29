// A ticker another process has open for writing: a second writer is refused
// (and a create empties nothing), readers still open it, and a scratch copy
// is not saved over it, so nothing that process writes is lost.
#include "market/tempticker.h"
#include "market/ticker.h"

#include "tests/market/fileimage.h"
#include "tests/platform/suiteio/process.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using lltest::Gate;
using lltest::Process;

constexpr short kFirst = 11481;  // Tuesday 2 January 2024

// Each test starts with ABC holding a single day, written and closed.
class TickerShare : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    TickerShare() {
        db.Equity({"eq1/", "eq2/"}).Groups("grp/").Profits("prf/").Markets("mkt/").Master();
        // The pointer ends with the constructor, which closes the ticker; left open, this process
        // would itself be a writer when the test forks its own.
        std::unique_ptr<Ticker> t(GetTicker("ABC", TICKER_CREATE, ctStock));
        EXPECT_TRUE(t);
        t->SetFirstData(kFirst);
        t->GetPriceArray()[kFirst].close = 10;
        t->GetPriceArray()[kFirst].volume = 100;
        t->SetLastData(kFirst);
    }
    std::string path() const { return db.Path("eq1/") + "ABC.dta"; }
};

// The two gates fix the order: the child opens the file and signals, the parent makes all its
// attempts while the child waits, and only then does the child write and close.
TEST_F(TickerShare, AWriterOfAnotherProcessKeepsOtherWritersOutAndLosesNothing) {
    Gate opened, release;
    Process writer = Process::fork([&] {
        std::unique_ptr<Ticker> t(GetTicker("ABC", TICKER_READWRITE, ctUndefined));
        opened.signal(t ? 'y' : 'n');
        release.wait();
        t->GetPriceArray()[kFirst + 1].close = 11;
        t->GetPriceArray()[kFirst + 1].volume = 110;
        t->SetLastData(kFirst + 1);
        // Returning destroys t, so the close is complete before the parent can see the exit
        // status.
        return 0;
    });
    ASSERT_EQ(opened.wait(), 'y');
    // Taken after the child's open, so whatever opening does to the file is not mistaken for
    // damage by the attempts below.
    const std::string before = lltest::readFile(path());
    EXPECT_EQ(std::unique_ptr<Ticker>(GetTicker("ABC", TICKER_READWRITE, ctUndefined)), nullptr);
    EXPECT_EQ(std::unique_ptr<Ticker>(GetTicker("ABC", TICKER_CREATE, ctStock)), nullptr);
    std::unique_ptr<Ticker> reader(GetTicker("ABC", TICKER_READ, ctUndefined));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetPriceArray()[kFirst].close, 10);
    // Closed first, so that the refused save below can be due only to the child's hold.
    reader.reset();
    {
        TempTicker copy("ABC", 0);
        ASSERT_FALSE(copy.isBad());
        copy.SetDescription("saved over a writer");
        // The copy opens and can be edited as usual; the conflict appears only at Save, which
        // returns 0 where a successful save returns 1.
        EXPECT_EQ(copy.Save(), 0);
    }
    // Comparing inside EXPECT_TRUE keeps the binary contents out of a failure message.
    EXPECT_TRUE(lltest::readFile(path()) == before);

    release.signal();
    // Must come before the reopening, which needs the child's hold to be gone.
    ASSERT_EQ(writer.finish(), 0);
    std::unique_ptr<Ticker> after(GetTicker("ABC", TICKER_READWRITE, ctUndefined));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->GetLastData(), kFirst + 1);
    EXPECT_EQ(after->GetPriceArray()[kFirst + 1].close, 11);
    EXPECT_STRNE(after->GetDescription(), "saved over a writer");
    SymDesc record{};
    std::strcpy(record.ticker, "ABC");
    MasterList list(1, "master", db.Path("eq1/").c_str());
    ASSERT_TRUE(list.FindTicker(&record));
    EXPECT_EQ(record.LastData, kFirst + 1);
}

// Within one process the writers are one program: they share the file.
TEST_F(TickerShare, WritersOfOneProcessShareTheFile) {
    std::unique_ptr<Ticker> first(GetTicker("ABC", TICKER_READWRITE, ctUndefined));
    std::unique_ptr<Ticker> second(GetTicker("ABC", TICKER_READWRITE, ctUndefined));
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

}  // namespace
