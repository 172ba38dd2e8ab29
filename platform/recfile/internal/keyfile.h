// The open file behind a TBtree: its connection, the catalogue of its indexes
// as last read, and one cursor per index. An index's handle and key length
// never change once made, so the catalogue in memory stays right for every
// handle it holds; a handle it lacks is looked up again. When its last object
// goes, the open file is parked (pool.h) and may serve the next open.
#pragma once

#include "platform/recfile/internal/connection.h"
#include "platform/recfile/internal/cursor.h"
#include "platform/recfile/internal/filelock.h"
#include "platform/recfile/internal/headerstamp.h"
#include "platform/recfile/internal/lookups.h"
#include "platform/recfile/internal/schema.h"

#include <cstdarg>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ll::recfile {

class KeyFile;

// The result of opening a file: the file, or null and the status why not.
struct Opened {
    std::unique_ptr<KeyFile> file;
    int status;
};

// An index as the catalogue holds it.
struct IndexDef {
    int handle;
    std::string name;
    int type;
    int keyLength;       // end mark included
    std::string fields;  // a table's key field numbers; empty in a key file
};

// An index or field name as stored: the caller's text cut to the 33
// characters its 34-byte field holds.
std::string_view StoredName(const char* name);

// Writes the refused key (the byte 0xFF) into out when there is one; -1.
int RefuseKey(char* out);

class KeyFile : public EntrySource {
public:
    static Opened open(const std::string& path, int mode);
    ~KeyFile() override;

    int createNdx(const char* name, int type, int keyLength);
    int openNdx(const char* name);
    int makeKey(int index, char* out, const char* format, va_list args);
    int insertKey(int index, const char* key, long value);
    int deleteKey(int index, const char* key, long value);
    long locate(int index, const char* key, int mode);
    long step(int index, bool forward);
    int keyCheck(int index, const char* key);
    int currentKey(int index, char* out);

    bool fetch(int index, const FetchFrom& from, int limit, std::vector<Entry>& out) override;
    int64_t changeStamp() override { return conn_.changeStamp(); }
    bool keeps(int64_t& stamp, std::span<const Entry> rows) override;

    // Parking: the path and file it was opened on, and its kind.
    const std::string& path() const { return path_; }
    FileIdentity identity() const { return identity_; }
    FileKind kind() const { return kind_; }
    // Lets go of the sharing locks and of what belongs to the object that had
    // it open, keeping the connection and layout and the file's descriptor;
    // false (and nothing let go) when the connection is busy, so it cannot be
    // parked.
    virtual bool suspend();
    // A parked file's sharing lock taken again through the descriptor it
    // kept, when path still names its file; null otherwise.
    std::shared_ptr<FileLock> wakeLock(const std::string& path) { return FileLock::wake(std::move(dormant_), path); }

    // A write transaction of the file, nested in one already open; null when
    // the file was opened read-only or the transaction cannot begin.
    std::unique_ptr<WriteTransaction> beginWrite();

    // Read runs of the connection (Connection::holdReads).
    void holdReads() { conn_.holdReads(); }
    void releaseReads() { conn_.releaseReads(); }
    // The journal kept between commits (Connection::keepJournal).
    bool keepJournal(bool keep) { return writable() && conn_.keepJournal(keep); }
    // Glances of the connection (Connection::holdCounter).
    void holdCounter() { conn_.holdCounter(); }
    void releaseCounter() { conn_.releaseCounter(); }

protected:
    KeyFile(int mode, FileKind kind) : mode_(mode), kind_(kind) {}

    // Opens or reopens the file on path as this object's, and validates it:
    // status NDX_OK with the catalogue loaded, or why not.
    int openFile(const std::string& path, int mode, std::shared_ptr<FileLock>& lock);
    // Takes a parked file back for an open in `mode` under `lock`, the sharing
    // lock of the same file: true when its layout is still the file's, or could
    // be read again on the same connection; false when it must be opened
    // afresh.
    bool resume(int mode, std::shared_ptr<FileLock> lock);
    // Reads the catalogue (a table: its whole layout) from the file.
    virtual bool loadState() { return loadIndexes(); }

    // In a table the keys follow the records: nothing changes them directly.
    virtual bool keysFollowRecords() const { return false; }
    // The statement that reads entries of the index from `from` on.
    virtual const char* fetchStatement(int index, const FetchFrom& from) const;

    bool writable() const { return mode_ != 1; }
    const IndexDef* findIndex(int handle);  // looks the catalogue up again when absent
    bool loadIndexes();
    // Inside a write that changes records and keys only: the change counter
    // when the catalogue is still the one read (-1 when not), and after the
    // commit, the catalogue taken as read at the new counter, so opening an
    // index by name after one's own writes needs no second look.
    int64_t catalogueBeforeWrite() {
        return catalogueCounter_ >= 0 && conn_.changeCounter() == catalogueCounter_ ? catalogueCounter_ : -1;
    }
    void catalogueAfterWrite(int64_t before) {
        if (before >= 0) catalogueCounter_ = conn_.changeCounter();
    }
    // The caller's key without its end mark; false when malformed or longer
    // than the index's keys.
    bool keyBody(int index, const char* key, std::string& body);
    // A commit of this object rewrote record `number` as `data` and nothing
    // else: searches read ahead before it take the new data.
    void rewroteRecord(int64_t before, int64_t after, int64_t number, const std::string& data) {
        lookups_.rewrote(before, after, number, data);
    }
    Cursor& cursor(int index) { return cursors_[index]; }
    void forgetCursor(int index) { cursors_.erase(index); }

    int mode_;
    const FileKind kind_;
    std::shared_ptr<FileLock> lock_;        // before conn_, so it is released after the connection closes
    std::unique_ptr<DormantLock> dormant_;  // while parked: the descriptor lock_ had
    Connection conn_;
    std::vector<IndexDef> indexes_;
    int64_t catalogueCounter_ = -1;  // the change counter when indexes_ was read
    int64_t pair_ = 0;               // the identity a table's two files share; 0 for a key file

private:
    std::string path_;
    FileIdentity identity_{};
    HeaderStamp stamp_;  // the file's header when the state above was read from it
    std::map<int, Cursor> cursors_;
    LookupBatch lookups_;  // kept while parked: the file's, not the object's
};

}  // namespace ll::recfile
