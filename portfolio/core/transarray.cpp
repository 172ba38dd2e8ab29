// The record block: grown on demand, records shifted down on removal, so
// the records in use stay contiguous and the rest stay zero.
#include "portfolio/core/transarray.h"

#include "platform/winmsg/fatal.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

// Runs a step that takes memory: 1, or 0 when it could not have it.
template <class Step>
int Allocates(Step step) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    return 1;
}

Transaction NoRecord() {
    Transaction none{};
    none.status = static_cast<char>(0xFF);
    return none;
}

}  // namespace

TransArray::TransArray() : scratch(NoRecord()) {}

Transaction* TransArray::At(int i) {
    if (i < 0) FatalAppExitA(0, "TransArray access error");
    if (i >= Max() && !Grow(i + 1)) return &scratch;
    return &items[i];
}

int TransArray::Put(int i, const Transaction& record) {
    if (i != Max()) {
        Transaction* slot = At(i);
        if (slot == &scratch) return 0;
        *slot = record;
        return 1;
    }
    return Allocates([&] { items.push_back(record); });
}

int TransArray::Grow(int n) {
    if (n <= Max()) return 1;
    return Allocates([&] { items.resize(n); });
}

void TransArray::Reserve(int n) {
    Allocates([&] { items.reserve(n); });
}

void TransArray::RemoveAt(int i) {
    if (i < 0 || i >= count) return;
    std::copy(items.begin() + i + 1, items.begin() + count, items.begin() + i);
    items[--count] = Transaction{};
}

void TransArray::Free() {
    std::vector<Transaction>().swap(items);
    count = 0;
}

void TransArray::Clear() {
    Free();
    scratch = NoRecord();
}
