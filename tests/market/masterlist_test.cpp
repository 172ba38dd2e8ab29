// The master list on real table files: records come back byte for byte, the
// created table has the suite's field and index definitions, a read-only or
// missing table refuses, and two processes writing at once lose nothing.
#include "market/masterlist.h"

#include "platform/suiteio/files.h"
#include "tests/support/testdb.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

// A record with every text at its full width and each number distinct, so a
// field cut, shifted or swapped shows in the bytes.
SymDesc FullRecord(const char* symbol) {
    SymDesc r;
    // Clears the bytes after each text as well as any padding, because the tests compare records
    // as raw memory.
    std::memset(&r, 0, sizeof r);
    std::snprintf(r.ticker, sizeof r.ticker, "%s", symbol);
    std::memset(r.cusip, 'C', 8);
    std::memset(r.description, 'D', 35);
    std::memcpy(r.market, "NY", 2);
    std::memset(r.path, 'p', 78);
    // The path comes to 79 characters, 78 letters and a slash; a cut at the end would lose the
    // slash.
    r.path[78] = '/';
    std::memset(r.urc, 'U', 6);
    r.classType = 6;
    r.active = 1;
    r.options = 1;
    r.netdrive = 0;
    // The smallest 16-bit value, and -2 below, show whether dates keep their sign on the way
    // through the table.
    r.FirstDate = -32768;
    r.LastData = 0x1234;
    r.LastInterdayDate = -2;
    return r;
}

