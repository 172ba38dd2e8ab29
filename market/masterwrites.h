// MasterWriteSession: while one is open on a thread, the master records that
// tickers closing there update share one read/write master list, opened at
// the first update and kept, instead of each opening its own. Every record
// still commits on its own, so a kill leaves at most the ticker in hand with
// a stale record; the list keeps its journal between those commits while the
// session lasts (TBtree::KeptJournal). Before each use the kept list is
// checked against the first equity directory and the file its master table
// names now; when either changed it is opened afresh. A session opened
// inside another leaves the outer one in charge.
#pragma once

#include "market/api.h"

#include <memory>

class MOSKET32_API MasterWriteSession {
public:
    MasterWriteSession();
    ~MasterWriteSession();
    MasterWriteSession(const MasterWriteSession&) = delete;
    MasterWriteSession& operator=(const MasterWriteSession&) = delete;

    struct Kept;

private:
    std::unique_ptr<Kept> kept_;  // null in a session inside another
};
