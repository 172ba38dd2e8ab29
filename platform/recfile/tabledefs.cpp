// Table calls on its definitions: the record layout, defined once, and the
// indexes, made (and filled from the records there) or removed with their keys
// in one commit, which also moves the generation on for every other object.
#include "platform/recfile/internal/table.h"

#include "platform/recfile/tbtree.h"

#include <algorithm>
#include <cstring>

namespace ll::recfile {

// Returns 1 only after the layout is committed. A return of 0 before that lets the transaction
// roll back, so a failure at field 3 of 5 leaves no rows for the earlier ones.
int Table::makeRecord(const FLDINFO* list) {
    std::vector<Field> fields;
    if (!writable() || !ParseFields(list, fields)) return 0;
    WriteTransaction t(conn_);
    // The test for an existing layout comes after the write transaction begins and refresh() has
    // run, so no other writer can define one between the test and the inserts.
    if (!t.ok() || !refresh() || !fields_.empty()) return 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        Query add(conn_, "INSERT INTO ll_field VALUES (?1, ?2, ?3, ?4)");
        add.bind(1, static_cast<int64_t>(i)).bind(2, fields[i].name).bind(3, fields[i].type).bind(4, fields[i].length);
        if (!add.done()) return 0;
    }
    if (!Query(conn_, kBumpGeneration).done() || !t.commit()) return 0;
    // The members follow the commit, so a failed commit can't leave this object with a layout that
    // the file lacks.
    fields_ = std::move(fields);
    recordLength_ = RecordLength(fields_);
    buffer_.assign(static_cast<std::size_t>(recordLength_), '\0');
    ++generation_;
    return 1;
}

int Table::makeIndex(const NDXINFO* info) {
    if (!writable() || !info) return 0;
    std::string_view name = StoredName(info->name);
    // The search stops at the array's end, and a list without NDX_ENDFIELDS is refused. With the
    // mark at position 2, keyFields gets the two bytes before it; with the mark at 0 it is empty.
    const auto* end = std::find(info->fields, info->fields + sizeof info->fields, NDX_ENDFIELDS);
    if (name.empty() || end == info->fields + sizeof info->fields) return 0;
    std::string keyFields(info->fields, end);

    WriteTransaction t(conn_);
    if (!t.ok() || !refresh() || fields_.empty()) return 0;
    int keyLength = RecordKeyLength(fields_, keyFields);
    if (keyLength < 0 || keyLength > NDX_MAXKEY) return 0;
    int64_t handle;
    {
        // The handle comes from a counter in the file, not from the number of indexes. If
        // next_index is 3, this index gets 3 and the update below leaves 4. deleteIndex doesn't
        // lower the counter, so a removed index's handle isn't given out again.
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
            if (!RunKey(conn_, kInsertKey, handle, RecordKey(fields_, keyFields, all.blob(1)), all.integer(0)))
                return 0;
        // row() also ends the loop on an error; without this test an index holding only some of
        // the records' keys could be committed.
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
    // Asks the file rather than indexes_, and info is cleared only after every check has passed,
    // so a failed call leaves the caller's struct as it was.
    Query q(conn_, "SELECT type, fields FROM ll_index WHERE name = ?1");
    q.bind(1, stored);
    if (!q.row()) return 0;
    std::string_view fields = q.blob(1);
    if (fields.size() > NDX_MAXFIELDS) return 0;
    std::memset(info, 0, sizeof *info);
    std::memcpy(info->name, stored.data(), stored.size());
    info->type = static_cast<int16_t>(q.integer(0));
    if (!fields.empty()) std::memcpy(info->fields, fields.data(), fields.size());  // an index may have no key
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
        // The keys are stored apart from the definition and are tied to it only by handle, so both
        // deletes belong to one transaction.
        Query keys(conn_, "DELETE FROM ll_key WHERE handle = ?1");
        if (!drop.bind(1, handle).done() || !keys.bind(1, handle).done()) return 0;
    }
    if (!Query(conn_, kBumpGeneration).done() || !t.commit()) return 0;
    std::erase_if(indexes_, [&](const IndexDef& d) { return d.handle == handle; });
    forgetCursor(static_cast<int>(handle));
    ++generation_;
    return 1;
}

// Gives the zero-based position in the layout, the same number makeRecord stores with each field,
// or -1 when no name matches or there is no layout.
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
    // Opening an index again drops the cursor kept for its handle, so an earlier walk's position
    // doesn't carry over.
    forgetCursor(handle);
    return handle;
}

}  // namespace ll::recfile
