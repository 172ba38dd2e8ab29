// Table calls. Every change of records runs in one write transaction that
// first checks the layout is current, then changes the record and moves its
// keys, so a record and its keys are committed together or not at all.
#include "platform/recfile/table.h"

#include "platform/recfile/openfile.h"
#include "platform/recfile/tbtree.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>

namespace recfile {
namespace {

// Index entries with their records, and (index 0) the records by number.
constexpr const char* kRowsFrom =
    "SELECT k.key, k.value, r.data FROM ll_key AS k JOIN ll_record AS r ON r.number = k.value"
    " WHERE k.handle = ?1 AND (k.key, k.value) >= (?2, ?3) ORDER BY k.key, k.value LIMIT ?4";
constexpr const char* kRowsAfter =
    "SELECT k.key, k.value, r.data FROM ll_key AS k JOIN ll_record AS r ON r.number = k.value"
    " WHERE k.handle = ?1 AND (k.key, k.value) > (?2, ?3) ORDER BY k.key, k.value LIMIT ?4";
constexpr const char* kRowsBefore =
    "SELECT k.key, k.value, r.data FROM ll_key AS k JOIN ll_record AS r ON r.number = k.value"
    " WHERE k.handle = ?1 AND (k.key, k.value) < (?2, ?3) ORDER BY k.key DESC, k.value DESC LIMIT ?4";
constexpr const char* kRecordsFrom =
    "SELECT x'', number, data FROM ll_record WHERE number >= ?3 ORDER BY number LIMIT ?4";
constexpr const char* kRecordsAfter =
    "SELECT x'', number, data FROM ll_record WHERE number > ?3 ORDER BY number LIMIT ?4";
constexpr const char* kRecordsBefore =
    "SELECT x'', number, data FROM ll_record WHERE number < ?3 ORDER BY number DESC LIMIT ?4";

constexpr const char* kInsertKey = "INSERT INTO ll_key VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteKey = "DELETE FROM ll_key WHERE handle = ?1 AND key = ?2 AND value = ?3";
constexpr const char* kGeneration = "SELECT generation FROM ll_file";
constexpr const char* kBumpGeneration = "UPDATE ll_file SET generation = generation + 1";

// The identity shared by a new table's two files.
int64_t NewPair() {
    std::random_device random;
    int64_t pair = (static_cast<int64_t>(random()) << 31) ^ random();
    return pair == 0 ? 1 : pair;
}

bool Run(Connection& c, const char* sql, int64_t a, std::string_view b, int64_t v) {
    Query q(c, sql);
    q.bind(1, a).bind(2, b).bind(3, v);
    return q.done();
}

}  // namespace

Opened Table::open(const std::string& recordPath, const std::string& indexPath, int mode) {
    std::unique_ptr<Table> table(new Table(mode));
    int64_t pair = mode == NDX_CREATE ? NewPair() : 0;
    int status = OpenFile(recordPath, mode, FileKind::Records, pair, table->lock_, table->conn_);
    if (status == NDX_OK) {
        // The index half is checked (or made) and closed again; its lock stays.
        Connection half;
        int64_t halfPair = pair;
        status = OpenFile(indexPath, mode, FileKind::Indexes, halfPair, table->indexLock_, half);
        if (status == NDX_OK && halfPair != pair) status = NDX_EBADFILE;
    }
    if (status == NDX_OK && !table->loadLayout()) status = NDX_EBADFILE;
    if (status != NDX_OK) table.reset();
    return {std::move(table), status};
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
        Query q(conn_, "SELECT name, type, length FROM ll_field ORDER BY number");
        while (q.row())
            if (!AddField(fields, q.blob(0), static_cast<int>(q.integer(1)), static_cast<int>(q.integer(2))))
                return false;
        if (q.failed()) return false;
    }
    if (!loadIndexes()) return false;
    for (const IndexDef& d : indexes_)
        if (d.handle < 1 || d.fields.size() > NDX_MAXFIELDS || RecordKeyLength(fields, d.fields) != d.keyLength)
            return false;
    fields_ = std::move(fields);
    recordLength_ = RecordLength(fields_);
    generation_ = generation;
    buffer_.resize(static_cast<std::size_t>(recordLength_));
    return true;
}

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

