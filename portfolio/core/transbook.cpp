// The book's rows: adding, removing and addressing them by view, and the
// lists of open and closed rows kept in step. The lists have room for every
// record the array has room for, so an add that got its record can always
// list it.
#include "portfolio/core/transbook.h"

#include "market/calendar.h"
#include "market/datetext.h"

#include <algorithm>
#include <new>

// Takes the next number without using it up: two calls with no add between them give the same
// number, as Append is what moves it on.
void TransBook::NewRecord(Transaction& record) {
    record = Transaction{};
    record.SetNumber(nextNumber, 0);
}

// A record of another status is passed over with 1, so 1 does not prove that a row was added; 0
// means memory ran out.
int TransBook::Add(const Transaction& record) {
    if (record.status != 'O' && record.status != 'C' && record.status != '$') return 1;
    return Append(record);
}

// Changes the caller's own record to 'J', and it stays so even when the append fails.
int TransBook::AddJournal(Transaction& record) {
    if (record.status != 'C') return 1;
    record.status = 'J';
    return Append(record);
}

// Each list gets room for the whole capacity, since the rows could all be open or all closed.
// Append's push_back calls then cannot run out of memory halfway through an update.
bool TransBook::ReserveIndexes() {
    const size_t room = rows.items.capacity();
    try {
        openIndex.reserve(room);
        closedIndex.reserve(room);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int TransBook::Append(const Transaction& record) {
    const int at = rows.count;
    if (!rows.Put(at, record)) return 0;
    // Runs after Put, which may have raised the capacity, and before the count moves, so a failure
    // leaves the rows in use, the lists and the counts as they were.
    if (!ReserveIndexes()) {
        rows.items[at] = Transaction{};  // the records after count stay zero
        return 0;
    }
    ++rows.count;
    if (record.status == 'O') {
        openIndex.push_back(at);
        ++openCount;
    } else if (record.status == 'C') {
        closedIndex.push_back(at);
        ++closedCount;
    } else {
        // Journal rows are counted here along with cash movements.
        ++cashCount;
    }
    // Never goes down: with 1004 next, adding 1010 makes it 1011, while adding 1002 leaves 1004.
    nextNumber = std::max(nextNumber, record.TransactionNumber() + 1);
    return 1;
}

int TransBook::Remove(int arrayIndex) {
    if (arrayIndex < 0 || arrayIndex >= rows.count) return 0;
    rows.RemoveAt(arrayIndex);
    // The rows behind the removed one have moved down by one, so the stored indexes no longer fit.
    RebuildIndexes();
    return 1;
}

// Leaves the lists, counts and next number alone, so the new record must keep the status of the
// row it replaces.
int TransBook::SetAt(int arrayIndex, const Transaction& record) {
    if (arrayIndex < 0 || arrayIndex >= rows.count) return 0;
    rows.items[arrayIndex] = record;
    return 1;
}

int TransBook::RowCount(int view) const {
    if (view >= kViewTransaction && view <= kViewNotes) return rows.count;
    return view == kViewClosed ? closedCount : openCount;
}

// Rows of the closed and open views go through their lists; in the views from kViewTransaction to
// kViewNotes the row is the array index itself. The pointer holds until the block is reallocated
// or its rows move.
Transaction* TransBook::GetRow(int view, int row, int* arrayIndex, int* rowOut) {
    if (row < 0 || row >= RowCount(view)) return nullptr;
    int at = row;
    if (view == kViewClosed)
        at = closedIndex[row];
    else if (view < kViewTransaction || view > kViewNotes)
        at = openIndex[row];
    if (at >= rows.count) return nullptr;
    if (arrayIndex) *arrayIndex = at;
    if (rowOut) *rowOut = row;
    return &rows.items[at];
}

char TransBook::NextSub(int transaction) const {
    int largest = -1;
    for (int i = 0; i < rows.count; ++i)
        if (rows.items[i].TransactionNumber() == transaction)
            largest = std::max(largest, static_cast<int>(rows.items[i].number & 0xFF));
    // One past the largest sub-number, with gaps left unfilled: 0 and 2 give 3, and a transaction
    // with no rows gives 0.
    return static_cast<char>(largest + 1);
}

int TransBook::PurgeClosedYear(int year) {
    std::vector<bool> purge(rows.count);
    std::vector<uint32_t> numbers;  // of the closed positions purged, each to take one journal row with it
    for (int i = 0; i < rows.count; ++i) {
        const Transaction& t = rows.items[i];
        int day = 0, month = 0, closeYear = 0;
        j_to_dmy(cfbday(t.lastDate), &day, &month, &closeYear);
        if (t.status == 'C' && closeYear == year) {
            purge[i] = true;
            numbers.push_back(t.number);
        }
    }
    if (numbers.empty()) return 0;
    // A second pass, so that a journal row standing before its closed position is found too.
    // Numbers match with their sub-number, and each match is used up: two closed positions of one
    // number take at most two journal rows.
    for (int i = 0; i < rows.count && !numbers.empty(); ++i) {
        if (rows.items[i].status != 'J') continue;
        const auto match = std::find(numbers.begin(), numbers.end(), rows.items[i].number);
        if (match == numbers.end()) continue;
        purge[i] = true;
        numbers.erase(match);
    }
    int kept = 0;
    for (int i = 0; i < rows.count; ++i)
        if (!purge[i]) rows.items[kept++] = rows.items[i];
    std::fill(rows.items.begin() + kept, rows.items.begin() + rows.count, Transaction{});
    rows.count = kept;
    RebuildIndexes();
    return 1;
}

template <class Test>
int TransBook::AnyOpen(Test test) const {
    for (int i : openIndex)
        if (test(rows.items[i])) return 1;
    return 0;
}

int TransBook::HoldsSymbol(const char* symbol) const {
    return symbol && AnyOpen([&](const Transaction& t) { return t.Symbol() == symbol; });
}

int TransBook::HasSignal() const {
    return AnyOpen([](const Transaction& t) { return t.signal != 'H'; });
}

// A position opened on the day itself does not count.
int TransBook::HasOpenedAfter(short day) const {
    return AnyOpen([&](const Transaction& t) { return t.openDate > day; });
}

void TransBook::SortByNumber() {
    rows.SortByNumber();
    RebuildIndexes();
}

void TransBook::SortByDate() {
    rows.SortByDate();
    // Sorting moves the rows, so the lists must be rebuilt before a view is read again.
    RebuildIndexes();
    ComputeRunningBalance();
}

void TransBook::RebuildIndexes() {
    openIndex.clear();
    closedIndex.clear();
    cashCount = 0;
    for (int i = 0; i < rows.count; ++i) {
        const char status = rows.items[i].status;
        if (status == 'O')
            openIndex.push_back(i);
        else if (status == 'C')
            closedIndex.push_back(i);
        else
            ++cashCount;
    }
    openCount = static_cast<int>(openIndex.size());
    closedCount = static_cast<int>(closedIndex.size());
}

void TransBook::Clear() { *this = TransBook(); }
