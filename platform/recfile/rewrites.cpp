// The process's ledger of record rewrites: per file, the records rewritten
// by the latest run of consecutive noted commits.
#include "platform/recfile/internal/rewrites.h"

#include <pthread.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

namespace ll::recfile {
namespace {

// A walk reads ahead at most a few hundred entries, each of which may see a
// commit before it is stepped onto; a longer run keeps only its latest part.
constexpr std::size_t kKeptRewrites = 4096;
// Files written in turn; the run of a file beyond these is forgotten.
constexpr std::size_t kKeptFiles = 16;

struct Run {
    int64_t first = 0;            // the counter before the run's first commit
    std::deque<int64_t> numbers;  // the record each commit rewrote, in counter order
};

struct Ledger {
    std::mutex mutex;
    std::map<RewrittenFile, Run> runs;
};

// Never destroyed (a late write in another thread may still note one); a
// fork waits for a note under way, so the child's copy is whole.
Ledger& ledger() {
    static Ledger* l = [] {
        Ledger* made = new Ledger;
        pthread_atfork([] { ledger().mutex.lock(); }, [] { ledger().mutex.unlock(); }, [] { ledger().mutex.unlock(); });
        return made;
    }();
    return *l;
}

}  // namespace

void NoteRewrite(const RewrittenFile& file, int64_t before, int64_t number) {
    Ledger& l = ledger();
    std::lock_guard<std::mutex> guard(l.mutex);
    auto it = l.runs.find(file);
    if (it == l.runs.end()) {
        if (l.runs.size() >= kKeptFiles) l.runs.erase(l.runs.begin());
        it = l.runs.emplace(file, Run{}).first;
    }
    Run& run = it->second;
    if (run.numbers.empty() || before != run.first + static_cast<int64_t>(run.numbers.size())) {
        run.first = before;  // something else committed since the run's last: a new run
        run.numbers.clear();
    }
    run.numbers.push_back(number);
    if (run.numbers.size() > kKeptRewrites) {
        run.numbers.pop_front();
        ++run.first;
    }
}

bool RewritesSpare(const RewrittenFile& file, int64_t from, int64_t to, std::span<const Entry> rows) {
    if (from < 0 || to <= from) return false;
    Ledger& l = ledger();
    std::lock_guard<std::mutex> guard(l.mutex);
    auto it = l.runs.find(file);
    if (it == l.runs.end()) return false;
    const Run& run = it->second;
    if (from < run.first || to > run.first + static_cast<int64_t>(run.numbers.size())) return false;
    for (auto n = run.numbers.begin() + (from - run.first), end = run.numbers.begin() + (to - run.first); n != end; ++n)
        if (std::any_of(rows.begin(), rows.end(), [&](const Entry& e) { return e.value == *n; })) return false;
    return true;
}

}  // namespace ll::recfile
