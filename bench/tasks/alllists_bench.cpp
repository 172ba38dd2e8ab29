// Work over every list of 50 lists of 1,000 members each (2,000 symbols, so
// each stands in about 25 lists): the status of 1,000 symbols set in every
// list, 100 symbols removed from every list, and every list rebuilt; beside
// each, the same key look-ups, changes and inserts on plain SQLite files, one
// transaction per list.
#include "bench/lists/benchsupport.h"
#include "market/attach.h"
#include "market/paths.h"
#include "market/userlist.h"
#include "tasks/alllists.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// 50 lists of 1,000 make 50,000 memberships over 2,000 symbols, hence 25 lists for each symbol on
// average.
constexpr int kLists = 50, kMembers = 1000, kPool = 2000, kChanged = 1000, kRemoved = 100;

// S0000 to S1999. The fixed width keeps every symbol the same length, and the sizes of the plain
// keys with it.
std::string Symbol(int i) {
    char name[9];
    std::snprintf(name, sizeof name, "S%04d", i);
    return name;
}
std::string ListName(int l) {
    char name[9];
    std::snprintf(name, sizeof name, "L%02d", l);
    return name;
}
// The members of list l: 1,000 of the pool, a different run for each list.
int Member(int l, int m) { return (l * 37 + m) % kPool; }

// The plain files' keys: kind, symbol, parent (up keys) as the list's own.
std::string UpKey(char kind, const std::string& symbol, const std::string& parent) {
    // The zero bytes are added as chars, because a C string literal would end at them. Kind 1,
    // S0007 and L03 give the bytes 01, "S0007", 00, "L03", 00. The zero after the symbol keeps a
    // look-up from matching a longer symbol that starts the same.
    return std::string(1, kind) + symbol + '\0' + parent + '\0';
}

// One table for each list, in list order, so Plain()[l] belongs to ListName(l). Filled by
// MakeLists and emptied at the end of main.
std::vector<std::unique_ptr<listbench::PlainTable>>& Plain() {
    static std::vector<std::unique_ptr<listbench::PlainTable>> tables;
    return tables;
}

// Must run before any benchmark. It writes the same memberships to the suite's lists and to the
// plain files, so both sides of each comparison work on equal data.
void MakeLists() {
    const std::string home = listbench::ScratchDir();
    setenv("TOV_HOME", home.c_str(), 1);
    AttachMarketLibrary();
    for (int l = 0; l < kLists; ++l) {
        const std::string name = ListName(l);
        UserList list(name.c_str(), 4, GetProjectPath());
        TBtree::WriteRun run(list);
        for (int m = 0; m < kMembers; ++m) list.SetParentChild(name.c_str(), Symbol(Member(l, m)).c_str(), 1, m + 1);
        run.commit();
        auto table = std::make_unique<listbench::PlainTable>(home + name + ".plain");
        sqlite3_exec(table->db(), "BEGIN", nullptr, nullptr, nullptr);
        for (int m = 0; m < kMembers; ++m) {
            const std::string symbol = Symbol(Member(l, m));
            // The down key, kind 0 with the list before the symbol. With the up key that follows,
            // each membership takes two rows, 2,000 in each table.
            table->insert(std::string(1, '\0') + name + '\0' + symbol + '\0', "");
            table->insert(UpKey('\1', symbol, name), "");
        }
        sqlite3_exec(table->db(), "COMMIT", nullptr, nullptr, nullptr);
        Plain().push_back(std::move(table));
    }
}

void BM_ChangeListStatuses(benchmark::State& state) {
    // Flipped after each pass, so no pass asks for the status the one before it has just set.
    int status = 0;
    for (auto _ : state) {
        ChangeListStatuses lists(nullptr, "");
        for (int i = 0; i < kChanged; ++i) lists.AddSymbol(Symbol(i).c_str());
        lists.ChangeSymbolsInAllLists(status);
        status = !status;
    }
    // Counts each symbol once for each list, 50,000 a pass, though a symbol stands in only about
    // half of the lists.
    state.SetItemsProcessed(state.iterations() * kLists * kChanged);
}

