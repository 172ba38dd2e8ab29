// Opening files: what a failed open reports, that it creates and changes
// nothing, that every call on such an object fails, and what create does to a
// file that is there.
#include "platform/recfile/dbase.h"
#include "platform/recfile/tbtree.h"
#include "tests/platform/recfile/recfixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <cstring>

#include <filesystem>
#include <map>
#include <string>

using namespace lltest;
namespace fs = std::filesystem;

namespace {

// Works on the raw files of a table, name.adf for the records and name.ndx for the indexes, and on
// single key files, to compare what is on disk with what an open reports.
class RecfileOpen : public lltest::SuiteHomeTest {
protected:
    // Every file of the home with its bytes, to show an open changed nothing.
    std::map<std::string, std::string> snapshot() {
        // Keyed by name with the bytes as value, so comparing two snapshots finds files added,
        // removed or altered.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(home()))
            if (e.is_regular_file()) files[e.path().filename().string()] = lltest::readFile(e.path().string());
        return files;
    }
};

TEST_F(RecfileOpen, FailedOpensReportAndChangeNothing) {
    MakeStockTable(home(), "good");
    // A second sound table, needed for its index half, which is paired with the records of "good"
    // further down.
    MakeStockTable(home(), "other");
    { TBtree list("good.lis", NDX_CREATE, home().c_str()); }
    std::string table = lltest::readFile(homeFile("good.adf"));
    lltest::writeFile(homeFile("garbage.adf"), std::string(4096, 'g'));
    // The index half is a sound one, here and for the cut table, so the fault in each pair lies in
    // the records.
    lltest::writeFile(homeFile("garbage.ndx"), lltest::readFile(homeFile("good.ndx")));
    lltest::writeFile(homeFile("cut.adf"), table.substr(0, table.size() / 2));
    lltest::writeFile(homeFile("cut.ndx"), lltest::readFile(homeFile("good.ndx")));
    lltest::writeFile(homeFile("empty.adf"), "");
    lltest::writeFile(homeFile("empty.ndx"), "");
    // This table gets no .ndx at all. It counts as a missing file, not a bad one, although its
    // records are in order.
    lltest::writeFile(homeFile("halfonly.adf"), table);
    lltest::writeFile(homeFile("mixed.adf"), table);  // paired with another table's index half
    lltest::writeFile(homeFile("mixed.ndx"), lltest::readFile(homeFile("other.ndx")));
    lltest::writeFile(homeFile("plain.lis"), "just text\n");
    // A real key file stands in for the records, so the open has to tell the kinds of file apart
    // and not just whether the file can be read.
    lltest::writeFile(homeFile("keys.adf"), lltest::readFile(homeFile("good.lis")));
    lltest::writeFile(homeFile("keys.ndx"), lltest::readFile(homeFile("good.ndx")));
    // Taken after the last file is laid out and before the first open, so that any difference
    // later comes from the opens.
    const auto before = snapshot();

    // table chooses the class to open with: DBASE for a table, TBtree for a key file.
    struct Case {
        const char* what;
        bool table;
        const char* name;
        int mode;
        int status;
    } cases[] = {
        {"missing table, read", true, "absent", NDX_READ, NDX_ENOFILE},
        {"missing table, read/write", true, "absent", NDX_READWRITE, NDX_ENOFILE},
        {"missing key file", false, "absent.lis", NDX_READ, NDX_ENOFILE},
        {"garbage", true, "garbage", NDX_READWRITE, NDX_EBADFILE},
        {"truncated", true, "cut", NDX_READ, NDX_EBADFILE},
        {"empty", true, "empty", NDX_READWRITE, NDX_EBADFILE},
        {"index half missing", true, "halfonly", NDX_READ, NDX_ENOFILE},
        {"halves of two tables", true, "mixed", NDX_READWRITE, NDX_EBADFILE},
        {"text as a key file", false, "plain.lis", NDX_READWRITE, NDX_EBADFILE},
        {"a table's file as a key file", false, "good.adf", NDX_READ, NDX_EBADFILE},
        {"a key file as a table's records", true, "keys", NDX_READ, NDX_EBADFILE},
        {"no such mode", true, "good", 3, NDX_EARGS},
        {"no name", false, nullptr, NDX_READ, NDX_EARGS},
        {"empty name", false, "", NDX_READ, NDX_EARGS},
    };
    for (const Case& c : cases) {
        // Each object is a temporary that is gone by the end of this statement, so the final
        // snapshot also covers what closing a failed object does to the files.
        int status =
            c.table ? DBASE(c.name, c.mode, home().c_str()).status : TBtree(c.name, c.mode, home().c_str()).status;
        EXPECT_EQ(status, c.status) << c.what;
    }
    // This also shows that a read/write open of an absent table did not create it.
    EXPECT_EQ(snapshot(), before);
}

TEST_F(RecfileOpen, EveryCallOnAFailedObjectFails) {
    DBASE t("absent", NDX_READWRITE, home().c_str());
    ASSERT_NE(t.status, NDX_OK);
    char key[NDX_MAXKEY] = {}, buffer[64] = {};
    NDXINFO info;
    // Calls that return an index, a value or a count fail with -1, since 0 is a valid answer for
    // them; calls that answer yes or no fail with 0.
    EXPECT_EQ(t.MakeKey(1, key, "s", "A"), -1);
    // Even without an open file the key is marked as refused, so a caller that ignores the result
    // does not go on with old bytes.
    EXPECT_EQ(static_cast<unsigned char>(key[0]), 0xFF);
    EXPECT_EQ(t.CreateNdx("x", 1, 10), -1);
    EXPECT_EQ(t.OpenNdx("x"), -1);
    EXPECT_EQ(t.Insert(0, key, 0), -1);
    EXPECT_EQ(t.Delete(0, key, 0), -1);
    EXPECT_EQ(t.Locate(0, key, NDX_PREFIX), -1);
    EXPECT_EQ(t.Next(0), -1);
    EXPECT_EQ(t.Prev(0), -1);
    EXPECT_EQ(t.KeyCheck(0, key), 0);
    EXPECT_EQ(t.CurrentKey(0, key), -1);
    EXPECT_EQ(t.MakeRecord(kStockFields), 0);
    EXPECT_EQ(t.MakeIndex(&kTickerIndex), 0);
    EXPECT_EQ(t.GetIndexInfo("ticker", &info), 0);
    EXPECT_EQ(t.DeleteIndex("ticker"), 0);
    EXPECT_EQ(t.GetFieldNumber("ticker"), -1);
    EXPECT_EQ(t.OpenIndex("ticker"), -1);
    // There is no result to check; the call just has to return on an object that never opened.
    t.CloseIndex(1);
    EXPECT_EQ(t.DbSearch(1, key, NDX_EXACT), 0);
    EXPECT_EQ(t.DbFirst(0), 0);
    EXPECT_EQ(t.DbNext(0), 0);
    EXPECT_EQ(t.DbLocateByRecordNumber(1), 0);
    EXPECT_EQ(t.DbGetRecordNumber(), -1);
    EXPECT_EQ(t.GetNumRecords(), -1);
    EXPECT_EQ(t.GetRawBuffer(buffer, sizeof buffer), 0);
    EXPECT_EQ(t.PutRawBuffer(buffer, sizeof buffer), 0);
    EXPECT_EQ(t.DbAdd(), 0);
    EXPECT_EQ(t.DbUpdate(), 0);
    EXPECT_EQ(t.DbDelete(), 0);
    // The object was opened for writing and asked to create records and indexes, and still no file
    // may appear.
    EXPECT_FALSE(fs::exists(homeFile("absent.adf")));
}

TEST_F(RecfileOpen, CreateStartsAFileAfresh) {
    MakeStockTable(home());
    {
        // The block closes this object before the table is created anew, so the record is on disk
        // and no other object has the file open.
        DBASE t("stock", NDX_READWRITE, home().c_str());
        ASSERT_TRUE(AddStock(t, Stock("OLD", 1, 'A')));
    }
    {
        DBASE t("STOCK", NDX_CREATE, home().c_str());  // finds stock.adf whatever the case
        ASSERT_EQ(t.status, NDX_OK);
        // Create clears more than the records: the index and the field definitions are gone as
        // well, so a table has to be described again before use.
        EXPECT_EQ(t.GetNumRecords(), 0);
        EXPECT_EQ(t.OpenIndex("ticker"), -1);
        EXPECT_EQ(t.GetFieldNumber("ticker"), -1);
    }
    // The existing file is reused under its own name; a second one in the new case would leave two
    // files that the same name could mean.
    EXPECT_FALSE(fs::exists(homeFile("STOCK.adf")));
    DBASE t("stock", NDX_READ, home().c_str());
    // A table without fields or records is still a valid file and opens normally.
    EXPECT_EQ(t.status, NDX_OK);
}

// A table is opened by its name as written when that names its files, and
// otherwise by the files of that name in any case, each half on its own.
TEST_F(RecfileOpen, ATableOpensByItsNameInAnyCase) {
    MakeStockTable(home(), "mixed");
    {
        DBASE t("mixed", NDX_READWRITE, home().c_str());
        ASSERT_TRUE(AddStock(t, Stock("ONE", 1, 'A')));
    }
    for (const char* name : {"MIXED", "Mixed", "mixed"})
        for (int mode : {NDX_READ, NDX_READWRITE}) {
            // The record count shows that the open found the table that was filled and not an
            // empty one.
            DBASE t(name, mode, home().c_str());
            ASSERT_EQ(t.status, NDX_OK) << name << " in mode " << mode;
            EXPECT_EQ(t.GetNumRecords(), 1) << name;
        }
    // From here on the records match the name as written and the index half does not, so an open
    // that chose one spelling for both halves would fail to find one of them.
    fs::rename(homeFile("mixed.ndx"), homeFile("MIXED.ndx"));  // the index half alone in another case
    for (int mode : {NDX_READ, NDX_READWRITE}) {
        DBASE t("mixed", mode, home().c_str());
        ASSERT_EQ(t.status, NDX_OK) << "mode " << mode;
        EXPECT_EQ(t.GetNumRecords(), 1);
    }
    // Opening for writing must use MIXED.ndx as it is and not start a new index file beside it.
    EXPECT_FALSE(fs::exists(homeFile("mixed.ndx")));
}

// Changes a file behind the library's back, as damage or a hostile file would.
void Tamper(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A fatal failure leaves this helper but not the test that called it, which then goes on with
    // the file as it is.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Exactly one row must have changed. An UPDATE that matches no row also returns SQLITE_OK, and
    // the test would then run on an undamaged file.
    EXPECT_EQ(sqlite3_changes(db), 1) << sql;
    // Closed before the library opens the file again, so that this connection holds no lock on it.
    sqlite3_close(db);
}

TEST_F(RecfileOpen, DamageInsideAFileIsNotPassedOn) {
    // An index naming a field the record does not have.
    MakeStockTable(home());
    Tamper(homeFile("stock.adf"), "UPDATE ll_index SET fields = x'09' WHERE handle = 2");
    // The damage is reported by the open itself, before any search could use the index.
    EXPECT_EQ(DBASE("stock", NDX_READ, home().c_str()).status, NDX_EBADFILE);

    // A key longer than its index takes is never copied into a caller's buffer.
    {
        TBtree list("damaged.lis", NDX_CREATE, home().c_str());
        // The index takes keys of up to 8 bytes; the one put in below has 10.
        ASSERT_EQ(list.CreateNdx("main", 1, 8), 0);
    }
    Tamper(homeFile("damaged.lis"), "INSERT INTO ll_key VALUES (0, x'20414243444546474849', 0)");
    TBtree list("damaged.lis", NDX_READ, home().c_str());
    char out[16];
    std::memset(out, '#', sizeof out);
    // The cursor can still step onto the damaged entry and returns its value, 0. Just the key is
    // withheld.
    EXPECT_EQ(list.Next(0), 0);
    EXPECT_EQ(list.CurrentKey(0, out), -1);
    // The whole buffer must be untouched, not merely the part beyond 8 bytes, so a shortened copy
    // would fail here too.
    EXPECT_EQ(std::string(out, sizeof out), std::string(sizeof out, '#'));
}

TEST_F(RecfileOpen, ReadWriteOfAFileThatCannotBeWritten) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    MakeStockTable(home());
    // The index half stays writable: one read-only half is enough to refuse read/write for the
    // table. The status differs from that of a bad file, so a caller can tell that opening for
    // reading may still work, as the last line shows.
    fs::permissions(homeFile("stock.adf"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(DBASE("stock", NDX_READWRITE, home().c_str()).status, NDX_EREADONLY);
    EXPECT_EQ(DBASE("stock", NDX_READ, home().c_str()).status, NDX_OK);
}

}  // namespace
