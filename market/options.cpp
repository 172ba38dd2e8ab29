// Option series records and their table "tovopt" in the first equity
// directory. Records are found by the "sccs" key of base, month code, strike
// code and year; a base's series lie together in key order.
#include "market/options.h"

#include "market/paths.h"
#include "platform/recfile/dbase.h"
#include "platform/suiteio/files.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The widths 4+1+1+3+2+4+2 add up to the 17 bytes of OptionDesc, in the same order; records move
// as raw bytes, so both must change together.
const FLDINFO kOptionFields[] = {
    {"OptBase", 4, 4}, {"MonCode", 6, 1},     {"StrikeCode", 6, 1}, {"ExpYear", 4, 3},
    {"ExpDate", 1, 2}, {"StrikePrice", 7, 4}, {"Active", 5, 2},     {"", 0, 0},
};
const NDXINFO kSeriesIndex[] = {{"series", 1, {0, 1, 2, 3, 0xFF}}};

constexpr const char* kTable = "tovopt";

// A text field of a record, terminated within its width.
template <std::size_t N>
std::string Field(const char (&text)[N]) {
    // A field that fills its width has no NUL, such as a three-character ExpYear, so the scan
    // stops at N.
    return std::string(text, strnlen(text, N));
}

}  // namespace

OptionDesc::OptionDesc() {
    std::memset(this, 0, sizeof *this);
    Active = 1;
}

// Three characters, two codes and the NUL make the 6 bytes; a zero MonCode ends the text early.
void OptionDesc::OptionSymbol(char* out) const { std::sprintf(out, "%.3s%c%c", OptBase, MonCode, StrikeCode); }

char OptionDesc::CallOrPut() const { return MonCode > 'L' ? 'P' : 'C'; }

OptionSeries::OptionSeries() : OptionSeries(1) {}

OptionSeries::OptionSeries(int mode) {
    std::string directory = FirstLocalPath(GetEquityPaths());
    std::string records = directory + kTable + ".adf";
    // Mode 4 comes here even when the table exists. A failed creation is not reported here; the
    // open below decides.
    if (mode == 4 || TOV_Access(records.c_str()) < 0) {
        // Destroyed at the end of this block, before the table is opened again below.
        DBASE created(kTable, 4, directory.c_str());
        if (created.status == 0) {
            created.MakeRecord(kOptionFields);
            created.MakeIndex(kSeriesIndex);
        }
        if (mode == 4) mode = 2;
    }
    openMode = mode;
    table = std::make_unique<DBASE>(kTable, mode, directory.c_str());
    // Leaves bad at 1 and seriesIndex at -1, so the destructor closes no index.
    if (table->status) return;
    seriesIndex = table->OpenIndex("series");
    bad = seriesIndex <= 0;
}

OptionSeries::~OptionSeries() {
    if (table && seriesIndex > 0) table->CloseIndex(seriesIndex);
}

// Makes the current record the stored series with the same key; nonzero when found.
int OptionSeries::findExact(const OptionDesc& series) {
    std::string base = Field(series.OptBase), year = Field(series.ExpYear);
    char key[NDX_MAXKEY];
    table->MakeKey(seriesIndex, key, "sccs", base.c_str(), &series.MonCode, &series.StrikeCode, year.c_str());
    return table->DbSearch(seriesIndex, key, 1);
}

int OptionSeries::AddToSeries(OptionDesc* series) {
    if (bad || openMode == 1) return 0;
    // The search must precede PutRawBuffer: it selects the record that DbUpdate replaces, and it
    // loads the record buffer.
    bool stored = findExact(*series);
    table->PutRawBuffer(reinterpret_cast<const char*>(series), sizeof *series);
    return stored ? table->DbUpdate() : table->DbAdd();
}

int OptionSeries::DelFromSeries(OptionDesc* series) {
    if (bad || openMode == 1 || !findExact(*series)) return 0;
    return table->DbDelete();
}

int OptionSeries::First(const char* base, OptionDesc* out) {
    if (bad) return 0;
    char key[NDX_MAXKEY];
    table->MakeKey(seriesIndex, key, "s", base);
    if (!table->DbSearch(seriesIndex, key, 0)) return 0;
    table->GetRawBuffer(reinterpret_cast<char*>(out), sizeof *out);
    return 1;
}

int OptionSeries::Next(OptionDesc* current) {
    // Searching for current again lets other calls move the table between steps; if current has
    // been deleted meanwhile, the walk ends with 0.
    if (bad || !findExact(*current) || !table->DbNext(seriesIndex)) return 0;
    OptionDesc following;
    table->GetRawBuffer(reinterpret_cast<char*>(&following), sizeof following);
    // After the last "ABC" series the index may go on to "ABD"; current then stays unchanged.
    if (Field(following.OptBase) != Field(current->OptBase)) return 0;
    *current = following;
    return 1;
}

int OptionSeries::DelAllSeries(const char* base) {
    if (bad || openMode == 1) return 0;
    char key[NDX_MAXKEY];
    table->MakeKey(seriesIndex, key, "s", base);
    // Each deletion is followed by a fresh search, so no position is carried over a deleted
    // record. A base without series gives 1; a failed deletion gives 0, with earlier ones already
    // done.
    while (table->DbSearch(seriesIndex, key, 0))
        if (!table->DbDelete()) return 0;
    return 1;
}
