// The walk's numbers come from splitmix64 over a state seeded from the seed
// and the symbol's bytes (FNV-1a), so symbols walk apart and every run with
// the same seed walks alike. Prices start between 10.00 and 199.99 and move
// by at most a twentieth of a percent of the start a trade. The move is the
// draw's remainder by the span of moves, which every trade takes: it is
// worked out by Lemire's direct computation (the fraction 2^128 / span
// rounded up, times the draw, modulo 2^128, times the span, over 2^128),
// exact for every 64-bit draw and a span of at least 2 that divides no
// power of two, as every odd span of 3 or more.
#include "platform/rtfeed/server/walk.h"

#include <algorithm>

namespace ll::feed {
namespace {

uint64_t SymbolHash(uint64_t seed, const std::string& symbol) {
    uint64_t h = 1469598103934665603ull ^ seed;
    for (unsigned char c : symbol) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

Walk::Walk(uint64_t seed, const std::string& symbol) : state_(SymbolHash(seed, symbol)) {
    cents_ = 1000 + static_cast<int64_t>(Draw() % 19000);
    stride_ = std::max<int64_t>(1, cents_ / 2000);
    span_ = static_cast<uint64_t>(2 * stride_ + 1);
    spanInverse_ = ~static_cast<unsigned __int128>(0) / span_ + 1;
    start_ = static_cast<double>(cents_) / 100.0;
}

uint64_t Walk::Draw() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Walk::Remainder(uint64_t draw) const {
    const unsigned __int128 fraction = spanInverse_ * draw;
    const unsigned __int128 low = (static_cast<unsigned __int128>(static_cast<uint64_t>(fraction)) * span_) >> 64;
    const unsigned __int128 high = (fraction >> 64) * span_;
    return static_cast<uint64_t>((low + high) >> 64);
}

void Walk::Step(double& price, uint32_t& volume) {
    const uint64_t r = Draw();
    const int64_t move = static_cast<int64_t>(Remainder(r)) - stride_;
    cents_ = std::max<int64_t>(1, cents_ + move);
    price = static_cast<double>(cents_) / 100.0;
    volume = static_cast<uint32_t>(100 * (1 + (r >> 40) % 10));
}

}  // namespace ll::feed
