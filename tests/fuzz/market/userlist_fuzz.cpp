// Feeds arbitrary keys to a user list (or arbitrary bytes as its whole file):
// every walk over it must end within as many steps as the file has keys (or
// bytes, for a whole file), and
// in a file of sound pages a refused insert must leave the keys as they were
// and an accepted one must show among the parent's children (a damaged file
// that SQLite does not notice may lose what is written into it); then states
// change, links go, a symbol is renamed and a subtree removed, and the walks
// must still end.
#include "market/userlist.h"
#include "market/userlistkeys.h"
#include "tests/fuzz/support/fuzzhome.h"
#include "tests/fuzz/support/listdump.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr char kFile[] = "FUZZ.lis";

std::string Path() { return lltest::FuzzHome() + kFile; }

// A fresh list file holding exactly the dump's keys, written past the
// library's checks as a damaged or foreign file could hold them.
void WriteList(const lltest::ListDump& dump) {
    std::filesystem::remove(Path());
    if (dump.ordered) {
        UserList made(kFile, 4, lltest::FuzzHome().c_str());
    } else {
        TBtree made(kFile, 4, lltest::FuzzHome().c_str());
        made.CreateNdx("links", 1, 40);
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(Path().c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(db, "BEGIN; DELETE FROM ll_key", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO ll_key VALUES (0, ?1, 0)", -1, &insert, nullptr);
        for (const std::string& key : dump.keys) {
            sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

// Every key of the list, and the names its links hold.
std::vector<std::string> Keys(UserList& list, std::set<std::string>& names) {
    std::vector<std::string> keys;
    char key[NDX_MAXKEY];
    const char everyKey[] = {KEY_END};
    for (long v = list.Locate(0, everyKey, NDX_PREFIX); v != -1; v = list.Next(0)) {
        const int length = list.CurrentKey(0, key);
        if (length <= 0) continue;
        keys.emplace_back(key, static_cast<std::size_t>(length));
        NODEKEEPER node;
        if (ll::DecodeLinkKey(reinterpret_cast<unsigned char*>(key), static_cast<std::size_t>(length), list.ordered,
                              node)) {
            names.insert(node.parent);
            names.insert(node.symbol);
        }
    }
    return keys;
}

// Walks every way from a name; aborts when a walk goes on longer than the
// file has keys, which only a loop can do.
void Walk(UserList& list, const char* name, std::size_t limit) {
    NODEKEEPER node, last;
    std::size_t steps = 0;
    for (int found = list.FirstChild(name, node); found; found = list.NextChild(node), ++steps) {
        if (steps > limit) std::abort();
        last = node;
    }
    if (steps > 0)
        for (std::size_t back = 0; list.PrevChild(last); ++back)
            if (back > limit) std::abort();
    steps = 0;
    for (int found = list.FindSymbol(name, node); found; found = list.FindNextSymbol(node), ++steps)
        if (steps > limit) std::abort();
    if (list.Children(name).size() > limit) std::abort();
    list.GetParent(name, node);
}

void WalkAll(UserList& list, const std::set<std::string>& names, std::size_t limit) {
    for (const std::string& name : names) Walk(list, name.c_str(), limit);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lltest::FuzzHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const bool wholeFile = lltest::IsWholeFile(data, size);
    if (wholeFile) {
        std::filesystem::remove(Path());
        lltest::WriteFuzzFile(Path(), data, size);
    } else {
        WriteList(lltest::DecodeListDump(data, size));
    }
    UserList list(kFile, 2, lltest::FuzzHome().c_str());
    if (list.status) return 0;
    std::set<std::string> found;
    const std::vector<std::string> before = Keys(list, found);
    // A damaged file may show other keys to a search than to a walk from the
    // start, but never more than it has bytes.
    const std::size_t limit = wholeFile ? size : before.size() + 2;
    std::vector<std::string> names(found.begin(), found.end());
    if (names.size() > 12) names.resize(12);
    const std::set<std::string> walked(names.begin(), names.end());
    WalkAll(list, walked, limit);
    if (names.size() < 2) return 0;

    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        const char* parent = names[i].c_str();
        const char* child = names[(i + size) % names.size()].c_str();
        list.IsCircRef(parent, child);
        list.CanRename(parent, child);
    }
    const char* parent = names[size % names.size()].c_str();
    const char* child = names[(size / 3 + 1) % names.size()].c_str();
    std::set<std::string> ignored;
    const std::vector<std::string> keys = Keys(list, ignored);
    if (list.SetParentChild(parent, child, 1, 7)) {
        bool listed = false;
        for (const NODEKEEPER& node : list.Children(parent)) listed |= std::strncmp(node.symbol, child, 8) == 0;
        if (!listed && !wholeFile) std::abort();
    } else if (Keys(list, ignored) != keys && !wholeFile) {
        std::abort();
    }
    const std::size_t grown = limit + 2;
    list.ChangeStatus(child, 0);
    WalkAll(list, walked, grown);
    list.DelSingleParentChild(parent, child);
    list.Rename(child, "ZZFUZZ");
    WalkAll(list, walked, grown);
    NODEKEEPER link;
    if (list.GetParent(names.back().c_str(), link)) list.DelParentChild(link.parent, names.back().c_str());
    WalkAll(list, walked, grown);
    return 0;
}
