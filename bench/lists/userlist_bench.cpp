// A three-level user list of about 5,000 members (10 sectors, 100 groups,
// 4,900 stocks): building it link by link and walking the whole tree from
// the root, through UserList; beside each, the same keys written and read on
// a plain SQLite table, one commit per link as the list file makes them.
#include "bench/lists/benchsupport.h"
#include "market/userlist.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Measures building a three-level tree and walking it, through UserList and on a plain SQLite
// table. Links supplies the same links to both sides. On the SQLite side each link becomes a down
// key, which lists children under a parent, and an up key, which starts from the child; the rows
// carry no value. Both walks recurse from the empty parent and count what they meet, and the count
// is checked against kMembers.
constexpr int kSectors = 10, kGroupsPerSector = 10, kStocksPerGroup = 49;
// 10 * (1 + 10 * (1 + 49)) = 5010, the root BIG not included.
constexpr int kMembers = kSectors * (1 + kGroupsPerSector * (1 + kStocksPerGroup));

struct Link {
    std::string parent, child;
    int16_t order;
};

// Every link of the list, parents before their children.
const std::vector<Link>& Links() {
    static const std::vector<Link> links = [] {
        std::vector<Link> all;
        char name[9], group[9];
        for (int s = 0; s < kSectors; ++s) {
            std::snprintf(name, sizeof name, "SECT%02d", s);
            std::string sector = name;
            all.push_back({"BIG", sector, static_cast<int16_t>(s)});
            for (int g = 0; g < kGroupsPerSector; ++g) {
                std::snprintf(group, sizeof group, "G%02d%02d", s, g);
                all.push_back({sector, group, static_cast<int16_t>(g)});
                for (int t = 0; t < kStocksPerGroup; ++t) {
                    std::snprintf(name, sizeof name, "T%02d%02d%02d", s, g, t);
                    // Stocks are numbered backwards, from 49 down to 1, so their order is the
                    // reverse of their names and of their insertion.
                    all.push_back({group, name, static_cast<int16_t>(kStocksPerGroup - t)});
                }
            }
        }
        return all;
    }();
    return links;
}

// The record-file key layout: char, text and 16-bit components.
struct KeyText {
    std::string bytes;
    KeyText& c(char v) {
        bytes += '\x01';
        bytes += v;
        return *this;
    }
    KeyText& s(const std::string& v) {
        bytes += '\x20';
        bytes += v;
        // The zero byte ends the text, so a name sorts before any longer name that begins with it.
        bytes += '\0';
        return *this;
    }
    KeyText& i(int16_t v) {
        // Adding 0x8000 and storing the high byte first makes plain byte comparison follow signed
        // order: -1 becomes 7FFF, 0 becomes 8000, 1 becomes 8001.
        uint16_t u = static_cast<uint16_t>(v + 0x8000);
        bytes += '\x40';
        bytes += static_cast<char>(u >> 8);
        bytes += static_cast<char>(u & 0xFF);
        return *this;
    }
    std::string key() const { return bytes + '\0'; }
};

// The order number stands before the child, so a range over one parent returns its children by
// order, not by name.
std::string DownKey(const Link& l) { return KeyText().c(0).s(l.parent).i(l.order).s(l.child).key(); }
std::string UpKey(const Link& l) { return KeyText().c(1).s(l.child).s(l.parent).i(l.order).key(); }

// Each level keeps its own node, so the recursion does not disturb the parent's position. Started
// at the empty parent it counts BIG as well.
int WalkList(UserList& list, const char* parent) {
    int count = 0;
    NODEKEEPER node;
    for (int found = list.FirstChild(parent, node); found; found = list.NextChild(node)) {
        count += 1 + WalkList(list, node.symbol);
    }
    return count;
}

