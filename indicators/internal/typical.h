// The typical price of a bar, (high + low + close) times the single-precision
// third, as the channel oscillators take it.
#pragma once

namespace ll {

template <class B>
float TypicalPrice(const B& bar) {
    return (static_cast<float>(bar.high) + static_cast<float>(bar.low) + static_cast<float>(bar.close)) * 0.33333334f;
}

}  // namespace ll
