// Opening connections with the settings every record file shares, the
// statement cache, and the transaction helpers.
#include "platform/recfile/internal/connection.h"

#include "platform/recfile/tbtree.h"
#include "platform/suiteio/files.h"

#include <atomic>
#include <ctime>

namespace ll::recfile {
namespace {

// Another program's commit holds the file for well under a millisecond, so
// the wait starts with short naps and only grows when the file stays busy;
// past about twenty seconds the call fails.
int BusyWait(void*, int count) {
    if (count > 2100) return 0;
    long micros = count < 20 ? 100 : count < 100 ? 1000 : 10000;
    timespec pause{0, micros * 1000};
    nanosleep(&pause, nullptr);
    return 1;
}

// Writes of every connection of the process: a glance's counter holds only
// while no connection here has written, as a write of another connection to
// the same file changes its counter too.
std::atomic<uint64_t> processWrites{0};

}  // namespace

Connection::~Connection() { close(); }

void Connection::noteOwnChange() {
    ++ownChanges_;
    processWrites.fetch_add(1, std::memory_order_relaxed);
}

void Connection::releaseCounter() {
    if (counterHolds_ > 0 && --counterHolds_ == 0) glanceCounter_ = -1;
}

void Connection::close() {
    endReadTransaction();
    if (journalKept_) keepJournal(false);
    readHolds_ = 0;
    glanceCounter_ = -1;
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    path_.clear();
    file_ = nullptr;
}

int Connection::open(const std::string& path, bool& writable) {
    close();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        close();
        return NDX_ENOFILE;
    }
    path_ = path;
    sqlite3_busy_handler(db_, BusyWait, nullptr);
    // Files come from outside: nothing in one may run functions of its own
    // or change the schema behind the library's back.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Commits are atomic against a program that dies at any point, which is
    // what the journal gives without a sync: the kernel keeps every write made
    // before the death. Syncing each commit (two flushes per record added)
    // would only guard against a power cut, which the suite's other files are
    // not guarded against either.
    exec("PRAGMA synchronous = OFF");
    // Pages stay in memory once read, up to 32 MiB a file (SQLite takes the
    // memory only as pages are read): the default 2 MiB holds the master list
    // of only about 10,000 tickers, and a walk over a longer one would read
    // its pages from the file again every time.
    exec("PRAGMA cache_size = -32768");
    // Nothing of the file is mapped: a file another program shortened in
    // place would fault a read of a mapped page past its new end (SQLite's
    // own look at the header as a transaction starts, or the change counter
    // read here), where a read by system call only comes back short.
    exec("PRAGMA mmap_size = 0");
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file_) != SQLITE_OK || !file_ ||
        !file_->pMethods) {
        close();
        return NDX_ENOFILE;
    }
    writable = this->writable();
    return NDX_OK;
}

bool Connection::keepJournal(bool keep) {
    endReadTransaction();
    if (!db_ || !sqlite3_get_autocommit(db_)) return false;
    if (keep == journalKept_) return true;
    // Truncated, the journal is empty between commits, which no reader takes
    // for a commit cut short; deleting it is left to the change back.
    Query mode(*this, keep ? "PRAGMA journal_mode = TRUNCATE" : "PRAGMA journal_mode = DELETE");
    if (!mode.row()) return false;
    journalKept_ = keep;
    return true;
}

bool Connection::idle() const {
    if (!db_ || !sqlite3_get_autocommit(db_)) return false;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
        if (sqlite3_stmt_busy(s)) return false;
    return true;
}

sqlite3_stmt* Connection::statement(const char* sql) {
    if (!db_) return nullptr;
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;  // not cached: a file whose schema is not ours fails each time
    }
    statements_.emplace(sql, stmt);
    return stmt;
}

