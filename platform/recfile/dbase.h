// DBASE: a table of fixed-size records with named fields ("<name>.adf") and
// its indexes ("<name>.ndx"). The keys of every index are made from the record
// fields it names and change in the same commit as the record, so an index
// always holds exactly one entry per record. The key-file calls that would
// change keys directly (CreateNdx, Insert, Delete) fail on a table.
#pragma once

#include "platform/recfile/api.h"

#include "platform/recfile/tbtree.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace ll {
class TableMark;
namespace recfile {
class Table;
}
}  // namespace ll

// Field types.
enum : int16_t {
    FLD_SHORT = 1,   // 16-bit integer, length 2
    FLD_DOUBLE = 3,  // length 8
    FLD_TEXT = 4,    // NUL-terminated text, cut at the length
    FLD_FLAG = 5,    // 16-bit flag, length 2
    FLD_CHAR = 6,    // one character, length 1
    FLD_FLOAT = 7,   // length 4
};

// One field of a record definition; a list of them ends with an empty name.
struct FLDINFO {
    char name[34];
    int16_t type;
    int16_t length;
};
static_assert(sizeof(FLDINFO) == 38);
static_assert(offsetof(FLDINFO, type) == 34 && offsetof(FLDINFO, length) == 36);

inline constexpr int NDX_MAXFIELDS = 15;              // key fields of one index
inline constexpr unsigned char NDX_ENDFIELDS = 0xFF;  // ends NDXINFO::fields

// An index definition: the 0-based numbers of its key fields, ended by 0xFF.
// A key field is a text (an "s" component), a short or flag ("i") or a
// character ("c"). `type` is kept as given and reported back.
struct NDXINFO {
    char name[34];
    int16_t type;
    unsigned char fields[NDX_MAXFIELDS + 1];
};
static_assert(sizeof(NDXINFO) == 52);
static_assert(offsetof(NDXINFO, type) == 34 && offsetof(NDXINFO, fields) == 36);

class NIBDEX32_API DBASE : public TBtree {
public:
    // Opens the table `tableName` ("<directory><tableName>.adf" and ".ndx") in
    // mode 1 read, 2 read/write or 4 create (both files new, then MakeRecord
    // and MakeIndex). `status` as for TBtree.
    DBASE(const char* tableName, int mode, const char* directory);
    ~DBASE() override;

    // Defines the record once, on a table without fields; nonzero on success.
    int MakeRecord(const FLDINFO* fields);
    // Adds an index and fills it from the records already there; nonzero on
    // success, 0 when the name is taken or a field does not fit a key.
    int MakeIndex(const NDXINFO* index);
    // Copies the named index's definition; nonzero when it exists.
    int GetIndexInfo(const char* name, NDXINFO* info);
    // Removes the named index and its keys; nonzero on success.
    int DeleteIndex(const char* name);
    // The field's 0-based number, -1 when there is none of that name.
    int GetFieldNumber(const char* name);

    // Handle of the named index (1 or more), -1 when absent, with its position
    // reset. Handle 0 stands for the records in record-number order.
    int OpenIndex(const char* name);
    void CloseIndex(int index);  // forgets the index's position

    // Each makes a record current and returns nonzero, or returns 0 with no
    // record current: the entry at or after `key` (NDX_EXACT: equal to it,
    // NDX_PREFIX: beginning with it); the index's first entry; its next entry;
    // the record of that number.
    int DbSearch(int index, const char* key, int mode);
    int DbFirst(int index);
    int DbNext(int index);
    int DbLocateByRecordNumber(long number);
    long DbGetRecordNumber();  // of the current record, -1 when none
    long GetNumRecords();

    // The record buffer: positioning loads the current record into it;
    // GetRawBuffer copies up to `length` bytes of the current record out (0
    // when none is current), PutRawBuffer up to `length` bytes in (the rest of
    // the buffer keeps its bytes).
    int GetRawBuffer(char* buffer, int length);
    int PutRawBuffer(const char* buffer, int length);
    // Add the buffer as a new record (which becomes current), write it over the
    // current record, or delete the current record; nonzero on success. A
    // record's number is never used again in the file.
    int DbAdd();
    int DbUpdate();
    int DbDelete();

    // Every record in the order of the index (0: record-number order), each
    // with its number and as GetRawBuffer gives it: the records are read in
    // one pass, their keys made and ordered in memory, so a whole walk costs
    // no look-up per record. Leaves the current record and the cursors alone.
    // False when the index is unknown or the table cannot be read.
    bool ReadInOrder(int index, const std::function<void(long number, const char* record, int length)>& each);

private:
    friend class ll::TableMark;  // reads the looks the open took (tablemark.h)
    ll::recfile::Table* table() const;
};

namespace ll {

// Puts the finished table `scratchName` of the directory in the place of the
// table `tableName`, whose halves nobody may hold open: the old pair is moved
// aside as "<tableName>.old", the scratch pair (flushed before anything moves)
// takes its names, and the old pair is deleted. catchUp, when given, runs
// once the old table is out of everyone's reach under the name it was moved
// to, before the scratch table is installed; false from it puts the old
// table back. Nonzero on success; on failure the table is as it was. Opens
// of the table in other processes wait for the replacement, and one that
// finds what a process killed on the way left puts the old table back.
NIBDEX32_API int ReplaceTable(const char* directory, const char* scratchName, const char* tableName,
                              const std::function<bool(const char* asideName)>& catchUp);

}  // namespace ll