bool Table::moveKeys(int64_t number, const std::string* oldData, const std::string* newData) {
    for (const IndexDef& d : indexes_) {
        std::string oldKey = oldData ? RecordKey(fields_, d.fields, *oldData) : std::string();
        std::string newKey = newData ? RecordKey(fields_, d.fields, *newData) : std::string();
        if (oldData && newData && oldKey == newKey) continue;
        if (oldData && !Run(conn_, kDeleteKey, d.handle, oldKey, number)) return false;
        if (newData && !Run(conn_, kInsertKey, d.handle, newKey, number)) return false;
    }
    return true;
}

int Table::takeCurrent(bool found, const Entry* entry) {
    if (!found) {
        current_ = -1;
        return 0;
    }
    current_ = static_cast<long>(entry->value);
    buffer_ = entry->data;
    if (recordLength_ > 0) buffer_.resize(static_cast<std::size_t>(recordLength_));
    return 1;
}

int Table::makeRecord(const FLDINFO* list) {
    std::vector<Field> fields;
    if (!writable() || !ParseFields(list, fields)) return 0;
    WriteTransaction t(conn_);
    if (!t.ok() || !refresh() || !fields_.empty()) return 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Query add(conn_, "INSERT INTO ll_field VALUES (?1, ?2, ?3, ?4)");
        add.bind(1, static_cast<int64_t>(i)).bind(2, fields[i].name).bind(3, fields[i].type).bind(4, fields[i].length);
        if (!add.done()) return 0;
    }
    if (!Query(conn_, kBumpGeneration).done() || !t.commit()) return 0;
    fields_ = std::move(fields);
    recordLength_ = RecordLength(fields_);
    buffer_.assign(static_cast<std::size_t>(recordLength_), '\0');
    ++generation_;
    return 1;
}

int Table::makeIndex(const NDXINFO* info) {
    if (!writable() || !info) return 0;
    std::string_view name = StoredName(info->name);
    const auto* end = std::find(info->fields, info->fields + sizeof info->fields, NDX_ENDFIELDS);
    if (name.empty() || end == info->fields + sizeof info->fields) return 0;
    std::string keyFields(info->fields, end);

    WriteTransaction t(conn_);
    if (!t.ok() || !refresh() || fields_.empty()) return 0;
    int keyLength = RecordKeyLength(fields_, keyFields);
    if (keyLength < 0 || keyLength > NDX_MAXKEY) return 0;
    int64_t handle;
    {
        Query next(conn_, "SELECT next_index FROM ll_file");
        if (!next.row()) return 0;
        handle = next.integer(0);
    }
    {
        Query add(conn_, "INSERT INTO ll_index VALUES (?1, ?2, ?3, ?4, ?5)");
        add.bind(1, handle).bind(2, name).bind(3, info->type).bind(4, keyLength).bind(5, keyFields);
        if (!add.done()) return 0;  // the name is taken
    }
    {
        Query all(conn_, "SELECT number, data FROM ll_record");
        while (all.row())
            if (!Run(conn_, kInsertKey, handle, RecordKey(fields_, keyFields, all.blob(1)), all.integer(0))) return 0;
        if (all.failed()) return 0;
    }
    if (!Query(conn_, "UPDATE ll_file SET next_index = next_index + 1, generation = generation + 1").done() ||
        !t.commit())
        return 0;
    indexes_.push_back({static_cast<int>(handle), std::string(name), info->type, keyLength, keyFields});
    ++generation_;
    return 1;
}

int Table::getIndexInfo(const char* name, NDXINFO* info) {
    std::string_view stored = StoredName(name);
    if (!info || stored.empty()) return 0;
    Query q(conn_, "SELECT type, fields FROM ll_index WHERE name = ?1");
    q.bind(1, stored);
    if (!q.row()) return 0;
    std::string_view fields = q.blob(1);
    if (fields.size() > NDX_MAXFIELDS) return 0;
    std::memset(info, 0, sizeof *info);
    std::memcpy(info->name, stored.data(), stored.size());
    info->type = static_cast<int16_t>(q.integer(0));
    std::memcpy(info->fields, fields.data(), fields.size());
    info->fields[fields.size()] = NDX_ENDFIELDS;
    return 1;
}