bool Connection::exec(const char* sql) { return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void Connection::wrote() const {
    // Counted again once the write is in the file: a glance of another thread
    // may have read the counter between the write's start and its commit.
    processWrites.fetch_add(1, std::memory_order_relaxed);
    // The folder changes (the journal made and removed) only when a commit
    // ends; a write inside a transaction leaves that to the transaction's end.
    if (!path_.empty() && sqlite3_get_autocommit(db_)) ll::NoteFolderTouched(path_);
}

bool Connection::readHeader(void* out, int count, int64_t offset) {
    return file_ && file_->pMethods->xRead(file_, out, count, offset) == SQLITE_OK;
}

int64_t Connection::changeCounter() {
    // While the run's transaction holds the file's shared lock, or a write
    // transaction its reserved lock, no other program can commit, so the
    // counter read first in it holds until it ends (own writes show in the
    // stamp's count of them).
    const int state = db_ && !sqlite3_get_autocommit(db_) ? sqlite3_txn_state(db_, "main") : SQLITE_TXN_NONE;
    const bool locked = readTransaction_ ? state == SQLITE_TXN_READ : state == SQLITE_TXN_WRITE;
    if (locked && lockedCounter_ >= 0) return lockedCounter_;
    const uint64_t writes = processWrites.load(std::memory_order_relaxed);
    if (counterHolds_ > 0 && glanceCounter_ >= 0 && glanceWrites_ == writes) return glanceCounter_;
    unsigned char b[4];
    if (!readHeader(b, 4, 24)) return -1;
    const int64_t counter = (int64_t{b[0]} << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    lockedCounter_ = locked ? counter : -1;
    if (counterHolds_ > 0) {
        glanceCounter_ = counter;
        glanceWrites_ = writes;
    }
    return counter;
}

int64_t Connection::changeStamp() {
    int64_t counter = changeCounter();  // 32 bits
    return counter < 0 ? -1 : Stamp(counter, ownChanges_);
}

bool Connection::OthersOnlyBetween(int64_t then, int64_t now, int64_t& from, int64_t& to) {
    if (then < 0 || now < 0 || (then & 0x7FFFFFFF) != (now & 0x7FFFFFFF)) return false;
    from = then >> 31;
    to = now >> 31;
    return true;
}

bool Connection::rollbackJournal() {
    unsigned char versions[2];  // file format write and read versions: 1 legacy, 2 write-ahead log
    return readHeader(versions, 2, 18) && versions[0] == 1 && versions[1] == 1;
}

void Connection::releaseReads() {
    if (readHolds_ > 0 && --readHolds_ == 0) endReadTransaction();
}

void Connection::readInRun() {
    if (readHolds_ > 0 && !readTransaction_ && db_ && sqlite3_get_autocommit(db_)) {
        readTransaction_ = Query(*this, "BEGIN").done();  // deferred: the shared lock comes with the first read
        counterUnread();
    }
}

void Connection::endReadTransaction() {
    if (!readTransaction_) return;
    readTransaction_ = false;
    lockedCounter_ = -1;
    // Ending a transaction that only read cannot fail for want of a lock.
    if (!sqlite3_get_autocommit(db_) && !Query(*this, "COMMIT").done()) Query(*this, "ROLLBACK").done();
}

Query::Query(Connection& c, const char* sql) : stmt_(c.statement(sql)) {
    if (stmt_ && !sqlite3_stmt_readonly(stmt_)) {
        c.endReadTransaction();
        c.noteOwnChange();
    }
}

Query& Query::bind(int i, std::string_view bytes) {
    // A zero-length blob is still a blob (not NULL), so empty keys compare as
    // keys. The bytes are copied: callers may bind temporaries.
    static const char kEmpty = 0;
    if (stmt_) sqlite3_bind_blob64(stmt_, i, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
}

bool Query::row() {
    rc_ = stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
    return rc_ == SQLITE_ROW;
}

bool Query::done() {
    rc_ = stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE;
    return rc_ == SQLITE_DONE;
}

std::string_view Query::blob(int col) const {
    const void* p = sqlite3_column_blob(stmt_, col);
    int n = sqlite3_column_bytes(stmt_, col);
    return p && n > 0 ? std::string_view(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string_view();
}

WriteTransaction::WriteTransaction(Connection& c) : c_(c) {
    c_.endReadTransaction();
    if (c_.inWriteTransaction()) {
        nested_ = true;
        open_ = Query(c_, "SAVEPOINT ll_nested").done();
        return;
    }
    // A BEGIN IMMEDIATE that meets another process's commit can be answered
    // "busy" without a call to the busy handler, which made a second writer
    // fail now and then; a failed BEGIN holds no lock, so it is tried again
    // on the handler's schedule.
    for (int tries = 0;; ++tries) {
        Query begin(c_, "BEGIN IMMEDIATE");
        open_ = begin.done();
        if (open_) c_.counterUnread();
        if (open_ || begin.code() != SQLITE_BUSY || !BusyWait(nullptr, tries)) return;
    }
}

WriteTransaction::~WriteTransaction() {
    if (!open_) return;
    c_.noteOwnChange();  // what was read inside may be gone
    if (nested_) {
        Query(c_, "ROLLBACK TO ll_nested").done();
        Query(c_, "RELEASE ll_nested").done();
    } else {
        Query(c_, "ROLLBACK").done();
    }
    c_.wrote();
}

bool WriteTransaction::commit() {
    if (!open_) return false;
    Query commit(c_, nested_ ? "RELEASE ll_nested" : "COMMIT");
    if (commit.done()) {
        open_ = false;
        c_.noteOwnChange();
        c_.wrote();
        return true;
    }
    return false;  // the destructor rolls back
}

}  // namespace ll::recfile
