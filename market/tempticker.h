// TempTicker: a ticker worked on in a scratch copy in the system's temporary
// directory (a file without a name, gone with the object or its process),
// always in create mode while it is edited. The real data file is replaced
// only by Save, and only by installing a complete, flushed copy.
#pragma once

#include "market/api.h"

#include "market/ticker.h"

class MOSKET32_API TempTicker : public Ticker {
public:
    // A copy of a listed, non-market ticker; with headersOnly only the header
    // and split blocks are copied. Bad when it cannot be made.
    TempTicker(const char* symbol, int headersOnly);
    // An empty scratch ticker of the class named "XXXXXX" with a fresh header;
    // Market (8) is refused (bad, no scratch file).
    explicit TempTicker(ClassType type);
    // Removes the scratch file without saving anything.
    ~TempTicker() override;

    // Gives the copy a new symbol (and a directory, when not null) and saves
    // it; 0 when the scratch file is not open.
    virtual int SaveAs(const char* symbol, const char* directory);
    // Writes the copy over the real data file and updates the master record;
    // 1 on success, 0 with the real file unchanged on failure, also while
    // another handle (of any process) holds the real file open.
    virtual int Save();

protected:
    // Makes and opens the scratch file; 0 on failure.
    int OpenScratch();
};
