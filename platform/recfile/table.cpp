// Table calls on records. Every change runs in one write transaction that
// first checks the layout is current, then changes the record and moves its
// keys, so a record and its keys are committed together or not at all.
#include "platform/recfile/internal/table.h"

#include "platform/recfile/internal/openfile.h"
#include "platform/recfile/internal/rewrites.h"
#include "platform/recfile/tbtree.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ll::recfile {
namespace {

// Index entries with their records, and (index 0) the records by number.
constexpr const char* kRowsFrom =
    "SELECT k.key, k.value, r.data FROM ll_key AS k JOIN ll_record AS r ON r.number = k.value"
    " WHERE k.handle = ?1 AND (k.key, k.value) >= (?2, ?3) ORDER BY k.key, k.value LIMIT ?4";
// Comparing key and number as a pair steps through records that share a key: after ("A", 5) comes
// ("A", 9) before any "B".
constexpr const char* kRowsAfter =
    "SELECT k.key, k.value, r.data FROM ll_key AS k JOIN ll_record AS r ON r.number = k.value"
    " WHERE k.handle = ?1 AND (k.key, k.value) > (?2, ?3) ORDER BY k.key, k.value LIMIT ?4";
// Both columns run downwards, so the entry nearest the start comes first and the limit cuts off
// the far ones.
constexpr const char* kRowsBefore =
    "SELECT k.key, k.value, r.data FROM ll_key AS k JOIN ll_record AS r ON r.number = k.value"
    " WHERE k.handle = ?1 AND (k.key, k.value) < (?2, ?3) ORDER BY k.key DESC, k.value DESC LIMIT ?4";
// Record order has no key, so an empty blob fills that column and the rows have the same shape as
// those of an index. ?3 and ?4 keep their meaning, number and limit.
constexpr const char* kRecordsFrom =
    "SELECT x'', number, data FROM ll_record WHERE number >= ?3 ORDER BY number LIMIT ?4";
constexpr const char* kRecordsAfter =
    "SELECT x'', number, data FROM ll_record WHERE number > ?3 ORDER BY number LIMIT ?4";
constexpr const char* kRecordsBefore =
    "SELECT x'', number, data FROM ll_record WHERE number < ?3 ORDER BY number DESC LIMIT ?4";

// The three values are the whole primary key of ll_key, so this removes one entry at most and
// spares other records with the same key.
constexpr const char* kDeleteKey = "DELETE FROM ll_key WHERE handle = ?1 AND key = ?2 AND value = ?3";
constexpr const char* kGeneration = "SELECT generation FROM ll_file";

}  // namespace

// Tries a parked table first and opens both halves afresh if there is none or it cannot be
// resumed. The record half comes before the index half, whose identity is compared with pair_.
Opened Table::open(const std::string& recordPath, const std::string& indexPath, int mode) {
    std::shared_ptr<FileLock> lock;
    std::unique_ptr<KeyFile> parked = FindParked(recordPath, mode, FileKind::Records, lock);
    if (parked && static_cast<Table*>(parked.get())->resumeWith(mode, lock, indexPath))
        return {std::move(parked), NDX_OK};
    // The parked table is let go before the same files are opened again; `lock` was passed on as a
    // copy and still serves the new table.
    parked.reset();
    std::unique_ptr<Table> table(new Table(mode));
    // The identity is drawn before either half is made, so that both can carry the same one.
    if (mode == NDX_CREATE) table->pair_ = NewIdentity();
    int status = table->openFile(recordPath, mode, lock);
    if (status == NDX_OK) status = table->openIndexHalf(indexPath, mode, nullptr);
    if (status == NDX_OK && !table->loadLayout()) status = NDX_EBADFILE;
    // A failure at any step gives a null file with its status, never a half-open table.
    if (status != NDX_OK) table.reset();
    return {std::move(table), status};
}

// Wakes the index half's sleeping lock, or takes a new one, before the record half is resumed.
// False only means that this parked table is of no use; the caller then opens from the start.
bool Table::resumeWith(int mode, std::shared_ptr<FileLock> lock, const std::string& indexPath) {
    int status = NDX_OK;
    std::shared_ptr<FileLock> indexLock = FileLock::wake(std::move(indexDormant_), indexPath);
    if (!indexLock) indexLock = FileLock::share(indexPath, status);
    if (!indexLock || !resume(mode, std::move(lock))) return false;
    return openIndexHalf(indexPath, mode, std::move(indexLock)) == NDX_OK;
}

