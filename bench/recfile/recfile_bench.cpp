// The record-file library beside the same work in plain SQLite calls, in the
// same run and on the same disk: a point lookup and an ordered scan over a
// 20,000-record table of 158-byte records, and 10,000 inserts each committed
// on its own. Both sides use the same journal and sync settings.
#include "platform/recfile/dbase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Times the record-file library and SQLite on identical records: lookups by ticker, scans in
// ticker order and single inserts. Shared builds a scratch folder holding both filled tables on
// first use; the lookup and scan benchmarks open those, while the insert benchmarks create fresh
// tables in the same folder. Ticker, Record and Tickers are deterministic, so both sides get the
// same keys, bytes and order.
constexpr int kRecords = 20000;
constexpr int kInserts = 10000;
// Has to equal the sum of the lengths in kFields: the texts take 9 + 9 + 36 + 3 + 80 + 7 = 144
// bytes and the seven two-byte fields 14.
constexpr int kRecordLength = 158;

// A record laid out as the master list's: the symbol, then texts and shorts.
const FLDINFO kFields[] = {
    {"ticker", FLD_TEXT, 9},
    {"cusip", FLD_TEXT, 9},
    {"description", FLD_TEXT, 36},
    {"market", FLD_TEXT, 3},
    {"path", FLD_TEXT, 80},
    {"urc", FLD_TEXT, 7},
    {"class", FLD_SHORT, 2},
    {"active", FLD_FLAG, 2},
    {"options", FLD_FLAG, 2},
    {"netdrive", FLD_FLAG, 2},
    {"FirstDate", FLD_SHORT, 2},
    {"LastData", FLD_SHORT, 2},
    {"LastInterdayDate", FLD_SHORT, 2},
    {"", 0, 0},
};
const NDXINFO kTickerIndex = {"ticker", 1, {0, 0xFF}};

// Zero padding makes text order agree with number order: 7 gives T00007. The numbers used here
// stay below 30,000, so the remainder never makes two tickers equal.
std::string Ticker(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "T%05d", i % 100000);
    return name;
}

std::string Record(const std::string& ticker) {
    // The zero fill terminates the texts copied in below and leaves the unset fields at 0.
    std::string r(kRecordLength, '\0');
    std::memcpy(r.data(), ticker.data(), ticker.size());
    // Offsets follow kFields: description starts after ticker and cusip, 9 + 9 = 18, and path
    // after description and market, 18 + 36 + 3 = 57. A change to the layout must be carried over
    // here.
    std::memcpy(r.data() + 18, "A company of the benchmark", 26);
    std::memcpy(r.data() + 57, "/data/equities/", 15);
    return r;
}

// Tickers in a fixed shuffled order, so neither side gets sorted input.
std::vector<std::string> Tickers(int count, int offset) {
    std::vector<std::string> t;
    for (int i = 0; i < count; ++i) t.push_back(Ticker(offset + i));
    // The fixed seed gives the same order on every call with the same count and offset, so
    // separate calls for the two sides still match.
    std::shuffle(t.begin(), t.end(), std::mt19937(42));
    return t;
}

// The plain side: one table of records with an index on the symbol.
sqlite3* OpenPlain(const std::string& path, bool create) {
    // BM_Insert_Sqlite reuses one path for every round; without the removal CREATE TABLE would
    // meet the previous round's table.
    if (create) std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // SQLite keeps this setting per connection, not in the file, so it is issued on every open and
    // not just on creation.
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    if (create)
        sqlite3_exec(db,
                     "CREATE TABLE rec(number INTEGER PRIMARY KEY AUTOINCREMENT, ticker TEXT NOT NULL, data BLOB);"
                     "CREATE INDEX rec_ticker ON rec(ticker)",
                     nullptr, nullptr, nullptr);
    return db;
}

void PlainInsert(sqlite3* db, sqlite3_stmt* insert, const std::string& ticker) {
    std::string r = Record(ticker);
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the bound data need not outlive this
    // call.
    sqlite3_bind_text(insert, 1, ticker.data(), static_cast<int>(ticker.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 2, r.data(), kRecordLength, SQLITE_TRANSIENT);
    // Outside a BEGIN this step is a transaction of its own, which gives BM_Insert_Sqlite its
    // commit per row; in the Tables constructor the rows join one transaction.
    sqlite3_step(insert);
    // A stepped statement must be reset before new values can be bound to it for the next row.
    sqlite3_reset(insert);
    (void)db;
}

// The shared 20,000-record tables, made once per run in a scratch folder.
struct Tables {
    std::string dir, plain;
    Tables() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/recfile-bench.XXXXXX";
        // The slash matters because file names are appended to dir by plain concatenation.
        dir = std::string(mkdtemp(tmpl)) + "/";
        plain = dir + "plain.db";
        DBASE t("bench", NDX_CREATE, dir.c_str());
        t.MakeRecord(kFields);
        t.MakeIndex(&kTickerIndex);
        sqlite3* db = OpenPlain(plain, true);
        sqlite3_stmt* insert;
        sqlite3_prepare_v2(db, "INSERT INTO rec(ticker, data) VALUES (?1, ?2)", -1, &insert, nullptr);
        // One transaction around the whole fill spares the setup 20,000 separate commits on the
        // SQLite side.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const std::string& ticker : Tickers(kRecords, 0)) {
            std::string r = Record(ticker);
            t.PutRawBuffer(r.data(), kRecordLength);
            t.DbAdd();
            PlainInsert(db, insert, ticker);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // Finalized before the close, because sqlite3_close refuses to close a connection that
        // still has prepared statements.
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    // Runs at program exit, as Shared holds the object in a static, and also clears away the
    // insert benchmarks' tables.
    ~Tables() { std::filesystem::remove_all(dir); }
};

Tables& Shared() {
    static Tables tables;
    return tables;
}

void BM_Lookup_Dbase(benchmark::State& state) {
    DBASE t("bench", NDX_READ, Shared().dir.c_str());
    int index = t.OpenIndex("ticker");
    std::vector<std::string> tickers = Tickers(kRecords, 0);
    char key[NDX_MAXKEY], record[kRecordLength];
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps after the last ticker, so any number of iterations works. Building the
        // key is part of the timed lookup.
        t.MakeKey(index, key, "s", tickers[i++ % tickers.size()].c_str());
        // The record is fetched only when the search has found its key; the short circuit skips
        // the read otherwise.
        if (!t.DbSearch(index, key, NDX_EXACT) || !t.GetRawBuffer(record, kRecordLength))
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(record);
    }
}

