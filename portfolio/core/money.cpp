// A position's money figures. A long pays its fees on top of the price, a
// short's fees reduce what its sale brought in, so a short's fees count
// negative in its cost.
#include "portfolio/core/transaction.h"

#include <cmath>

float Transaction::GetValue() const { return static_cast<float>(static_cast<double>(lastClose) * shares); }

float Transaction::GetFees() const {
    double fees = openFees;
    if (status == 'C') fees += closeFees;
    return static_cast<float>(kind == 'S' ? -fees : fees);
}

float Transaction::GetCost() const {
    return static_cast<float>(static_cast<double>(GetFees()) + static_cast<double>(openPrice) * shares);
}

float Transaction::GetGain() const {
    const double cost = GetCost(), value = GetValue();
    return static_cast<float>(kind == 'S' ? cost - value : value - cost);
}

float Transaction::GetGainPct() const {
    const float cost = GetCost();
    if (cost == 0) return 0;
    return static_cast<float>(static_cast<double>(GetGain()) / std::fabs(static_cast<double>(cost)) * 100);
}

float Transaction::GetProceeds() const {
    const double amount = static_cast<double>(lastClose) * shares;
    return static_cast<float>(kind == 'S' ? -(amount + closeFees) : amount - closeFees);
}