// A null lock forces the full check of the file. With a lock, the half is taken as already checked
// if path, identity and header are those remembered from last time and, for modes other than
// reading, the path can be written.
int Table::openIndexHalf(const std::string& path, int mode, std::shared_ptr<FileLock> lock) {
    HeaderReading now;
    const bool checked = lock && path == indexPath_ && lock->identity() == indexIdentity_ &&
                         indexStamp_.read(*lock, now) && now.header == indexStamp_.header() &&
                         (mode == NDX_READ || CanWrite(path));
    if (checked) {
        indexStamp_.keep(now);
    } else {
        Connection half;  // checked (or made) and closed again
        // In create mode this value goes into the new file; otherwise OpenFile overwrites it with
        // the identity the file holds.
        int64_t halfPair = pair_;
        HeaderStamp stamp;
        int status = OpenFile(path, mode, FileKind::Indexes, halfPair, lock, half, stamp);
        if (status != NDX_OK) return status;
        // Two sound halves of different tables are refused here: a record file of pair 7 does not
        // open with an index file of pair 9.
        if (halfPair != pair_) return NDX_EBADFILE;
        indexStamp_ = stamp;
    }
    // Reached only when the half has passed, so lock, path and identity always describe a checked
    // file.
    indexLock_ = std::move(lock);
    indexPath_ = path;
    indexIdentity_ = indexLock_->identity();
    return NDX_OK;
}

bool Table::suspend() {
    if (!KeyFile::suspend()) return false;
    indexDormant_ = FileLock::sleep(std::move(indexLock_));
    // The next user of the parked table must not find the last one's record: the buffer is zeroed,
    // and without a current record getRaw, updateRecord and deleteRecord refuse.
    std::fill(buffer_.begin(), buffer_.end(), '\0');
    current_ = -1;
    return true;
}

bool Table::loadLayout() {
    // The generation first: a change committed while the rest is read leaves
    // it behind, and the next write reads everything again.
    int64_t generation;
    {
        Query g(conn_, kGeneration);
        if (!g.row()) return false;
        generation = g.integer(0);
    }
    std::vector<Field> fields;
    {
        // Key field lists refer to fields by position in this vector, and offsets add up in the
        // same order, so the rows must come by number.
        Query q(conn_, "SELECT name, type, length FROM ll_field ORDER BY number");
        while (q.row())
            if (!AddField(fields, q.blob(0), static_cast<int>(q.integer(1)), static_cast<int>(q.integer(2))))
                return false;
        if (q.failed()) return false;
    }
    if (!loadIndexes()) return false;
    // Handle 0 stands for record order and cannot be an index. The length check also proves every
    // field number valid, which RecordKey relies on without testing.
    for (const IndexDef& d : indexes_)
        if (d.handle < 1 || d.fields.size() > NDX_MAXFIELDS || RecordKeyLength(fields, d.fields) != d.keyLength)
            return false;
    // Set only after all checks: if the load fails, generation_ stays behind and the next
    // refresh() tries again.
    fields_ = std::move(fields);
    recordLength_ = RecordLength(fields_);
    generation_ = generation;
    // Resizing keeps the leading bytes, so a record already put in the buffer survives a reload
    // made by the add or update that stores it.
    buffer_.resize(static_cast<std::size_t>(recordLength_));
    return true;
}

// Costs one small read while the layout is current. Writers call it inside their transaction, so
// no other writer can change the layout between this check and the commit.
bool Table::refresh() {
    int64_t generation;
    {
        Query g(conn_, kGeneration);
        if (!g.row()) return false;
        generation = g.integer(0);
    }
    return generation == generation_ || loadLayout();
}

bool Table::readRecord(int64_t number, std::string& data) {
    Query q(conn_, "SELECT data FROM ll_record WHERE number = ?1");
    q.bind(1, number);
    if (!q.row()) return false;
    data = q.blob(0);
    return true;
}

// A null oldData means a new record, a null newData a deleted one. On false, some indexes may
// already be changed, so the caller must leave without committing.
bool Table::moveKeys(int64_t number, const std::string* oldData, const std::string* newData, bool* moved) {
    if (moved) *moved = false;
    for (const IndexDef& d : indexes_) {
        std::string oldKey = oldData ? RecordKey(fields_, d.fields, *oldData) : std::string();
        std::string newKey = newData ? RecordKey(fields_, d.fields, *newData) : std::string();
        // An update that touches no field of this index leaves its entry alone; `moved` stays
        // false only if that holds for every index.
        if (oldData && newData && oldKey == newKey) continue;
        if (moved) *moved = true;
        if (oldData && !RunKey(conn_, kDeleteKey, d.handle, oldKey, number)) return false;
        if (newData && !RunKey(conn_, kInsertKey, d.handle, newKey, number)) return false;
    }
    return true;
}

// The entry is read only when found, so a miss may pass null. A miss leaves the old bytes in the
// buffer but no current record.
int Table::takeCurrent(bool found, const Entry* entry) {
    if (!found) {
        current_ = -1;
        return 0;
    }
    current_ = static_cast<long>(entry->value);
    buffer_ = entry->data;
    // A stored record shorter than the layout is filled with zeros and a longer one cut, so the
    // buffer always has the layout's length.
    if (recordLength_ > 0) buffer_.resize(static_cast<std::size_t>(recordLength_));
    return 1;
}

int Table::search(int index, const char* key, int mode) {
    bool found = locate(index, key, mode) != -1;
    return takeCurrent(found, &cursor(index).entry());
}

int Table::first(int index) {
    Cursor& c = cursor(index);
    return takeCurrent(c.first(*this, index), &c.entry());
}

