// TransBook: one portfolio's records in memory, with the array positions of
// its open and closed rows, its totals and the journal's running balance.
// Invariant: every record of `rows` is an open, closed, cash or journal row,
// and openIndex and closedIndex hold the positions of the open and closed
// rows in array order (after every add, removal and sort). Journal rows,
// the opening legs of closed positions, live only in memory.
#pragma once

#include "portfolio/core/coreapi.h"
#include "portfolio/core/transarray.h"

#include <vector>

// View ids, those of the portfolio window's view buttons. Views 1003 to 1005
// show every row by array position, 1006 the closed rows, the others the
// open rows.
enum : int {
    kViewPortfolio = 1001,
    kViewStopLoss = 1002,
    kViewTransaction = 1003,
    kViewJournal = 1004,
    kViewNotes = 1005,
    kViewClosed = 1006,
    kViewStopped = 1007,  // the stopped positions of the report
};

class SULVIK32CORE_API TransBook {
public:
    TransBook() = default;

    // Zeroes the record and numbers it with the next number.
    void NewRecord(Transaction& record);
    // Appends an open, closed or cash record (any other status adds nothing
    // and gives 1); 0 when the array cannot grow.
    int Add(const Transaction& record);
    // For a closed record: turns the passed record into its journal row and
    // appends it (0 when the array cannot grow); any other record: 1.
    int AddJournal(Transaction& record);
    int Remove(int arrayIndex);
    int SetAt(int arrayIndex, const Transaction& record);
    int RowCount(int view) const;
    // The record of a view's row; null when there is no such row.
    Transaction* GetRow(int view, int row, int* arrayIndex = nullptr, int* rowOut = nullptr);
    // 1 + the largest sub-number of the transaction's records; 0 when it has none.
    char NextSub(int transaction) const;

    // Reads the records from the handle's position to the end of the file,
    // updating each position to `date` and adding it with its journal row,
    // then sorts by number and computes the totals. 1 when an update changed
    // a record. When the records cannot all be held or read, the book is
    // partial and will not be saved.
    int Load(int handle, short date, int locked, int first, int days);
    // Writes every record but the journal rows at the handle's position (a
    // kind 'K' as 'D'); 0 at a short write, and for a partial book, which
    // writes nothing.
    int Save(int handle) const;
    int IsPartial() const { return partial_; }

    // Stop-loss updates of the open positions; UpdateAll also recomputes the
    // totals when something changed. 1 when a record changed.
    int UpdateAll(short date, int force, int locked, int first, int days);
    int UpdateSymbol(const char* symbol, int force, int locked, int first, int days);
    // Removes the closed positions closed in the calendar year, with their
    // journal rows; 1 when any went.
    int PurgeClosedYear(int year);

    int HoldsSymbol(const char* symbol) const;
    int HasSignal() const;
    int HasOpenedAfter(short day) const;

    void SortByNumber();
    void SortByDate();  // also computes the running balance
    void RebuildIndexes();
    void ComputeTotals();
    // The journal's cash balance after each row, in whole cents, by array position.
    void ComputeRunningBalance();
    void Clear();

    float cash = 0;          // cash balance
    float invested = 0;      // cost of the open longs and transfers
    float value = 0;         // cash plus the holdings' market value
    float totalCurrent = 0;  // openValue + closedValue
    float closedValue = 0;   // the proceeds side of the closed positions
    float openValue = 0;     // the current side of the open positions
    float totalCost = 0;     // closedCost + openCost
    float closedCost = 0;
    float openCost = 0;
    float totalGain = 0, realizedGain = 0, unrealizedGain = 0;
    float totalGainPct = 0, realizedGainPct = 0, unrealizedGainPct = 0;
    int nextNumber = 1000;
    int openCount = 0, closedCount = 0, cashCount = 0;  // cashCount counts the journal rows too
    std::vector<int> openIndex;                         // array positions of the open rows
    std::vector<int> closedIndex;                       // array positions of the closed rows
    std::vector<double> runningBalance;                 // one entry per row after ComputeRunningBalance
    TransArray rows;

private:
    int Append(const Transaction& record);
    bool ReserveIndexes();
    template <class Test>
    int AnyOpen(Test test) const;

    bool partial_ = false;
};