// Per list in one transaction: each symbol's up key looked up and, when
// present, replaced by the key of the other state.
void BM_PlainStatusChanges(benchmark::State& state) {
    // The kind byte stands for the status. The rows start as kind 1 and the swap after each pass
    // turns the direction round, so an even number of passes leaves them at kind 1, where
    // BM_PlainDelSyms looks for them.
    char from = '\1', to = '\2';
    for (auto _ : state) {
        for (auto& table : Plain()) {
            // One row is enough, since a table holds one list and a symbol stands at most once in
            // it.
            sqlite3_stmt* find = table->prepare("SELECT k FROM rows WHERE k >= ? AND k < ? LIMIT 1");
            sqlite3_stmt* remove = table->prepare("DELETE FROM rows WHERE k = ?");
            sqlite3_stmt* add = table->prepare("INSERT INTO rows VALUES (?, '')");
            sqlite3_exec(table->db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (int i = 0; i < kChanged; ++i) {
                // The half-open range covers every key that begins with low: after the symbol's
                // zero byte comes a list name starting with 'L', which sorts below 0xff.
                const std::string low = std::string(1, from) + Symbol(i) + '\0', high = low + '\xff';
                sqlite3_bind_blob(find, 1, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
                sqlite3_bind_blob(find, 2, high.data(), static_cast<int>(high.size()), SQLITE_STATIC);
                if (sqlite3_step(find) == SQLITE_ROW) {
                    // Copied out because the column's memory is no longer valid once the statement
                    // is reset.
                    std::string key(static_cast<const char*>(sqlite3_column_blob(find, 0)),
                                    sqlite3_column_bytes(find, 0));
                    sqlite3_reset(find);
                    sqlite3_bind_blob(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                    sqlite3_step(remove);
                    sqlite3_reset(remove);
                    // Only the kind byte differs between the two keys. The buffer may be changed
                    // here because remove, which was bound to it without a copy, has already run
                    // and been reset.
                    key[0] = to;
                    sqlite3_bind_blob(add, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                    sqlite3_step(add);
                    sqlite3_reset(add);
                } else {
                    // A miss needs the reset too: SQLite refuses new bindings on a statement that
                    // has been stepped and not reset.
                    sqlite3_reset(find);
                }
            }
            sqlite3_exec(table->db(), "COMMIT", nullptr, nullptr, nullptr);
        }
        std::swap(from, to);
    }
    state.SetItemsProcessed(state.iterations() * kLists * kChanged);
}

// The lists that hold symbol i, with its place in each (m in Member).
std::vector<std::pair<int, int>> Places(int i) {
    std::vector<std::pair<int, int>> places;
    for (int l = 0; l < kLists; ++l) {
        // Solves Member for m. The second modulo is there because % of a negative number is
        // negative or zero in C++. For symbol 5 and list 30, 5 - 1110 = -1105 becomes 895, and
        // Member(30, 895) is 2005 % 2000 = 5. For list 2, -69 becomes 1931, which is past the
        // 1,000 members, so that list doesn't hold it.
        const int m = ((i - l * 37) % kPool + kPool) % kPool;
        if (m < kMembers) places.emplace_back(l, m);
    }
    return places;
}

// 100 symbols removed from every list, each put back (untimed) after a pass.
void BM_DelSymsInAllLists(benchmark::State& state) {
    for (auto _ : state) {
        {
            // The inner block ends this object's life before the timing pauses, so its destructor
            // is measured and has run before the lists are opened again.
            CDelSymsInAllLists lists(nullptr, nullptr, 0);
            for (int i = 0; i < kRemoved; ++i) lists.AddSymbol(Symbol(i).c_str());
            lists.DeleteSymbolsInAllLists();
        }
        state.PauseTiming();
        for (int i = 0; i < kRemoved; ++i)
            for (const auto& [l, m] : Places(i)) {
                UserList list((ListName(l) + ".lis").c_str(), 2, GetProjectPath());
                // m + 1 is the number MakeLists gave this member, so the symbol returns to its old
                // place and each pass starts from the same lists.
                list.SetParentChild(ListName(l).c_str(), Symbol(i).c_str(), 1, m + 1);
            }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLists * kRemoved);
}

// Per list in one transaction: each symbol's up keys looked up, each removed
// with its down key; put back (untimed) after a pass.
void BM_PlainDelSyms(benchmark::State& state) {
    for (auto _ : state) {
        for (auto& table : Plain()) {
            sqlite3_stmt* find = table->prepare("SELECT k FROM rows WHERE k >= ? AND k < ?");
            sqlite3_stmt* remove = table->prepare("DELETE FROM rows WHERE k = ?");
            sqlite3_exec(table->db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (int i = 0; i < kRemoved; ++i) {
                const std::string low = std::string(1, '\1') + Symbol(i) + '\0', high = low + '\xff';
                sqlite3_bind_blob(find, 1, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
                sqlite3_bind_blob(find, 2, high.data(), static_cast<int>(high.size()), SQLITE_STATIC);
                // The keys are gathered before anything is deleted, because SQLite doesn't define
                // what a running SELECT returns once rows in its range are removed.
                std::vector<std::string> keys;
                while (sqlite3_step(find) == SQLITE_ROW)
                    keys.emplace_back(static_cast<const char*>(sqlite3_column_blob(find, 0)),
                                      sqlite3_column_bytes(find, 0));
                sqlite3_reset(find);
                for (const std::string& up : keys) {
                    // Cuts the list name out from between the prefix and the closing zero. For
                    // S0007 in L03 the up key has 11 bytes and low has 7, so 11 - 7 - 1 = 3 bytes
                    // remain, "L03".
                    const std::string parent = up.substr(low.size(), up.size() - low.size() - 1);
                    const std::string down = std::string(1, '\0') + parent + '\0' + Symbol(i) + '\0';
                    for (const std::string* key : {&up, &down}) {
                        sqlite3_bind_blob(remove, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
                        sqlite3_step(remove);
                        sqlite3_reset(remove);
                    }
                }
            }
            sqlite3_exec(table->db(), "COMMIT", nullptr, nullptr, nullptr);
        }
        state.PauseTiming();
        for (int i = 0; i < kRemoved; ++i)
            for (const auto& [l, m] : Places(i)) {
                // Both rows come back, the up key as kind 1, or the next pass would find nothing
                // to remove.
                Plain()[l]->insert(std::string(1, '\0') + ListName(l) + '\0' + Symbol(i) + '\0', "");
                Plain()[l]->insert(UpKey('\1', Symbol(i), ListName(l)), "");
            }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLists * kRemoved);
}

void BM_RebuildUserLists(benchmark::State& state) {
    for (auto _ : state) {
        CRebuildUserLists rebuild(nullptr, 1);
        rebuild.StartRebuild();
    }
    // Counts memberships, as BM_PlainRebuild does, although the plain copy moves two rows for
    // each.
    state.SetItemsProcessed(state.iterations() * kLists * kMembers);
}

// Per list: every row read and inserted into a new file, one transaction.
void BM_PlainRebuild(benchmark::State& state) {
    const std::string home = listbench::ScratchDir();
    for (auto _ : state) {
        for (std::size_t l = 0; l < Plain().size(); ++l) {
            listbench::PlainTable copy(home + "copy.plain");
            // Key order lets each insert go at the end of the new table's keys instead of
            // somewhere in the middle.
            sqlite3_stmt* scan = Plain()[l]->prepare("SELECT k, v FROM rows ORDER BY k");
            sqlite3_exec(copy.db(), "BEGIN", nullptr, nullptr, nullptr);
            while (sqlite3_step(scan) == SQLITE_ROW)
                copy.insert(
                    std::string(static_cast<const char*>(sqlite3_column_blob(scan, 0)), sqlite3_column_bytes(scan, 0)),
                    "");
            sqlite3_exec(copy.db(), "COMMIT", nullptr, nullptr, nullptr);
            // Ends the read on the source table, which stays open for the next pass.
            sqlite3_reset(scan);
        }
    }
    state.SetItemsProcessed(state.iterations() * kLists * kMembers);
}

BENCHMARK(BM_ChangeListStatuses)->Unit(benchmark::kMillisecond)->Iterations(4);
// Benchmarks run in the order they are registered, so this one precedes BM_PlainDelSyms. Its
// iteration count must stay even to leave the up keys at kind 1.
BENCHMARK(BM_PlainStatusChanges)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DelSymsInAllLists)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_PlainDelSyms)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_RebuildUserLists)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainRebuild)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv before the lists are built, which happens outside
    // every timing.
    benchmark::Initialize(&argc, argv);
    MakeLists();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroys the tables while main is still running instead of leaving them to static
    // destruction.
    Plain().clear();
    return 0;
}