int Table::next(int index) {
    Cursor& c = cursor(index);
    return takeCurrent(c.step(*this, index, true), &c.entry());
}

// Also places the record-order cursor, so that next(0) goes on from this number: after 12 comes
// the lowest number above it. If the record does not exist, the cursor stays where it was.
int Table::locateRecord(long number) {
    std::string data;
    if (!readRecord(number, data)) return takeCurrent(false, nullptr);
    Cursor& c = cursor(0);
    c.moveTo({std::string(), number, std::move(data)});
    return takeCurrent(true, &c.entry());
}

// -1 tells a failed read from an empty table, which gives 0.
long Table::recordCount() {
    Query q(conn_, "SELECT count(*) FROM ll_record");
    return q.row() ? static_cast<long>(q.integer(0)) : -1;
}

// Copies the shorter of the two lengths: a caller asking for 100 bytes of a 40-byte record gets
// 40, and the other 60 are left untouched.
int Table::getRaw(char* out, int length) const {
    if (current_ < 0 || !out || length < 0) return 0;
    std::memcpy(out, buffer_.data(), std::min(static_cast<std::size_t>(length), buffer_.size()));
    return 1;
}

// Changes only the buffer; addRecord or updateRecord stores it. Input shorter than the record
// leaves the rest of the buffer as it was.
int Table::putRaw(const char* in, int length) {
    // A layout without fields may have gained some since it was loaded, so it is read once more
    // before the call is refused.
    if (!in || length < 0 || (recordLength_ == 0 && (!loadLayout() || recordLength_ == 0))) return 0;
    std::memcpy(buffer_.data(), in, std::min(static_cast<std::size_t>(length), buffer_.size()));
    return 1;
}

int Table::addRecord() {
    if (!writable()) return 0;
    WriteTransaction t(conn_);
    if (!t.ok() || !refresh() || recordLength_ == 0) return 0;
    const int64_t catalogue = catalogueBeforeWrite();
    int64_t number;
    {
        Query add(conn_, "INSERT INTO ll_record (data) VALUES (?1)");
        if (!add.bind(1, buffer_).done()) return 0;
        // The keys carry the record's number as their value, so the record has to be inserted
        // before them.
        number = conn_.lastRowid();
    }
    if (!moveKeys(number, nullptr, &buffer_) || !t.commit()) return 0;
    catalogueAfterWrite(catalogue);
    current_ = static_cast<long>(number);
    return 1;
}

int Table::updateRecord() {
    std::string old;
    if (!writable() || current_ < 0) return 0;
    const int64_t ownBefore = conn_.ownChanges();
    WriteTransaction t(conn_);
    // The old bytes come from the file, not the buffer: the keys to delete must be those the
    // stored record made. The read also fails if the record has been deleted meanwhile.
    if (!t.ok() || !refresh() || !readRecord(current_, old)) return 0;
    const int64_t catalogue = catalogueBeforeWrite();
    const int64_t before = conn_.changeCounter();  // read under the write lock
    {
        Query put(conn_, "UPDATE ll_record SET data = ?2 WHERE number = ?1");
        if (!put.bind(1, current_).bind(2, buffer_).done()) return 0;
    }
    bool keysMoved = true;
    if (!moveKeys(current_, &old, &buffer_, &keysMoved) || !t.commit()) return 0;
    catalogueAfterWrite(catalogue);
    // Bytes that differ are written, so a commit of its own moved the counter
    // exactly one on; the same bytes written again may leave it as it was.
    if (!keysMoved && old != buffer_ && before >= 0 && !conn_.inWriteTransaction()) {
        // With the counter at 41 before, the record is noted as the step from 41 to 42. Inside an
        // outer transaction nothing is noted, because the commit is still to come and may cover
        // several changes.
        NoteRewrite({identity(), pair_}, before, current_);
        rewroteRecord(Connection::Stamp(before, ownBefore), Connection::Stamp(before + 1, conn_.ownChanges()), current_,
                      buffer_);
    }
    return 1;
}

int Table::deleteRecord() {
    std::string old;
    if (!writable() || current_ < 0) return 0;
    WriteTransaction t(conn_);
    if (!t.ok() || !refresh() || !readRecord(current_, old)) return 0;
    const int64_t catalogue = catalogueBeforeWrite();
    {
        Query drop(conn_, "DELETE FROM ll_record WHERE number = ?1");
        if (!drop.bind(1, current_).done()) return 0;
    }
    // The old keys are worked out from the bytes read before the delete. The buffer keeps its
    // contents, and current_ is cleared only once the commit has succeeded.
    if (!moveKeys(current_, &old, nullptr) || !t.commit()) return 0;
    catalogueAfterWrite(catalogue);
    current_ = -1;
    return 1;
}

const char* Table::fetchStatement(int index, const FetchFrom& from) const {
    // A backward fetch is always exclusive; `inclusive` matters only going forward.
    if (index == 0) return !from.forward ? kRecordsBefore : from.inclusive ? kRecordsFrom : kRecordsAfter;
    return !from.forward ? kRowsBefore : from.inclusive ? kRowsFrom : kRowsAfter;
}

}  // namespace ll::recfile
