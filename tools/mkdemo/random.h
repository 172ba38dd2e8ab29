// The demo's random numbers: xoshiro256** seeded through splitmix64, and the
// few distributions the generator needs, built from plain arithmetic only, so
// a seed gives the same numbers with every compiler and C++ library.
#pragma once

#include <cstdint>

// splitmix64: one step of the seeding sequence.
inline uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The seed of one independent stream (stream kind, item number) of a run, so
// each ticker's prices depend only on the run's seed and its own number.
inline uint64_t StreamSeed(uint64_t seed, uint64_t kind, uint64_t index) {
    uint64_t s = seed ^ (kind * 0xD1B54A32D192ED03ull);
    SplitMix64(s);
    s ^= index * 0x8CB92BA72F3D8DD7ull;
    return SplitMix64(s);
}

class DemoRandom {
public:
    explicit DemoRandom(uint64_t seed) {
        for (uint64_t& word : s_) word = SplitMix64(seed);
    }

    uint64_t Next() {
        const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 45);
        return result;
    }

    // Uniform in [0, 1), 53 bits.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    // Uniform integer in [0, n); n > 0.
    int Below(int n) { return static_cast<int>(Uniform() * n); }
    bool Chance(double p) { return Uniform() < p; }
    // Approximately standard normal: the sum of twelve uniforms less six.
    double Normal() {
        double sum = 0;
        for (int i = 0; i < 12; ++i) sum += Uniform();
        return sum - 6.0;
    }

private:
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4];
};
