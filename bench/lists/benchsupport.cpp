// Scratch directory and plain SQLite baseline table for the list benchmarks.
#include "bench/lists/benchsupport.h"

#include <cstdlib>
#include <filesystem>

namespace listbench {

// Gives the list benchmarks one temporary directory per process, made on first use and deleted at
// exit, and a SQLite table for their baselines. PlainTable keeps every statement it prepares, its
// own insert included, and finalizes them together. Failure to open, prepare or insert aborts the
// run.
const std::string& ScratchDir() {
    static const std::string dir = [] {
        char name[] = "/tmp/lists-bench.XXXXXX";
        if (!mkdtemp(name)) std::abort();
        return std::string(name) + "/";
    }();
    // Registered after dir is made, so it runs before dir is destroyed.
    static const bool removeAtExit = std::atexit([] { std::filesystem::remove_all(ScratchDir()); }) == 0;
    (void)removeAtExit;
    return dir;
}

PlainTable::PlainTable(const std::string& path) {
    // A file left from an earlier table would make CREATE TABLE fail and keep its old rows.
    std::filesystem::remove(path);
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) std::abort();
    sqlite3_exec(db_, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "CREATE TABLE rows(k BLOB PRIMARY KEY, v BLOB)", nullptr, nullptr, nullptr);
    insert_ = prepare("INSERT INTO rows(k, v) VALUES(?, ?)");
}

PlainTable::~PlainTable() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so they
    // go first.
    for (sqlite3_stmt* stmt : prepared_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

sqlite3_stmt* PlainTable::prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) std::abort();
    prepared_.push_back(stmt);
    return stmt;
}

void PlainTable::insert(const std::string& key, const std::string& value) {
    sqlite3_bind_blob(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert_) != SQLITE_DONE) std::abort();
    sqlite3_reset(insert_);
}

}  // namespace listbench