void BM_Lookup_Sqlite(benchmark::State& state) {
    sqlite3* db = OpenPlain(Shared().plain, false);
    sqlite3_stmt* find;
    sqlite3_prepare_v2(db, "SELECT data FROM rec WHERE ticker = ?1", -1, &find, nullptr);
    std::vector<std::string> tickers = Tickers(kRecords, 0);
    char record[kRecordLength];
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& ticker = tickers[i++ % tickers.size()];
        // SQLITE_STATIC avoids a copy, which is allowed here because tickers stays unchanged until
        // the statement is done with the text.
        sqlite3_bind_text(find, 1, ticker.data(), static_cast<int>(ticker.size()), SQLITE_STATIC);
        if (sqlite3_step(find) != SQLITE_ROW) state.SkipWithError("not found");
        // The blob pointer is valid only until the statement is stepped or reset, so the copy
        // comes first. It also matches the copy GetRawBuffer makes on the other side.
        std::memcpy(record, sqlite3_column_blob(find, 0), kRecordLength);
        sqlite3_reset(find);
        benchmark::DoNotOptimize(record);
    }
    sqlite3_finalize(find);
    sqlite3_close(db);
}

void BM_Scan_Dbase(benchmark::State& state) {
    DBASE t("bench", NDX_READ, Shared().dir.c_str());
    int index = t.OpenIndex("ticker");
    char record[kRecordLength];
    for (auto _ : state) {
        int n = 0;
        for (int ok = t.DbFirst(index); ok; ok = t.DbNext(index), ++n) t.GetRawBuffer(record, kRecordLength);
        // Guards the timing: a scan that ended early would otherwise look fast.
        if (n != kRecords) state.SkipWithError("short scan");
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Scan_Sqlite(benchmark::State& state) {
    sqlite3* db = OpenPlain(Shared().plain, false);
    sqlite3_stmt* scan;
    // The order can come from the rec_ticker index without a sort, but data is not in that index
    // and has to be read from the table.
    sqlite3_prepare_v2(db, "SELECT data FROM rec ORDER BY ticker", -1, &scan, nullptr);
    char record[kRecordLength];
    for (auto _ : state) {
        int n = 0;
        for (; sqlite3_step(scan) == SQLITE_ROW; ++n) std::memcpy(record, sqlite3_column_blob(scan, 0), kRecordLength);
        // Rewinds the statement so that the next iteration scans from the first row again.
        sqlite3_reset(scan);
        if (n != kRecords) state.SkipWithError("short scan");
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    sqlite3_finalize(scan);
    sqlite3_close(db);
}

void BM_Insert_Dbase(benchmark::State& state) {
    // Starting at kRecords gives T20000 to T29999, the same list BM_Insert_Sqlite uses.
    std::vector<std::string> tickers = Tickers(kInserts, kRecords);
    for (auto _ : state) {
        // Creating the table is kept off the clock, as is building the shared tables if this is
        // the first benchmark to call Shared.
        state.PauseTiming();
        auto t = std::make_unique<DBASE>("fresh", NDX_CREATE, Shared().dir.c_str());
        t->MakeRecord(kFields);
        t->MakeIndex(&kTickerIndex);
        state.ResumeTiming();
        for (const std::string& ticker : tickers) {
            std::string r = Record(ticker);
            t->PutRawBuffer(r.data(), kRecordLength);
            if (!t->DbAdd()) state.SkipWithError("add failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}

void BM_Insert_Sqlite(benchmark::State& state) {
    std::vector<std::string> tickers = Tickers(kInserts, kRecords);
    std::string path = Shared().dir + "fresh.db";
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = OpenPlain(path, true);
        sqlite3_stmt* insert;
        sqlite3_prepare_v2(db, "INSERT INTO rec(ticker, data) VALUES (?1, ?2)", -1, &insert, nullptr);
        state.ResumeTiming();
        for (const std::string& ticker : tickers) PlainInsert(db, insert, ticker);
        state.PauseTiming();
        sqlite3_finalize(insert);
        sqlite3_close(db);
        // The timer has to be running again when the iteration ends, since the library stops it
        // itself after the last one.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}

}  // namespace

BENCHMARK(BM_Lookup_Dbase);
BENCHMARK(BM_Lookup_Sqlite);
BENCHMARK(BM_Scan_Dbase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan_Sqlite)->Unit(benchmark::kMillisecond);
// The count is fixed because one iteration is already 10,000 commits; three make 30,000 timed
// inserts for each side.
BENCHMARK(BM_Insert_Dbase)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Insert_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
