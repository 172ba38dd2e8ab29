// What both list benchmarks share: a scratch directory removed at exit, and
// a plain SQLite file of (key, bytes) rows with the settings the record files
// use (rollback journal, no sync), for the baselines.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

namespace listbench {

// A fresh directory under /tmp, ending with '/', removed with its files at exit.
const std::string& ScratchDir();

// One plain SQLite file with the table rows(k BLOB PRIMARY KEY, v BLOB).
class PlainTable {
public:
    explicit PlainTable(const std::string& path);  // creates the file afresh
    ~PlainTable();
    PlainTable(const PlainTable&) = delete;
    PlainTable& operator=(const PlainTable&) = delete;

    void insert(const std::string& key, const std::string& value);  // one commit each
    sqlite3_stmt* prepare(const char* sql);                         // finalized with the table
    sqlite3* db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> prepared_;
    sqlite3_stmt* insert_ = nullptr;
};

}  // namespace listbench