int Table::deleteIndex(const char* name) {
    std::string_view stored = StoredName(name);
    if (!writable() || stored.empty()) return 0;
    WriteTransaction t(conn_);
    if (!t.ok() || !refresh()) return 0;
    int64_t handle;
    {
        Query find(conn_, "SELECT handle FROM ll_index WHERE name = ?1");
        find.bind(1, stored);
        if (!find.row()) return 0;
        handle = find.integer(0);
    }
    {
        Query drop(conn_, "DELETE FROM ll_index WHERE handle = ?1");
        Query keys(conn_, "DELETE FROM ll_key WHERE handle = ?1");
        if (!drop.bind(1, handle).done() || !keys.bind(1, handle).done()) return 0;
    }
    if (!Query(conn_, kBumpGeneration).done() || !t.commit()) return 0;
    std::erase_if(indexes_, [&](const IndexDef& d) { return d.handle == handle; });
    forgetCursor(static_cast<int>(handle));
    ++generation_;
    return 1;
}

int Table::fieldNumber(const char* name) {
    if (fields_.empty()) loadLayout();
    std::string_view stored = StoredName(name);
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == stored) return static_cast<int>(i);
    return -1;
}

int Table::openIndex(const char* name) {
    int handle = openNdx(name);
    if (handle < 1) return -1;
    forgetCursor(handle);
    return handle;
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

int Table::locateRecord(long number) {
    std::string data;
    if (!readRecord(number, data)) return takeCurrent(false, nullptr);
    Cursor& c = cursor(0);
    c.moveTo({std::string(), number, std::move(data)});
    return takeCurrent(true, &c.entry());
}

long Table::recordCount() {
    Query q(conn_, "SELECT count(*) FROM ll_record");
    return q.row() ? static_cast<long>(q.integer(0)) : -1;
}

int Table::getRaw(char* out, int length) const {
    if (current_ < 0 || !out || length < 0) return 0;
    std::memcpy(out, buffer_.data(), std::min(static_cast<std::size_t>(length), buffer_.size()));
    return 1;
}

int Table::putRaw(const char* in, int length) {
    if (!in || length < 0 || (recordLength_ == 0 && (!loadLayout() || recordLength_ == 0))) return 0;
    std::memcpy(buffer_.data(), in, std::min(static_cast<std::size_t>(length), buffer_.size()));
    return 1;
}

int Table::addRecord() {
    if (!writable()) return 0;
    WriteTransaction t(conn_);
    if (!t.ok() || !refresh() || recordLength_ == 0) return 0;
    int64_t number;
    {
        Query add(conn_, "INSERT INTO ll_record (data) VALUES (?1)");
        if (!add.bind(1, buffer_).done()) return 0;
        number = conn_.lastRowid();
    }
    if (!moveKeys(number, nullptr, &buffer_) || !t.commit()) return 0;
    current_ = static_cast<long>(number);
    return 1;
}

int Table::updateRecord() {
    std::string old;
    if (!writable() || current_ < 0) return 0;
    WriteTransaction t(conn_);
    if (!t.ok() || !refresh() || !readRecord(current_, old)) return 0;
    {
        Query put(conn_, "UPDATE ll_record SET data = ?2 WHERE number = ?1");
        if (!put.bind(1, current_).bind(2, buffer_).done()) return 0;
    }
    return moveKeys(current_, &old, &buffer_) && t.commit() ? 1 : 0;
}

int Table::deleteRecord() {
    std::string old;
    if (!writable() || current_ < 0) return 0;
    WriteTransaction t(conn_);
    if (!t.ok() || !refresh() || !readRecord(current_, old)) return 0;
    {
        Query drop(conn_, "DELETE FROM ll_record WHERE number = ?1");
        if (!drop.bind(1, current_).done()) return 0;
    }
    if (!moveKeys(current_, &old, nullptr) || !t.commit()) return 0;
    current_ = -1;
    return 1;
}

const char* Table::fetchStatement(int index, const FetchFrom& from) const {
    if (index == 0) return !from.forward ? kRecordsBefore : from.inclusive ? kRecordsFrom : kRecordsAfter;
    return !from.forward ? kRowsBefore : from.inclusive ? kRowsFrom : kRowsAfter;
}

}  // namespace recfile
