// Stop-loss updates over a book's open positions. Each position is updated
// on a copy that replaces it only when the update reports a change, so an
// update that finds nothing new leaves the book as it was, to the byte.
#include "portfolio/core/transbook.h"

#include "market/calendar.h"
#include "platform/base/asciicase.h"

#include <string>

namespace {

template <class Wanted>
int UpdateOpen(TransBook& book, Wanted wanted, short date, int force, int locked, int first, int days) {
    int changed = 0;
    for (int i : book.openIndex) {
        Transaction copy = book.rows.items[i];
        if (!wanted(copy) || !copy.Update(locked, first, days, date, force)) continue;
        book.rows.items[i] = copy;
        changed = 1;
    }
    return changed;
}

}  // namespace

int TransBook::UpdateAll(short date, int force, int locked, int first, int days) {
    const int changed = UpdateOpen(
        *this, [](const Transaction&) { return true; }, date, force, locked, first, days);
    if (changed) ComputeTotals();
    return changed;
}

int TransBook::UpdateSymbol(const char* symbol, int force, int locked, int first, int days) {
    if (!symbol) return 0;
    const std::string wanted = ll::AsciiLowerText(symbol);
    auto same = [&](const Transaction& t) { return ll::AsciiLowerText(t.Symbol()) == wanted; };
    return UpdateOpen(*this, same, kNoDate, force, locked, first, days);
}
