// The master ticker list over its record table: every operation finds the
// record by the exact "s" key of its symbol through the index "ticker", held
// open for that call only, and moves whole 158-byte records.
#include "market/masterlist.h"

#include "market/paths.h"
#include "platform/recfile/tablemark.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

const FLDINFO MasterListFields[] = {
    {"ticker", 4, 9},    {"cusip", 4, 9},    {"description", 4, 36},     {"market", 4, 3},  {"path", 4, 80},
    {"urc", 4, 7},       {"class", 1, 2},    {"active", 5, 2},           {"options", 5, 2}, {"netdrive", 5, 2},
    {"FirstDate", 1, 2}, {"LastData", 1, 2}, {"LastInterdayDate", 1, 2}, {"", 0, 0},
};

const NDXINFO MasterListIndex[] = {{"ticker", 1, {0, 0xFF}}};

MasterList::MasterList(int mode, const char* name, const char* directory) : DBASE(name, mode, directory) {
    if (mode == 4 && status == 0) {
        MakeRecord(MasterListFields);
        MakeIndex(MasterListIndex);
    }
}

MasterList::MasterList() : MasterList(1, "master", FirstLocalPath(GetEquityPaths())) {}

namespace {

// The index "ticker" of a table, open for one call, positioned on the record
// of a symbol when it is listed.
class TickerLookup {
public:
    TickerLookup(DBASE& table, const SymDesc& record) : table_(table) {
        if (table.status) return;
        TBtree::Glance glance(table);  // the index opened and searched at one look at the file
        handle_ = table.OpenIndex("ticker");
        if (handle_ <= 0) return;
        char symbol[sizeof record.ticker] = {};
        std::memcpy(symbol, record.ticker, sizeof symbol - 1);  // the caller's text may be unterminated
        char key[NDX_MAXKEY];
        table.MakeKey(handle_, key, "s", symbol);
        found_ = table.DbSearch(handle_, key, 1) != 0;
    }
    ~TickerLookup() {
        if (handle_ > 0) table_.CloseIndex(handle_);
    }
    bool open() const { return handle_ > 0; }
    int handle() const { return handle_; }
    bool found() const { return found_; }

private:
    DBASE& table_;
    int handle_ = 0;
    bool found_ = false;
};

// Entries a read-only look-up reads from its symbol on: a few at first, twice
// as many each time look-ups in their order ran past the last ones, so a
// single look-up reads little and a walk over the list opens it seldom.
constexpr int kFirstAhead = 8;
constexpr int kMostAhead = 256;
// Runs of entries kept at once, so that a walk over the stocks that also
// looks up a few other symbols (an index, a market) keeps its run.
constexpr std::size_t kRuns = 4;

struct Listed {
    std::string key;  // the entry's key in the index, without its end mark
    SymDesc record;
};

// Entries one read-only look-up read, every entry of the index from the
// first to the last of them, and the mark of the table they were read at.
struct Run {
    std::string directory;
    ll::TableMark mark;
    std::vector<Listed> entries;
    int ahead = kFirstAhead;
    bool used = false;  // a look-up was answered from the entries
    uint64_t lastUse = 0;
};

struct KeptListings {
    std::mutex mutex;
    Run runs[kRuns];
    uint64_t uses = 0;
};

// A fork waits for a look-up under way; the child keeps the entries, which
// are still the file's while their marks hold.
KeptListings& Kept() {
    static KeptListings* kept = [] {
        auto* made = new KeptListings;
        pthread_atfork([] { Kept().mutex.lock(); }, [] { Kept().mutex.unlock(); }, [] { Kept().mutex.unlock(); });
        return made;
    }();
    return *kept;
}

// The key of a symbol in the index "ticker" without its end mark
// (platform/recfile/keys.h): keys order as these bytes do.
std::string SymbolKey(const char* symbol) {
    std::string key(1, static_cast<char>(KEY_TEXT));
    key += symbol;
    key += '\0';
    return key;
}

// 1 when the entries hold the key, copying its first record; 0 when they
// cover it without holding it; -1 when it lies outside them.
int Answer(const std::vector<Listed>& entries, const std::string& key, SymDesc* record) {
    if (entries.empty() || key < entries.front().key || entries.back().key < key) return -1;
    const auto it = std::lower_bound(entries.begin(), entries.end(), key,
                                     [](const Listed& e, const std::string& k) { return e.key < k; });
    if (it->key != key) return 0;
    *record = it->record;
    return 1;
}

// The run a look-up of key that no run answered reads into: the run it
// follows in order (read again, longer when it served), else the one used
// longest ago (read afresh).
Run& RunFor(KeptListings& kept, const std::string& folder, const std::string& key) {
    Run* oldest = &kept.runs[0];
    Run* followed = nullptr;
    for (Run& run : kept.runs) {
        if (run.lastUse < oldest->lastUse) oldest = &run;
        if (run.directory == folder && !run.entries.empty() && run.entries.back().key < key &&
            (!followed || followed->entries.back().key < run.entries.back().key))
            followed = &run;
    }
    if (followed) {
        followed->ahead = followed->used ? std::min(followed->ahead * 2, kMostAhead) : kFirstAhead;
        return *followed;
    }
    oldest->ahead = kFirstAhead;
    return *oldest;
}

}  // namespace

