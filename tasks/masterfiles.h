// The master ticker list's files and the index that orders the database
// manager's view of it.
#pragma once

#include "tasks/api.h"

#include "platform/recfile/dbase.h"

// 1 when the master table ("MASTER.ADF" and "MASTER.NDX") lies in the
// directory (which ends with its separator), else 0.
HABLEN32_API int MasterFilesExist(const char* directory);

// Sort-word keys, each one byte: the low byte names the primary key, the
// high byte the secondary one (the lowest bit set in each byte counts).
enum : int {
    SORT_TICKER = 0x01,
    SORT_DESCRIPTION = 0x02,
    SORT_CLASS = 0x04,
    SORT_CUSIP = 0x08,
    SORT_USERCODE = 0x10,
    SORT_MARKET = 0x20,
};

// Makes sure the master table has the index that realises the sort word and
// copies its name into indexName (at least 34 bytes), which it returns:
// "ticker" when the primary key is the ticker (which then stands alone),
// else "view", keyed by the primary and then the secondary key (a secondary
// equal to the primary is dropped). A "view" whose first two keys differ is
// made again; one that matches is kept as it is. A word whose low byte has
// no key bit gives a "view" without keys, which lists the records in the
// order they were added.
HABLEN32_API char* SetUpSortFlags(int sortWord, DBASE* table, char* indexName);
