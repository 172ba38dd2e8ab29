// The files' tables. Handles of indexes are never reused within a file, and
// `generation` changes with every change of the catalogue or the fields, so a
// writer can tell in one read whether what it holds in memory is current.
#include "platform/recfile/internal/schema.h"

#include "platform/recfile/tbtree.h"

#include <sys/random.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>

namespace ll::recfile {
namespace {

constexpr int kVersion = 1;

constexpr const char* kFileTable =
    "CREATE TABLE ll_file("
    " id INTEGER PRIMARY KEY CHECK (id = 1),"
    " kind TEXT NOT NULL,"
    " version INTEGER NOT NULL,"
    " pair INTEGER NOT NULL,"
    " generation INTEGER NOT NULL,"
    " next_index INTEGER NOT NULL)";

constexpr const char* kIndexTables =
    "CREATE TABLE ll_index("
    " handle INTEGER PRIMARY KEY,"
    " name BLOB NOT NULL UNIQUE,"
    " type INTEGER NOT NULL,"
    " key_length INTEGER NOT NULL,"
    " fields BLOB NOT NULL);"
    "CREATE TABLE ll_key("
    " handle INTEGER NOT NULL,"
    " key BLOB NOT NULL,"
    " value INTEGER NOT NULL,"
    " PRIMARY KEY (handle, key, value)) WITHOUT ROWID";

constexpr const char* kRecordTables =
    "CREATE TABLE ll_field("
    " number INTEGER PRIMARY KEY,"
    " name BLOB NOT NULL,"
    " type INTEGER NOT NULL,"
    " length INTEGER NOT NULL);"
    "CREATE TABLE ll_record("  // AUTOINCREMENT: a deleted record's number never returns
    " number INTEGER PRIMARY KEY AUTOINCREMENT,"
    " data BLOB NOT NULL)";

const char* kindName(FileKind kind) {
    switch (kind) {
    case FileKind::Keys:
        return "keys";
    case FileKind::Records:
        return "records";
    case FileKind::Indexes:
        return "indexes";
    }
    return "";
}

// Tables each kind must have.
int tableCount(FileKind kind) { return kind == FileKind::Indexes ? 1 : kind == FileKind::Keys ? 3 : 5; }

}  // namespace

int64_t NewIdentity() {
    // Failing the random source, the time and the process differ between any
    // two tables made.
    uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits))
        bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 31 +
               static_cast<uint64_t>(getpid());
    auto identity = static_cast<int64_t>(bits >> 1);
    return identity == 0 ? 1 : identity;
}

bool CreateSchema(Connection& c, FileKind kind, int64_t pair) {
    WriteTransaction t(c);
    // A pragma takes no bound values; the number is made here.
    const std::string mark = "PRAGMA user_version = " + std::to_string(pair & 0x7FFFFFFF);
    if (!t.ok() || !c.exec(mark.c_str()) || !c.exec(kFileTable)) return false;
    if (kind != FileKind::Indexes && !c.exec(kIndexTables)) return false;
    if (kind == FileKind::Records && !c.exec(kRecordTables)) return false;
    // The first index of a key file is 0; a table's start at 1, as 0 stands
    // for its record order.
    Query row(c, "INSERT INTO ll_file VALUES (1, ?1, ?2, ?3, 0, ?4)");
    row.bind(1, std::string_view(kindName(kind))).bind(2, kVersion).bind(3, pair);
    row.bind(4, kind == FileKind::Records ? 1 : 0);
    return row.done() && t.commit();
}

int CheckSchema(Connection& c, FileKind kind, int64_t& pair) {
    if (!c.rollbackJournal()) return NDX_EBADFILE;
    {
        Query tables(c,
                     "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN"
                     " ('ll_file', 'll_index', 'll_key', 'll_field', 'll_record')");
        if (!tables.row() || tables.integer(0) != tableCount(kind)) return NDX_EBADFILE;
    }
    Query file(c, "SELECT kind, version, pair FROM ll_file WHERE id = 1");
    if (!file.row() || file.blob(0) != kindName(kind) || file.integer(1) != kVersion) return NDX_EBADFILE;
    pair = file.integer(2);
    return NDX_OK;
}

}  // namespace ll::recfile
