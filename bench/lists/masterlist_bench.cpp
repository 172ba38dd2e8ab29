// The master list with 20,000 records: a scan of every record in symbol
// order, and a lookup of every symbol, through MasterList; beside each, the
// same work on a plain SQLite table of (symbol key, 158-byte record).
#include "bench/lists/benchsupport.h"
#include "market/masterlist.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Times a full scan and a lookup of every symbol, once through MasterList and once on a SQLite
// table holding the same records. Record produces the data for both sides; MasterDir and Plain
// each store it once, on first use. The benchmarks call them before their timed loops, so filling
// is not measured. Each loop checks that the records were found and reports an error otherwise.
constexpr int kRecords = 20000;

std::string Symbol(int i) {
    char text[9];
    // 7919 shares no factor with 20000, so the remainders visit every number below 20000 exactly
    // once: i = 1 gives S07919, i = 3 gives S03757. Changing kRecords to a multiple of 7919 would
    // produce duplicates.
    std::snprintf(text, sizeof text, "S%05d", (i * 7919) % kRecords);  // added out of order
    return text;
}

SymDesc Record(int i) {
    SymDesc r{};
    std::snprintf(r.ticker, sizeof r.ticker, "%s", Symbol(i).c_str());
    std::snprintf(r.description, sizeof r.description, "Company number %d", i);
    std::snprintf(r.path, sizeof r.path, "/data/equity/");
    r.classType = 1;
    r.active = 1;
    // The highest index, 19999, still fits 16 bits.
    r.LastData = static_cast<int16_t>(i);
    return r;
}

// The "s" key of a symbol as the record-file layer lays it out.
std::string TextKey(const std::string& text) { return std::string("\x20", 1) + text + '\0' + '\0'; }

const std::string& MasterDir() {
    static const std::string dir = [] {
        std::string d = listbench::ScratchDir();
        // The writing list is local to the lambda, so it is destroyed before the benchmarks open
        // the directory for reading.
        MasterList list(4, "master", d.c_str());
        for (int i = 0; i < kRecords; ++i) {
            SymDesc r = Record(i);
            if (list.status || !list.AddTicker(&r)) std::abort();
        }
        return d;
    }();
    return dir;
}

listbench::PlainTable& Plain() {
    static listbench::PlainTable table(listbench::ScratchDir() + "plain-master.db");
    static const bool filled = [] {
        for (int i = 0; i < kRecords; ++i) {
            SymDesc r = Record(i);
            // The value is the raw bytes of the struct, which the readers copy straight back into
            // a SymDesc.
            table.insert(TextKey(r.ticker), std::string(reinterpret_cast<const char*>(&r), sizeof r));
        }
        return true;
    }();
    (void)filled;
    return table;
}

void MasterListScan(benchmark::State& state) {
    MasterList list(1, "master", MasterDir().c_str());
    SymDesc r;
    for (auto _ : state) {
        int index = list.OpenIndex("ticker");
        int count = 0;
        for (int on = list.DbFirst(index); on; on = list.DbNext(index)) {
            // Each record is copied out, as the baseline does with memcpy, so both scans pay for
            // the copy.
            list.GetRawBuffer(reinterpret_cast<char*>(&r), sizeof r);
            ++count;
        }
        list.CloseIndex(index);
        if (count != kRecords) state.SkipWithError("records missing");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void PlainSqliteScan(benchmark::State& state) {
    sqlite3_stmt* scan = Plain().prepare("SELECT v FROM rows ORDER BY k");
    SymDesc r;
    for (auto _ : state) {
        int count = 0;
        while (sqlite3_step(scan) == SQLITE_ROW) {
            // The blob pointer is valid only until the next step or reset, hence the copy.
            std::memcpy(&r, sqlite3_column_blob(scan, 0), sizeof r);
            ++count;
        }
        sqlite3_reset(scan);
        if (count != kRecords) state.SkipWithError("records missing");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void MasterListFindEach(benchmark::State& state) {
    MasterList list(1, "master", MasterDir().c_str());
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            SymDesc r{};
            std::snprintf(r.ticker, sizeof r.ticker, "S%05d", i);
            if (!list.FindTicker(&r)) state.SkipWithError("record missing");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void PlainSqliteFindEach(benchmark::State& state) {
    sqlite3_stmt* find = Plain().prepare("SELECT v FROM rows WHERE k = ?");
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            char symbol[9];
            std::snprintf(symbol, sizeof symbol, "S%05d", i);
            std::string key = TextKey(symbol);
            // SQLite does not copy the key here. That works because key outlives the step and the
            // reset below.
            sqlite3_bind_blob(find, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            SymDesc r;
            if (sqlite3_step(find) != SQLITE_ROW)
                state.SkipWithError("record missing");
            else
                std::memcpy(&r, sqlite3_column_blob(find, 0), sizeof r);
            // A statement has to be reset before it can be bound again for the next symbol.
            sqlite3_reset(find);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK(PlainSqliteScan)->Unit(benchmark::kMillisecond);
BENCHMARK(MasterListScan)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSqliteFindEach)->Unit(benchmark::kMillisecond);
BENCHMARK(MasterListFindEach)->Unit(benchmark::kMillisecond);

}  // namespace
