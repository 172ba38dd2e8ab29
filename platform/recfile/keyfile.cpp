// Key-file calls: the catalogue of indexes, MakeKey, single-entry changes
// (each one commit) and the cursor moves.
#include "platform/recfile/internal/keyfile.h"

#include "platform/recfile/internal/keywriter.h"
#include "platform/recfile/internal/openfile.h"
#include "platform/recfile/internal/rewrites.h"
#include "platform/recfile/tbtree.h"

#include <cstring>
#include <utility>

namespace ll::recfile {
namespace {

// Serves index searches, walks and single-entry changes on a key file, and is the base that Table
// builds on. An open takes back a parked file through resume, or makes a fresh object through
// openFile and loadIndexes. A caller's key passes through keyBody, which checks it and drops its
// end mark, before it reaches a statement. Searches and steps move the cursor of their index,
// fetch reads the batches of entries, and keyCheck and currentKey answer from where the cursor
// stands. Handles are looked up in the catalogue kept in memory, which findIndex reloads once when
// one is missing.
constexpr int kSearchAhead = 8;  // entries read with a search, which a walk or the next search follows

// Key and value are compared as a pair, so entries with equal keys have a fixed order. After ("A",
// 5), kKeysAfter gives ("A", 7) before ("B", 1), and duplicates are neither skipped nor repeated.
constexpr const char* kKeysFrom =
    "SELECT key, value FROM ll_key WHERE handle = ?1 AND (key, value) >= (?2, ?3)"
    " ORDER BY key, value LIMIT ?4";
constexpr const char* kKeysAfter =
    "SELECT key, value FROM ll_key WHERE handle = ?1 AND (key, value) > (?2, ?3)"
    " ORDER BY key, value LIMIT ?4";
// Descending order makes the limit keep the entries nearest the start, so rows arrive in the order
// of a backward walk.
constexpr const char* kKeysBefore =
    "SELECT key, value FROM ll_key WHERE handle = ?1 AND (key, value) < (?2, ?3)"
    " ORDER BY key DESC, value DESC LIMIT ?4";

}  // namespace

// Only the first 33 bytes of a name count. A null name becomes empty, which createNdx and openNdx
// refuse.
std::string_view StoredName(const char* name) { return name ? std::string_view(name, strnlen(name, 33)) : ""; }

// 0xFF is no component tag, so a refused buffer handed on to a search is refused there as
// malformed.
int RefuseKey(char* out) {
    if (out) out[0] = static_cast<char>(0xFF);
    return -1;
}

Opened KeyFile::open(const std::string& path, int mode) {
    std::shared_ptr<FileLock> lock;
    std::unique_ptr<KeyFile> file = FindParked(path, mode, FileKind::Keys, lock);
    if (file && file->resume(mode, lock)) return {std::move(file), NDX_OK};
    // The lock may be held already, even when no parked file was found or resume refused it;
    // OpenFile then uses it instead of taking another.
    file.reset(new KeyFile(mode, FileKind::Keys));
    int status = file->openFile(path, mode, lock);
    if (status == NDX_OK && !file->loadIndexes()) status = NDX_EBADFILE;
    if (status != NDX_OK) file.reset();
    return {std::move(file), status};
}

int KeyFile::openFile(const std::string& path, int mode, std::shared_ptr<FileLock>& lock) {
    int status = OpenFile(path, mode, kind_, pair_, lock, conn_, stamp_);
    if (status != NDX_OK) return status;
    lock_ = lock;
    path_ = path;
    identity_ = lock->identity();
    return NDX_OK;
}

bool KeyFile::resume(int mode, std::shared_ptr<FileLock> lock) {
    HeaderReading now;
    if (!stamp_.read(*lock, now) || (mode != NDX_READ && (!conn_.writable() || !CanWrite(path_)))) return false;
    // Every commit changes the header, and a table's header tells it from any
    // other table, so a table whose header is as it was is as it was. Other
    // files are read again, from the file and not from pages kept in memory,
    // which could be those of another file that was copied in its place.
    if (now.header != stamp_.header() || kind_ == FileKind::Keys) {
        int64_t pair = 0;
        conn_.forgetPages();
        lookups_.clear();
        if (CheckSchema(conn_, kind_, pair) != NDX_OK || pair != pair_ || !loadState()) return false;
    }
    stamp_.keep(now);
    mode_ = mode;
    lock_ = std::move(lock);
    return true;
}

bool KeyFile::suspend() {
    // The lock is given up only after both checks pass, so a refusal leaves lock_ and the cursors
    // as they were.
    if (!conn_.idle() || !conn_.keepJournal(false)) return false;
    dormant_ = FileLock::sleep(std::move(lock_));
    cursors_.clear();
    return true;
}

KeyFile::~KeyFile() = default;

bool KeyFile::loadIndexes() {
    const int64_t counter = conn_.changeCounter();  // before the read: a commit during it shows as a change
    Query q(conn_, "SELECT handle, name, type, key_length, fields FROM ll_index");
    std::vector<IndexDef> defs;
    while (q.row()) {
        IndexDef d{static_cast<int>(q.integer(0)), std::string(q.blob(1)), static_cast<int>(q.integer(2)),
                   static_cast<int>(q.integer(3)), std::string(q.blob(4))};
        // makeKey and currentKey bound what they write by keyLength, so one length outside 1 to
        // NDX_MAXKEY fails the whole load, and the list held before stays.
        if (d.keyLength < 1 || d.keyLength > NDX_MAXKEY) return false;
        defs.push_back(std::move(d));
    }
    if (q.failed()) return false;
    indexes_ = std::move(defs);
    catalogueCounter_ = counter;
    return true;
}

// Another connection may have added the index since the last load, so a miss reloads the catalogue
// once. The pointer leads into indexes_ and lasts only until that list changes.
const IndexDef* KeyFile::findIndex(int handle) {
    for (int pass = 0; pass < 2; ++pass) {
        for (const IndexDef& d : indexes_)
            if (d.handle == handle) return &d;
        if (pass == 0 && !loadIndexes()) break;
    }
    return nullptr;
}

// The bytes 20 'A' 00 00 have length 4 and give the body 20 'A' 00. A lone end mark is a valid key
// with an empty body.
bool KeyFile::keyBody(int index, const char* key, std::string& body) {
    const IndexDef* def = findIndex(index);
    if (!def) return false;
    int length = KeyLength(key, def->keyLength);
    if (length < 1) return false;
    body.assign(key, static_cast<std::size_t>(length - 1));
    return true;
}

std::unique_ptr<WriteTransaction> KeyFile::beginWrite() {
    if (!writable()) return nullptr;
    auto transaction = std::make_unique<WriteTransaction>(conn_);
    return transaction->ok() ? std::move(transaction) : nullptr;
}

int KeyFile::createNdx(const char* name, int type, int keyLength) {
    std::string_view stored = StoredName(name);
    if (!writable() || keysFollowRecords() || stored.empty() || keyLength < 1 || keyLength > NDX_MAXKEY) return -1;
    // An index made inside a write run could be undone with the run, behind
    // the catalogue kept here: indexes are made outside runs.
    if (conn_.inWriteTransaction()) return -1;
    WriteTransaction t(conn_);
    if (!t.ok()) return -1;
    int64_t handle;
    {
        // Read inside the write transaction, so that two processes making indexes cannot both get
        // the same handle.
        Query next(conn_, "SELECT next_index FROM ll_file");
        if (!next.row()) return -1;
        handle = next.integer(0);
    }
    {
        Query add(conn_, "INSERT INTO ll_index VALUES (?1, ?2, ?3, ?4, x'')");
        add.bind(1, handle).bind(2, stored).bind(3, type).bind(4, keyLength);
        if (!add.done()) return -1;  // the name is taken
    }
    {
        Query bump(conn_, "UPDATE ll_file SET next_index = next_index + 1, generation = generation + 1");
        if (!bump.done()) return -1;
    }
    if (!t.commit()) return -1;
    // Added only once the commit has succeeded, so the list never names an index the file lacks.
    // catalogueCounter_ keeps its old value, which sends openNdx to the file once the counter has
    // moved.
    indexes_.push_back({static_cast<int>(handle), std::string(stored), type, keyLength, std::string()});
    return static_cast<int>(handle);
}

int KeyFile::openNdx(const char* name) {
    std::string_view stored = StoredName(name);
    if (stored.empty()) return -1;
    if (catalogueCounter_ >= 0 && conn_.changeCounter() == catalogueCounter_) {  // nothing committed since it was read
        for (const IndexDef& d : indexes_)
            if (d.name == stored) return d.handle;
        return -1;
    }
    Query q(conn_, "SELECT handle FROM ll_index WHERE name = ?1");
    q.bind(1, stored);
    return q.row() ? static_cast<int>(q.integer(0)) : -1;
}

// Each argument is a pointer, also for 'c' and 'i'. The writer remembers a component that did not
// fit, and finish reports it. With a key length of 5, the text "AB" fits exactly (tag, two
// characters, NUL, end mark) while "ABC" needs 6 and is refused.
int KeyFile::makeKey(int index, char* out, const char* format, va_list args) {
    const IndexDef* def = out && format ? findIndex(index) : nullptr;
    if (!def) return RefuseKey(out);
    KeyWriter writer(out, def->keyLength);
    for (const char* f = format; *f; ++f) {
        switch (*f) {
        case 'c': {
            const char* c = va_arg(args, const char*);
            if (!c) return RefuseKey(out);
            writer.byte(static_cast<unsigned char>(*c));
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            if (!s) return RefuseKey(out);
            writer.text(s);
            break;
        }
        case 'i': {
            const int16_t* i = va_arg(args, const int16_t*);
            if (!i) return RefuseKey(out);
            writer.number(*i);
            break;
        }
        default:
            return RefuseKey(out);
        }
    }
    int length = writer.finish();
    return length < 0 ? RefuseKey(out) : length;
}

int KeyFile::insertKey(int index, const char* key, long value) {
    std::string body;
    if (!writable() || keysFollowRecords() || !keyBody(index, key, body)) return -1;
    Query q(conn_, "INSERT INTO ll_key VALUES (?1, ?2, ?3)");
    q.bind(1, index).bind(2, body).bind(3, value);
    const bool added = q.done();  // an entry already there breaks the primary key
    conn_.wrote();
    return added ? 0 : -1;
}

int KeyFile::deleteKey(int index, const char* key, long value) {
    std::string body;
    if (!writable() || keysFollowRecords() || !keyBody(index, key, body)) return -1;
    Query q(conn_, "DELETE FROM ll_key WHERE handle = ?1 AND key = ?2 AND value = ?3");
    q.bind(1, index).bind(2, body).bind(3, value);
    // A delete that matches no entry still runs to its end, so the count of changed rows tells
    // whether there was one.
    const bool deleted = q.done() && conn_.changes() == 1;
    conn_.wrote();
    return deleted ? 0 : -1;
}

long KeyFile::locate(int index, const char* key, int mode) {
    std::string body;
    if ((mode != NDX_EXACT && mode != NDX_PREFIX) || !keyBody(index, key, body)) return -1;
    Cursor& c = cursor(index);
    int ahead = kSearchAhead;
    if (mode == NDX_EXACT) {
        const int64_t stamp = changeStamp();
        // A hit needs no statement, but the cursor must still move there so that a following step
        // starts from this entry.
        if (const Entry* kept = lookups_.find(index, body, stamp)) {
            c.moveTo(*kept);
            return static_cast<long>(kept->value);
        }
        ahead = lookups_.ahead(index, stamp, kSearchAhead);
    }
    if (!c.seek(*this, index, body, ahead)) return -1;
    const std::string& found = c.entry().key;
    // The body keeps the NUL of a text, so a prefix matches whole components: 20 'A' 'B' 00 does
    // not match a key holding "ABC". The cursor has moved even when the match fails.
    bool match = mode == NDX_EXACT ? found == body : found.compare(0, body.size(), body) == 0;
    if (match && mode == NDX_EXACT) lookups_.keep(index, c.readAheadStamp(), c.readAhead(), ahead);
    return match ? static_cast<long>(c.entry().value) : -1;
}

long KeyFile::step(int index, bool forward) {
    Cursor& c = cursor(index);
    return c.step(*this, index, forward) ? static_cast<long>(c.entry().value) : -1;
}

int KeyFile::keyCheck(int index, const char* key) {
    std::string body;
    const Cursor& c = cursor(index);
    if (c.place() != Cursor::Place::OnEntry || !keyBody(index, key, body)) return 0;
    return c.entry().key.compare(0, body.size(), body) == 0 ? NDX_KEYMATCH : 0;
}

int KeyFile::currentKey(int index, char* out) {
    const Cursor& c = cursor(index);
    if (!out || c.place() != Cursor::Place::OnEntry) return -1;
    const std::string& key = c.entry().key;
    // The caller's buffer holds the index's keys; a longer one could only come
    // from a damaged file.
    const IndexDef* def = findIndex(index);
    // The added byte is the end mark, which stored keys lack. For an unknown index only an empty
    // key passes.
    if (key.size() + 1 > static_cast<std::size_t>(def ? def->keyLength : 1)) return -1;
    std::memcpy(out, key.data(), key.size());
    out[key.size()] = static_cast<char>(KEY_END);
    return static_cast<int>(key.size()) + 1;
}

// Tells whether rows read at stamp still hold. If the counter went from 40 to 42 through noted
// rewrites of records 7 and 9, rows of records 3 and 5 hold and stamp moves on, so the next check
// is a plain comparison; a row of record 7 makes it false.
bool KeyFile::keeps(int64_t& stamp, std::span<const Entry> rows) {
    const int64_t now = conn_.changeStamp();
    if (now == stamp) return true;
    int64_t from = 0, to = 0;
    if (!Connection::OthersOnlyBetween(stamp, now, from, to) || !RewritesSpare({identity_, pair_}, from, to, rows))
        return false;
    stamp = now;
    return true;
}

const char* KeyFile::fetchStatement(int, const FetchFrom& from) const {
    return !from.forward ? kKeysBefore : from.inclusive ? kKeysFrom : kKeysAfter;
}

bool KeyFile::fetch(int index, const FetchFrom& from, int limit, std::vector<Entry>& out) {
    conn_.readInRun();
    Query q(conn_, fetchStatement(index, from));
    q.bind(1, index).bind(2, from.key).bind(3, from.value).bind(4, limit);
    out.clear();
    while (q.row()) {
        Entry e;
        e.key = q.blob(0);
        e.value = q.integer(1);
        // Only a statement with a third column, which a subclass may supply through
        // fetchStatement, fills the record data.
        if (q.columns() > 2) e.data = q.blob(2);
        out.push_back(std::move(e));
    }
    return !q.failed();
}

}  // namespace ll::recfile
