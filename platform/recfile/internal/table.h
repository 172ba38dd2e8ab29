// The open table behind a DBASE: the record file with its fields, records,
// index catalogue and keys (one SQLite file, so a record and its keys commit
// together; see schema.h), and the record buffer with the current record.
#pragma once

#include "platform/recfile/internal/keyfile.h"
#include "platform/recfile/internal/recordkeys.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ll::recfile {

// Statements both halves of the table's calls run.
inline constexpr const char* kInsertKey = "INSERT INTO ll_key VALUES (?1, ?2, ?3)";
inline constexpr const char* kBumpGeneration = "UPDATE ll_file SET generation = generation + 1";

// Runs a statement on one index entry (handle, key, value).
inline bool RunKey(Connection& c, const char* sql, int64_t handle, std::string_view key, int64_t value) {
    Query q(c, sql);
    q.bind(1, handle).bind(2, key).bind(3, value);
    return q.done();
}

class Table : public KeyFile {
public:
    static Opened open(const std::string& recordPath, const std::string& indexPath, int mode);

    int makeRecord(const FLDINFO* list);
    int makeIndex(const NDXINFO* info);
    int getIndexInfo(const char* name, NDXINFO* info);
    int deleteIndex(const char* name);
    int fieldNumber(const char* name);
    int openIndex(const char* name);
    void closeIndex(int index) { forgetCursor(index); }

    int search(int index, const char* key, int mode);
    int first(int index);
    int next(int index);
    int locateRecord(long number);
    long recordNumber() const { return current_; }
    long recordCount();

    int getRaw(char* out, int length) const;
    int putRaw(const char* in, int length);
    int addRecord();
    int updateRecord();
    int deleteRecord();
    // DBASE::ReadInOrder (orderedread.cpp).
    bool readInOrder(int index, const std::function<void(long, const char*, int)>& each);

    bool suspend() override;

    // The sharing locks of the two halves while open, and the index half's
    // path (tablemark.cpp).
    const FileLock* recordLock() const { return lock_.get(); }
    const FileLock* indexLock() const { return indexLock_.get(); }
    const std::string& indexPath() const { return indexPath_; }

protected:
    bool keysFollowRecords() const override { return true; }
    const char* fetchStatement(int index, const FetchFrom& from) const override;
    bool loadState() override { return loadLayout(); }

private:
    explicit Table(int mode) : KeyFile(mode, FileKind::Records) {}

    // Checks (or makes) the ".ndx" half and takes its sharing lock: an SQLite
    // open only when the file is not the one last checked, unchanged.
    int openIndexHalf(const std::string& path, int mode, std::shared_ptr<FileLock> lock);
    bool resumeWith(int mode, std::shared_ptr<FileLock> lock, const std::string& indexPath);
    bool loadLayout();
    bool refresh();  // inside a write transaction: reloads the layout when another program changed it
    // Moves the keys of record `number` from those of oldData to those of
    // newData; either may be absent (an added or deleted record). `moved`,
    // when given, tells whether any key changed.
    bool moveKeys(int64_t number, const std::string* oldData, const std::string* newData, bool* moved = nullptr);
    bool readRecord(int64_t number, std::string& data);
    int takeCurrent(bool found, const Entry* entry);

    std::shared_ptr<FileLock> indexLock_;        // the sharing lock of the ".ndx" half
    std::unique_ptr<DormantLock> indexDormant_;  // while parked: the descriptor indexLock_ had
    std::string indexPath_;
    FileIdentity indexIdentity_{};
    HeaderStamp indexStamp_;  // the ".ndx" header when it was checked
    std::vector<Field> fields_;
    int recordLength_ = 0;
    int64_t generation_ = -1;
    std::string buffer_;
    long current_ = -1;
};

}  // namespace ll::recfile
