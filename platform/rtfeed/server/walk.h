// A symbol's simulated trades: a seeded random walk of one trade per trading
// second, the same for the same seed and symbol whenever it is walked, so a
// walk started again from its first second repeats every trade.
#pragma once

#include <cstdint>
#include <string>

namespace ll::feed {

class Walk {
public:
    Walk(uint64_t seed, const std::string& symbol);

    // The next trade: its price (in cents, never below one) and volume.
    void Step(double& price, uint32_t& volume);
    // The price the walk started from.
    double Start() const { return start_; }
    // A number for other choices of the simulation that must repeat too.
    uint64_t Draw();

private:
    // The draw's remainder by the moves' span without a division.
    uint64_t Remainder(uint64_t draw) const;

    uint64_t state_;
    int64_t cents_;
    int64_t stride_;  // the largest move of one trade, in cents
    uint64_t span_;   // the moves: -stride to +stride
    unsigned __int128 spanInverse_;
    double start_;
};

}  // namespace ll::feed
