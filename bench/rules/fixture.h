// The benchmark tickers (opened once, their blocks computed) and the field
// source, made on first use in the scratch suite home.
#pragma once

#include "bench/rules/blockfields.h"

#include <memory>
#include <vector>

class Ticker;

namespace rulesbench {

inline constexpr int kTickers = 1000;  // bindings per pass, taken round the open tickers
inline constexpr int kDays = 2000;

struct Fixture {
    BlockFields fields;
    std::vector<Ticker*> tickers;
    short first = 0;
};

Fixture& TheFixture();

}  // namespace rulesbench
