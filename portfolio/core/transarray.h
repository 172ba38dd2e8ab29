// TransArray: a portfolio's records in one contiguous block, the `count`
// records in use first and zero records after them to the capacity. An
// access past the capacity grows the block to hold it; where it cannot grow,
// the access gets the scratch record, and a negative index ends the program.
#pragma once

#include "portfolio/core/coreapi.h"
#include "portfolio/core/transaction.h"

#include <vector>

class SULVIK32CORE_API TransArray {
public:
    TransArray();

    // Record i, growing the block to hold it; the scratch record when it
    // cannot grow. A negative i shows "TransArray access error" and ends the
    // program with a failure status.
    Transaction* At(int i);
    // Stores the record as record i, growing the block to hold it: 1, or 0
    // when it cannot grow. A record stored just past the capacity is copied
    // in once, not zeroed first.
    int Put(int i, const Transaction& record);
    // Room for n records: 1, or 0 when the block cannot grow.
    int Grow(int n);
    // Address space for n records, so that growing up to them moves nothing;
    // the capacity stays as it is. Nothing when it cannot be had.
    void Reserve(int n);
    // Removes record i (0 to count - 1), moving the rest down; any other i is ignored.
    void RemoveAt(int i);
    // Stable sorts of the records in use (orders in arraysort.cpp).
    void SortByNumber();
    void SortByDate();
    // Releases the block; Clear also resets the scratch record.
    void Free();
    void Clear();

    int Max() const { return static_cast<int>(items.size()); }

    int count = 0;                   // records in use
    std::vector<Transaction> items;  // every record of the block; its size is the capacity
    Transaction scratch;             // zero with status 0xFF: what At gives when the block cannot grow
};
