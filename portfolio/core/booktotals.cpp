// A book's totals and the journal's running balance, in one pass over the
// rows in array order. Each amount is worked out in double from the record's
// floats and added to its float total in one rounding. Positions in groups,
// indexes and sectors count in neither.
#include "portfolio/core/transbook.h"

#include "market/numtext.h"

#include <cmath>

namespace {

void AddTo(float& total, double amount) { total = static_cast<float>(total + amount); }

float Percent(float gain, float cost) {
    return cost == 0 ? 0.0f : static_cast<float>(static_cast<double>(gain) / cost * 100);
}

double CashAmount(const Transaction& t) { return t.stopKind == '-' || t.stopKind == 'F' ? -t.openPrice : t.openPrice; }

double Bought(const Transaction& t) { return static_cast<double>(t.openPrice) * t.shares; }
double Sold(const Transaction& t) { return static_cast<double>(t.lastClose) * t.shares; }

// What a row moves in or out of cash, for the journal.
double JournalAmount(const Transaction& t) {
    switch (t.status) {
    case '$':
        return CashAmount(t);
    case 'C':
        return t.kind == 'S' ? -(Sold(t) + t.closeFees) : Sold(t) - t.closeFees;
    case 'O':
    case 'J':
        if (t.IsNonTrading()) return 0;
        return t.kind == 'S' ? t.GetCost() : t.kind == 'B' ? -t.GetCost() : 0;
    default:
        return 0;
    }
}

// An amount in whole cents, as the journal shows it.
double Cents(double amount) {
    const double cents = str2dbl(dbl2str(static_cast<float>(std::fabs(amount)), 'D', nullptr, 0));
    return amount < 0 ? -cents : cents;
}

}  // namespace

void TransBook::ComputeTotals() {
    cash = invested = value = closedValue = openValue = closedCost = openCost = 0;
    for (int i = 0; i < rows.count; ++i) {
        const Transaction& t = rows.items[i];
        switch (t.status) {
        case '$':
            AddTo(cash, CashAmount(t));
            break;
        case 'J':
            if (t.kind == 'S')
                AddTo(cash, Bought(t) - t.openFees);
            else if (t.kind == 'B')
                AddTo(cash, -(Bought(t) + t.openFees));
            break;
        case 'C':
            if (t.kind == 'S') {
                AddTo(closedValue, t.GetCost());
                AddTo(closedCost, t.GetValue());
                AddTo(cash, -(Sold(t) + t.closeFees));
            } else {
                AddTo(closedValue, t.GetValue());
                AddTo(closedCost, t.GetCost());
                AddTo(cash, Sold(t) - t.closeFees);
            }
            break;
        case 'O': {
            if (t.IsNonTrading()) break;
            const float v = t.GetValue();
            if (t.kind == 'S') {
                AddTo(value, Bought(t) - v - t.openFees);
                AddTo(cash, Bought(t) - t.openFees);
                AddTo(openValue, t.GetCost());
                AddTo(openCost, v);
                break;
            }
            if (t.kind != 'B' && t.kind != 'T' && t.kind != 'D') break;
            AddTo(value, v);
            AddTo(openValue, v);
            if (t.kind == 'D') break;  // received at no cost
            AddTo(openCost, t.GetCost());
            AddTo(invested, t.GetCost());
            if (t.kind == 'B') AddTo(cash, -(Bought(t) + t.openFees));  // a transfer brought no cash
            break;
        }
        default:
            break;
        }
    }
    realizedGain = static_cast<float>(static_cast<double>(closedValue) - closedCost);
    unrealizedGain = static_cast<float>(static_cast<double>(openValue) - openCost);
    totalCurrent = static_cast<float>(static_cast<double>(openValue) + closedValue);
    totalCost = static_cast<float>(static_cast<double>(closedCost) + openCost);
    totalGain = static_cast<float>(static_cast<double>(totalCurrent) - totalCost);
    realizedGainPct = Percent(realizedGain, closedCost);
    unrealizedGainPct = Percent(unrealizedGain, openCost);
    totalGainPct = Percent(totalGain, totalCost);
    AddTo(value, cash);
}

void TransBook::ComputeRunningBalance() {
    runningBalance.assign(rows.count, 0.0);
    double balance = 0;
    for (int i = 0; i < rows.count; ++i) {
        balance += Cents(JournalAmount(rows.items[i]));
        runningBalance[i] = balance;
    }
}
