// The master ticker list over its record table: every operation finds the
// record by the exact "s" key of its symbol through the index "ticker", held
// open for that call only, and moves whole 158-byte records.
#include "market/masterlist.h"

#include "market/paths.h"
#include "platform/recfile/tablemark.h"

#include <pthread.h>

#include <algorithm>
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

struct Listed {
    std::string key;  // the entry's key in the index, without its end mark
    SymDesc record;
};

// The entries the last read-only look-up read, every entry of the index from
// the first to the last of them, and the mark of the table they were read at.
struct KeptListing {
    std::mutex mutex;
    std::string directory;
    ll::TableMark mark;
    std::vector<Listed> entries;
    int ahead = kFirstAhead;
    bool used = false;  // a look-up was answered from the entries
};

// A fork waits for a look-up under way; the child keeps the entries, which
// are still the file's while its mark holds.
KeptListing& Kept() {
    static KeptListing* kept = [] {
        auto* made = new KeptListing;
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

}  // namespace

int MasterList::FindListed(const char* directory, SymDesc* record) {
    char symbol[sizeof record->ticker] = {};
    std::memcpy(symbol, record->ticker, sizeof symbol - 1);
    const std::string key = SymbolKey(symbol);
    const std::string folder = directory ? directory : "";
    KeptListing& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.mutex);
    if (kept.directory == folder) {
        SymDesc found;
        const int answer = Answer(kept.entries, key, &found);
        if (answer >= 0 && kept.mark.unchanged()) {
            if (answer) *record = found;
            kept.used = true;
            return answer;
        }
    }
    kept.ahead = kept.used ? std::min(kept.ahead * 2, kMostAhead) : kFirstAhead;
    kept.used = false;
    kept.entries.clear();
    kept.directory = folder;
    kept.mark = ll::TableMark();  // begun before the open: a write from here on shows
    MasterList list(NDX_READ, "master", directory);
    if (list.status) return -1;
    const bool keep = kept.mark.take(list, "master", directory);
    TBtree::ReadRun run(list);  // the entries read ahead in one read of the file
    TickerLookup lookup(list, *record);
    if (!lookup.found()) return 0;
    list.GetRawBuffer(reinterpret_cast<char*>(record), sizeof *record);
    if (!keep) return 1;
    kept.entries.push_back({key, *record});
    for (int n = 1; n < kept.ahead && list.DbNext(lookup.handle()); ++n) {
        char current[NDX_MAXKEY];
        const int length = list.CurrentKey(lookup.handle(), current);
        if (length < 1) break;
        Listed& next = kept.entries.emplace_back(Listed{std::string(current, static_cast<size_t>(length - 1)), {}});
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