int MasterList::FindListed(const char* directory, SymDesc* record) {
    char symbol[sizeof record->ticker] = {};
    std::memcpy(symbol, record->ticker, sizeof symbol - 1);
    const std::string key = SymbolKey(symbol);
    const std::string folder = directory ? directory : "";
    KeptListings& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.mutex);
    ++kept.uses;
    for (Run& run : kept.runs) {
        if (run.directory != folder) continue;
        SymDesc found;
        const int answer = Answer(run.entries, key, &found);
        if (answer >= 0 && run.mark.unchanged()) {
            if (answer) *record = found;
            run.used = true;
            run.lastUse = kept.uses;
            return answer;
        }
    }
    Run& run = RunFor(kept, folder, key);
    run.used = false;
    run.entries.clear();
    run.directory = folder;
    run.lastUse = kept.uses;
    run.mark = ll::TableMark();  // begun before the open: a write from here on shows
    MasterList list(NDX_READ, "master", directory);
    if (list.status) return -1;
    const bool keep = run.mark.take(list, "master", directory);
    TBtree::ReadRun reads(list);  // the entries read ahead in one read of the file
    TickerLookup lookup(list, *record);
    if (!lookup.found()) return 0;
    list.GetRawBuffer(reinterpret_cast<char*>(record), sizeof *record);
    if (!keep) return 1;
    run.entries.push_back({key, *record});
    for (int n = 1; n < run.ahead && list.DbNext(lookup.handle()); ++n) {
        char current[NDX_MAXKEY];
        const int length = list.CurrentKey(lookup.handle(), current);
        if (length < 1) break;
        Listed& next = run.entries.emplace_back(Listed{std::string(current, static_cast<size_t>(length - 1)), {}});
        list.GetRawBuffer(reinterpret_cast<char*>(&next.record), sizeof next.record);
    }
    return 1;
}

int MasterList::FindTicker(SymDesc* record) {
    TickerLookup lookup(*this, *record);
    if (!lookup.found()) return 0;
    GetRawBuffer(reinterpret_cast<char*>(record), sizeof *record);
    return 1;
}

int MasterList::AddTicker(SymDesc* record) {
    TickerLookup lookup(*this, *record);
    if (!lookup.open()) return 0;
    if (lookup.found()) return 1;
    PutRawBuffer(reinterpret_cast<const char*>(record), sizeof *record);
    return DbAdd();
}

int MasterList::DelTicker(SymDesc* record) {
    TickerLookup lookup(*this, *record);
    return lookup.found() ? DbDelete() : 0;
}

int MasterList::UpdateTicker(SymDesc* record) {
    TickerLookup lookup(*this, *record);
    if (!lookup.found()) return 0;
    PutRawBuffer(reinterpret_cast<const char*>(record), sizeof *record);
    return DbUpdate();
}
