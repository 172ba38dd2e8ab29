// DBASE: the suite's calls on a table, passed to the open table; every call
// on an object whose open failed fails.
#include "platform/recfile/dbase.h"

#include "platform/recfile/internal/openfile.h"
#include "platform/recfile/internal/replace.h"
#include "platform/recfile/internal/table.h"

namespace {

// Opens a table; an open that fails first mends what a replacement cut short
// left of the table (which may also be one under way elsewhere, waited for),
// and tries again when that makes the pair whole. An existing table is opened
// by its paths as written first, which name it whenever they name anything:
// only when they name nothing are they resolved without regard to case.
ll::recfile::Opened OpenTable(const char* tableName, int mode, const char* directory) {
    std::string records, indexes;
    ll::recfile::Opened opened{nullptr, NDX_ENOFILE};
    if (mode != NDX_CREATE) {
        records = ll::recfile::WrittenPath(directory, tableName, ".adf");
        indexes = ll::recfile::WrittenPath(directory, tableName, ".ndx");
        opened = ll::recfile::Table::open(records, indexes, mode);
    }
    if (opened.status == NDX_ENOFILE) {
        records = ll::recfile::FilePath(directory, tableName, ".adf");
        indexes = ll::recfile::FilePath(directory, tableName, ".ndx");
        opened = ll::recfile::Table::open(records, indexes, mode);
    }
    if (opened.status != NDX_OK && mode != NDX_CREATE && ll::recfile::MendReplacement(records, indexes))
        opened = ll::recfile::Table::open(records, indexes, mode);
    return opened;
}

}  // namespace

DBASE::DBASE(const char* tableName, int mode, const char* directory) : TBtree(OpenTable(tableName, mode, directory)) {}

DBASE::~DBASE() = default;

ll::recfile::Table* DBASE::table() const { return static_cast<ll::recfile::Table*>(file()); }

int DBASE::MakeRecord(const FLDINFO* fields) { return table() ? table()->makeRecord(fields) : 0; }
int DBASE::MakeIndex(const NDXINFO* index) { return table() ? table()->makeIndex(index) : 0; }
int DBASE::GetIndexInfo(const char* name, NDXINFO* info) { return table() ? table()->getIndexInfo(name, info) : 0; }
int DBASE::DeleteIndex(const char* name) { return table() ? table()->deleteIndex(name) : 0; }
int DBASE::GetFieldNumber(const char* name) { return table() ? table()->fieldNumber(name) : -1; }

int DBASE::OpenIndex(const char* name) { return table() ? table()->openIndex(name) : -1; }
void DBASE::CloseIndex(int index) {
    if (table()) table()->closeIndex(index);
}

int DBASE::DbSearch(int index, const char* key, int mode) { return table() ? table()->search(index, key, mode) : 0; }
int DBASE::DbFirst(int index) { return table() ? table()->first(index) : 0; }
int DBASE::DbNext(int index) { return table() ? table()->next(index) : 0; }
int DBASE::DbLocateByRecordNumber(long number) { return table() ? table()->locateRecord(number) : 0; }
long DBASE::DbGetRecordNumber() { return table() ? table()->recordNumber() : -1; }
long DBASE::GetNumRecords() { return table() ? table()->recordCount() : -1; }

int DBASE::GetRawBuffer(char* buffer, int length) { return table() ? table()->getRaw(buffer, length) : 0; }
int DBASE::PutRawBuffer(const char* buffer, int length) { return table() ? table()->putRaw(buffer, length) : 0; }
int DBASE::DbAdd() { return table() ? table()->addRecord() : 0; }
int DBASE::DbUpdate() { return table() ? table()->updateRecord() : 0; }
int DBASE::DbDelete() { return table() ? table()->deleteRecord() : 0; }
