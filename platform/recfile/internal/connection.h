// One SQLite connection to a record file, its statements prepared once and
// reused, and write transactions that commit whole or leave the file as it
// was. All SQL is fixed text of this library; every value is bound. A read
// run never outlives the call that opened it, and no write runs inside one.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ll::recfile {

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file (never creates one); a status code. writable is
    // false when the file can only be read.
    int open(const std::string& path, bool& writable);
    void close();

    bool writable() const { return db_ && sqlite3_db_readonly(db_, "main") == 0; }
    // True when open with no transaction and no statement running, so the
    // connection holds no lock on its file.
    bool idle() const;
    // True inside a write transaction (not a read run's).
    bool inWriteTransaction() const { return db_ && !sqlite3_get_autocommit(db_) && !readTransaction_; }
    // Drops the pages of the file kept in memory (on an idle connection), so
    // the next reads come from the file.
    void forgetPages() {
        if (db_) sqlite3_db_release_memory(db_);
    }

    // The statement for sql, prepared on first use; null when it cannot be.
    sqlite3_stmt* statement(const char* sql);
    bool exec(const char* sql);  // fixed SQL without values

    // The file change counter, read from the file itself (by system call)
    // without a lock. Every committed change of the file alters it, so an
    // unchanged value means what was read since it was taken is still what
    // the file holds. -1 when unread.
    int64_t changeCounter();
    // The change counter joined with this connection's own changes not yet
    // committed (writes, and the ends of write transactions), which the file
    // does not show while a transaction lasts: an unchanged stamp means what
    // was read since is still what this connection sees. -1 when unread.
    int64_t changeStamp();
    // True when this connection made no change of its own between the stamp
    // `then` and the stamp `now`, so only other connections' commits can lie
    // between them: `from` and `to` receive the change counters of the two.
    static bool OthersOnlyBetween(int64_t then, int64_t now, int64_t& from, int64_t& to);
    void noteOwnChange();
    // The stamp of a change counter and a count of own changes, so that a
    // commit of this connection can tell the stamps before and after it
    // without a look at the file (which another program may change after it).
    static int64_t Stamp(int64_t counter, int64_t own) { return (counter << 31) | (own & 0x7FFFFFFF); }
    int64_t ownChanges() const { return ownChanges_; }
    // True when the file keeps its journal beside it (not in write-ahead
    // mode), the only mode in which the change counter tells every commit.
    bool rollbackJournal();

    // Keeps the journal beside the file between commits, emptied rather than
    // deleted (true), or back to deleting it after each (false, which
    // removes it); false when the mode cannot change (inside a transaction).
    bool keepJournal(bool keep);

    // A write ended (its journal made and removed beside the file).
    void wrote() const;
    // A transaction began: the counter kept from one before is not its own.
    void counterUnread() { lockedCounter_ = -1; }

    int64_t changes() const { return sqlite3_changes64(db_); }
    int64_t lastRowid() const { return sqlite3_last_insert_rowid(db_); }

    // A read run: while one is held, the reads share one read transaction,
    // taken at the first read, so a walk of many lookups locks and checks the
    // file once. It holds the file's shared lock, which keeps other programs
    // from committing, so only a call's own scope holds one (runs nest). A
    // write ends the transaction first and commits alone; the next read takes
    // a fresh one.
    void holdReads() { ++readHolds_; }
    void releaseReads();
    // Called before a read: opens the run's transaction when it has none.
    void readInRun();
    // Ends the run's transaction, if one is open: a write is about to start.
    void endReadTransaction();

    // A glance: while one is held, the change counter read first is kept
    // until any connection of this process writes (glances nest).
    void holdCounter() { ++counterHolds_; }
    void releaseCounter();

private:
    bool readHeader(void* out, int count, int64_t offset);

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_file* file_ = nullptr;                               // the connection's own handle of the main file
    std::unordered_map<const char*, sqlite3_stmt*> statements_;  // keyed by the SQL text's address
    int readHolds_ = 0;                                          // read runs held
    int64_t ownChanges_ = 0;                                     // writes and transaction ends of this connection
    bool readTransaction_ = false;                               // the runs' transaction is open
    int64_t lockedCounter_ = -1;  // the change counter as read under the lock of the transaction open
    int counterHolds_ = 0;        // glances held
    int64_t glanceCounter_ = -1;  // the change counter as read in the glance
    uint64_t glanceWrites_ = 0;   // the process's writes when it was read
    bool journalKept_ = false;    // the journal is truncated, not deleted, after each commit
};

// A use of a prepared statement: bind, step, read columns; reset when done.
class Query {
public:
    // A statement that writes ends the connection's read run transaction first.
    Query(Connection& c, const char* sql);
    ~Query() {
        if (stmt_) sqlite3_reset(stmt_);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int i, int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Query& bind(int i, std::string_view bytes);  // as a blob
    bool row();                                  // steps: true while a row is there
    bool done();                                 // steps a statement without rows: true when it ran
    bool failed() const { return stmt_ == nullptr || (rc_ != SQLITE_ROW && rc_ != SQLITE_DONE); }
    int code() const { return rc_ & 0xFF; }  // the last step's primary result code
    int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    int columns() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }
    std::string_view blob(int col) const;

private:
    sqlite3_stmt* stmt_;
    int rc_ = SQLITE_OK;
};

// BEGIN IMMEDIATE ... COMMIT: the write lock is taken first, so two writers
// never deadlock, and what the transaction reads no other program changes
// before it commits; it rolls back unless commit() succeeded. Inside another
// write transaction of the connection it is a savepoint: commit() keeps its
// changes for the outer one to commit, and without it they are undone alone.
class WriteTransaction {
public:
    explicit WriteTransaction(Connection& c);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    bool ok() const { return open_; }
    bool commit();

private:
    Connection& c_;
    bool open_;
    bool nested_ = false;
};

}  // namespace ll::recfile
