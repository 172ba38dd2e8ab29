// The TICLIST record: the layout of a ".dta" header with the symbol in place
// of the CUSIP and the first date as decimal digits. The scratch files of a
// build are deleted here too.
#include "tasks/ticlist.h"

#include "market/calendar.h"
#include "market/quieterrors.h"
#include "platform/suiteio/files.h"

#include <cstdio>
#include <cstring>

namespace {

// The text's characters, at most width of them, without a terminator.
void PutChars(unsigned char* field, const char* text, std::size_t width) {
    std::memcpy(field, text, strnlen(text, width));
}

}  // namespace

void FillTiclistRecord(unsigned char* record, const SymDesc& master, const unsigned char* header) {
    PutChars(record + 0, master.ticker, 8);
    PutChars(record + 8, master.description, 35);
    record[43] = header[43];  // class letter
    record[44] = header[44];  // store type
    record[45] = header[45];  // display type
    PutChars(record + 46, master.market, 2);
    PutChars(record + 48, master.urc, 6);
    record[54] = header[54];  // options
    record[55] = header[55];  // status
    char digits[8];
    std::snprintf(digits, sizeof digits, "%d", cfbday(master.FirstDate));
    PutChars(record + 56, digits, 4);
}

void DeleteScratchFiles(const std::string& directory, bool withTiclist) {
    QuietErrors quiet;
    const std::string stem = directory + kScratchTable;
    for (const char* extension : {".adf", ".ndx"})
        if (TOV_Access((stem + extension).c_str()) > 0) TOV_Delete((stem + extension).c_str());
    if (withTiclist && TOV_Access((stem + ".dat").c_str()) > 0) TOV_Delete((stem + ".dat").c_str());
}