// The children of parent in key order, with the lookup of each child's
// inactive up key that tells its state.
int WalkPlain(sqlite3_stmt* range, sqlite3_stmt* exact, const std::string& parent) {
    // low is the parent's prefix without the closing zero. What follows it is the 0x40 tag of the
    // order, which lies below 0xFF, so the range holds exactly this parent's children.
    std::string low = KeyText().c(0).s(parent).bytes, high = low + '\xFF';
    sqlite3_bind_blob(range, 1, low.data(), static_cast<int>(low.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(range, 2, high.data(), static_cast<int>(high.size()), SQLITE_TRANSIENT);
    std::vector<Link> children;
    while (sqlite3_step(range) == SQLITE_ROW) {
        const char* key = static_cast<const char*>(sqlite3_column_blob(range, 0));
        // After the prefix come the 0x40 tag, two order bytes, the 0x20 tag and the child's text,
        // at offsets 0, 1, 3 and 4. Bytes 80 05 give order 5.
        int16_t order =
            static_cast<int16_t>(((uint8_t(key[low.size() + 1]) << 8) | uint8_t(key[low.size() + 2])) - 0x8000);
        children.push_back({parent, std::string(key + low.size() + 4), order});
    }
    // The recursion binds this same statement again, which is why the children are collected and
    // the statement reset before descending.
    sqlite3_reset(range);
    int count = 0;
    for (const Link& child : children) {
        std::string inactive = KeyText().c(2).s(child.child).s(parent).i(child.order).key();
        sqlite3_bind_blob(exact, 1, inactive.data(), static_cast<int>(inactive.size()), SQLITE_TRANSIENT);
        // Only keys starting with 0 and 1 are inserted, so this lookup finds no row; its cost is
        // what counts.
        benchmark::DoNotOptimize(sqlite3_step(exact));
        sqlite3_reset(exact);
        count += 1 + WalkPlain(range, exact, child.child);
    }
    return count;
}

void UserListBuild(benchmark::State& state) {
    std::string dir = listbench::ScratchDir();
    for (auto _ : state) {
        UserList list("BIG.lis", 4, dir.c_str());
        for (const Link& l : Links())
            if (!list.SetParentChild(l.parent.c_str(), l.child.c_str(), 1, l.order))
                state.SkipWithError("insert refused");
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}

void PlainSqliteBuild(benchmark::State& state) {
    for (auto _ : state) {
        // The constructor deletes the previous file, so each iteration builds from nothing, with
        // opening and closing included in the time.
        listbench::PlainTable table(listbench::ScratchDir() + "plain-list.db");
        table.insert(DownKey({"", "BIG", 0}), "");
        table.insert(UpKey({"", "BIG", 0}), "");
        for (const Link& l : Links()) {
            // The explicit transaction joins the two inserts into a single commit per link.
            sqlite3_exec(table.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            table.insert(DownKey(l), "");
            table.insert(UpKey(l), "");
            sqlite3_exec(table.db(), "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}

void UserListWalk(benchmark::State& state) {
    // A directory of its own keeps this BIG.lis apart from the one UserListBuild writes.
    std::string dir = listbench::ScratchDir() + "walk/";
    std::filesystem::create_directory(dir);
    {
        // The inner scope destroys the writing list before the same file is opened again for the
        // walk.
        UserList list("BIG.lis", 4, dir.c_str());
        for (const Link& l : Links()) list.SetParentChild(l.parent.c_str(), l.child.c_str(), 1, l.order);
    }
    UserList list("BIG.lis", 1, dir.c_str());
    for (auto _ : state)
        if (WalkList(list, "") != kMembers + 1) state.SkipWithError("members missing");
    state.SetItemsProcessed(state.iterations() * kMembers);
}

void PlainSqliteWalk(benchmark::State& state) {
    listbench::PlainTable table(listbench::ScratchDir() + "plain-walk.db");
    table.insert(DownKey({"", "BIG", 0}), "");
    table.insert(UpKey({"", "BIG", 0}), "");
    for (const Link& l : Links()) {
        // The filling happens before the timed loop, so its commit per insert does not affect the
        // result.
        table.insert(DownKey(l), "");
        table.insert(UpKey(l), "");
    }
    sqlite3_stmt* range = table.prepare("SELECT k FROM rows WHERE k > ? AND k < ? ORDER BY k");
    sqlite3_stmt* exact = table.prepare("SELECT 1 FROM rows WHERE k = ?");
    for (auto _ : state)
        if (WalkPlain(range, exact, "") != kMembers + 1) state.SkipWithError("members missing");
    state.SetItemsProcessed(state.iterations() * kMembers);
}

BENCHMARK(PlainSqliteBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(UserListBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSqliteWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(UserListWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