// The whole struct as a string, with what lies behind the end of each text, so two records match
// only if no byte differs.
std::string Bytes(const SymDesc& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

class MasterListTest : public lltest::SuiteHomeTest {
protected:
    // The directory is made but no master table, so each test decides itself when the table comes
    // into being.
    MasterListTest() { db.Equity({"equity/"}); }

    lltest::TestDb db{home()};
};
;

TEST_F(MasterListTest, RecordsRoundTripWholeThroughAddFindUpdateDelete) {
    // Mode 4 creates the table if there is none; the tests below use 1 for reading and 2 for
    // writing to an existing one.
    MasterList list(4, "master", db.EquityPath().c_str());
    ASSERT_EQ(list.status, 0);

    SymDesc ibm = FullRecord("IBMCORPX");
    ASSERT_TRUE(list.AddTicker(&ibm));
    // Added second but sorted first, so a lookup has to go by symbol and not by the order of
    // entry.
    SymDesc other = FullRecord("AAA");
    ASSERT_TRUE(list.AddTicker(&other));

    SymDesc found{};
    // Only the symbol is set; everything else in the comparison has to come from the table.
    std::strcpy(found.ticker, "IBMCORPX");
    ASSERT_TRUE(list.FindTicker(&found));
    EXPECT_EQ(Bytes(found), Bytes(ibm));

    // Adding a listed symbol succeeds without touching the stored record.
    SymDesc changed = ibm;
    changed.LastData = 77;
    EXPECT_TRUE(list.AddTicker(&changed));
    ASSERT_TRUE(list.FindTicker(&found));
    EXPECT_EQ(Bytes(found), Bytes(ibm));

    ASSERT_TRUE(list.UpdateTicker(&changed));
    ASSERT_TRUE(list.FindTicker(&found));
    EXPECT_EQ(Bytes(found), Bytes(changed));

    ASSERT_TRUE(list.DelTicker(&changed));
    // A failed lookup must leave the caller's record as it was. It starts out full, so that a
    // cleared or overwritten field would show.
    SymDesc untouched = FullRecord("IBMCORPX");
    EXPECT_FALSE(list.FindTicker(&untouched));
    EXPECT_EQ(Bytes(untouched), Bytes(FullRecord("IBMCORPX")));
    EXPECT_FALSE(list.DelTicker(&changed));
    EXPECT_FALSE(list.UpdateTicker(&changed));

    // The delete must not have touched the neighbour.
    SymDesc aaa{};
    std::strcpy(aaa.ticker, "AAA");
    ASSERT_TRUE(list.FindTicker(&aaa));
    EXPECT_EQ(Bytes(aaa), Bytes(other));
}

TEST_F(MasterListTest, CreatingDefinesTheFieldsAndTheTickerIndex) {
    {
        // Closed at the end of the block, so the checks below see what is on disk and not what
        // this object holds.
        MasterList created(4, "master", db.EquityPath().c_str());
        ASSERT_EQ(created.status, 0);
    }
    EXPECT_GT(TOV_Access((db.EquityPath() + "master.adf").c_str()), 0);
    EXPECT_GT(TOV_Access((db.EquityPath() + "master.ndx").c_str()), 0);

    MasterList list(1, "master", db.EquityPath().c_str());
    ASSERT_EQ(list.status, 0);
    const char* names[] = {"ticker",    "cusip",    "description",     "market",  "path",
                           "urc",       "class",    "active",          "options", "netdrive",
                           "FirstDate", "LastData", "LastInterdayDate"};
    // The position counts, not just the name: the index definition below refers to the ticker by
    // its number, 0.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(list.GetFieldNumber(names[i]), i) << names[i];
    EXPECT_EQ(list.GetFieldNumber("nosuch"), -1);

    NDXINFO index{};
    ASSERT_TRUE(list.GetIndexInfo("ticker", &index));
    EXPECT_EQ(index.type, 1);
    EXPECT_EQ(index.fields[0], 0);
    // One field only: 0xFF stands where the number of a second one would be.
    EXPECT_EQ(index.fields[1], 0xFF);
}

TEST_F(MasterListTest, ReadOnlyAndMissingTablesRefuse) {
    {
        // Opening for reading must fail without creating the table, as the check after the block
        // confirms.
        MasterList missing(1, "master", db.EquityPath().c_str());
        EXPECT_NE(missing.status, 0);
    }
    EXPECT_LT(TOV_Access((db.EquityPath() + "master.adf").c_str()), 0);

    SymDesc ibm = FullRecord("IBM");
    {
        MasterList created(4, "master", db.EquityPath().c_str());
        ASSERT_TRUE(created.AddTicker(&ibm));
    }
    MasterList list;  // the first equity directory, read-only
    ASSERT_EQ(list.status, 0);
    SymDesc found{};
    std::strcpy(found.ticker, "IBM");
    EXPECT_TRUE(list.FindTicker(&found));
    SymDesc other = FullRecord("MSFT");
    EXPECT_FALSE(list.AddTicker(&other));
    // IBM is listed, so this update and the delete below fail because of the mode and not for want
    // of a record.
    EXPECT_FALSE(list.UpdateTicker(&ibm));
    EXPECT_FALSE(list.DelTicker(&ibm));
    EXPECT_TRUE(list.FindTicker(&found));
}

// Each process updates its own ticker and adds symbols of its own, many
// times over, while the other does the same.
TEST_F(MasterListTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kRounds = 150;
    {
        MasterList created(4, "master", db.EquityPath().c_str());
        SymDesc a = FullRecord("PROCA"), b = FullRecord("PROCB");
        ASSERT_TRUE(created.AddTicker(&a));
        ASSERT_TRUE(created.AddTicker(&b));
    }
    // The pipe is a starting gate: nothing is ever written to it, and its end of file is the
    // signal.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        children[p] = fork();
        ASSERT_GE(children[p], 0);
        if (children[p] == 0) {
            char byte;
            // A child must close its own copy of the write end, or its read would never see the
            // end of file. The first child also waits until the second has closed the copy it
            // inherited.
            close(go[1]);
            // End of file returns 0; anything else means the gate failed, and exit code 3 keeps
            // that apart from failed writes.
            if (read(go[0], &byte, 1) != 0) _exit(3);
            const char* mine = p == 0 ? "PROCA" : "PROCB";
            int failures = 0;
            for (int i = 1; i <= kRounds; ++i) {
                // The table is opened anew in each round, so opening and closing take part in the
                // contest as well as the writes.
                MasterList list(2, "master", db.EquityPath().c_str());
                SymDesc r = FullRecord(mine);
                r.LastData = static_cast<int16_t>(i);
                // A table that didn't open counts as a failure, and the update is then not tried.
                failures += list.status != 0 || !list.UpdateTicker(&r);
                char added[9];
                // The first letter keeps the two sets apart: A0001 to A0150 from one process,
                // B0001 to B0150 from the other.
                std::snprintf(added, sizeof added, "%c%04d", p == 0 ? 'A' : 'B', i);
                SymDesc n = FullRecord(added);
                failures += !list.AddTicker(&n);
            }
            // Leaves without running destructors or exit handlers, so the child doesn't tear down
            // the fixture that the parent still uses.
            _exit(failures ? 1 : 0);
        }
    }
    close(go[0]);
    close(go[1]);  // both start now
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    MasterList list(1, "master", db.EquityPath().c_str());
    // The two starting records and 150 from each process: 302. A lost insert would lower the
    // count, a doubled one raise it.
    EXPECT_EQ(list.GetNumRecords(), 2 + 2 * kRounds);
    for (const char* symbol : {"PROCA", "PROCB"}) {
        SymDesc r{};
        std::strcpy(r.ticker, symbol);
        ASSERT_TRUE(list.FindTicker(&r));
        // Each process wrote its round number into its own record, so the last round's 150 must
        // have survived the other's writes.
        EXPECT_EQ(r.LastData, kRounds);
    }
    for (int i = 1; i <= kRounds; ++i)
        for (char p : {'A', 'B'}) {
            SymDesc r{};
            std::snprintf(r.ticker, sizeof r.ticker, "%c%04d", p, i);
            EXPECT_TRUE(list.FindTicker(&r)) << r.ticker;
        }
}

}  // namespace
