// Scratch files of temporary tickers when their process is killed: the copy
// being edited leaves nothing, and the new file a save was installing is
// swept by the next save in that directory.
#include "market/tempticker.h"
#include "market/ticker.h"

#include "tests/market/fileimage.h"
#include "tests/support/killpoint/killpoint.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr short kFirst = 11481;  // Tuesday 2 January 2024

class TickerScratch : public lltest::SuiteHomeTest {
protected:
    lltest::TestDb db{home()};

    TickerScratch() {
        db.Equity({"eq1/", "eq2/"}).Groups("grp/").Profits("prf/").Markets("mkt/").Master();
        const char* old = std::getenv("TMPDIR");
        if (old) oldTmp_ = old;
        tmp_ = homeFile("tmp/");
        mkdir(tmp_.c_str(), 0755);
        setenv("TMPDIR", tmp_.c_str(), 1);
        std::unique_ptr<Ticker> t(GetTicker("ABC", TICKER_CREATE, ctStock));
        EXPECT_TRUE(t);
        t->SetFirstData(kFirst);
        t->GetPriceArray()[kFirst].close = 10;
        t->SetLastData(kFirst);
    }
    ~TickerScratch() override {
        if (oldTmp_.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTmp_.c_str(), 1);
    }
    static std::set<std::string> Names(const std::string& dir) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.insert(entry.path().filename().string());
        return names;
    }
    static void SaveACopy() {
        TempTicker copy("ABC", 0);
        copy.SetDescription("Saved");
        copy.Save();
    }

    std::string tmp_, oldTmp_;
};

TEST_F(TickerScratch, AKilledProcessLeavesNoScratchFileForLong) {
    const std::set<std::string> data = Names(db.Path("eq1/"));
    constexpr int kNever = 1000;  // a kill point past the work's last rename: it runs to its end
    // Killed while a copy is being edited.
    const lltest::KillRun editing = lltest::RunKilledAt(lltest::KillCall::Rename, kNever, [] {
        TempTicker copy("ABC", 0);
        copy.GetPriceArray()[kFirst].close = 11;
        raise(SIGKILL);
    });
    EXPECT_TRUE(editing.killed);
    EXPECT_TRUE(Names(tmp_).empty());

    // Killed just before the new file took the old one's place; the next
    // save in another process sweeps what it left.
    ASSERT_TRUE(lltest::RunKilledAt(lltest::KillCall::Rename, 1, SaveACopy).killed);
    EXPECT_EQ(Names(db.Path("eq1/")).size(), data.size() + 1);
    EXPECT_EQ(lltest::RunKilledAt(lltest::KillCall::Rename, kNever, SaveACopy).exitStatus, 0);
    EXPECT_EQ(Names(db.Path("eq1/")), data);
    std::unique_ptr<Ticker> saved(GetTicker("ABC", TICKER_READ, ctUndefined));
    ASSERT_TRUE(saved);
    EXPECT_STREQ(saved->GetDescription(), "Saved");
}

}  // namespace
