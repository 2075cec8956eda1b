#pragma once
#include <cstdint>

namespace assetgen {

// A small seeded generator (splitmix64). Every picture and sound draws from
// its own fixed seed, so a build always produces the same bytes.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_state(seed) {}

    uint64_t nextU64() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double next() { return double(nextU64() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform whole number in [lo, hi].
    int range(int lo, int hi) { return lo + int(next() * (hi - lo + 1)); }
    double range(double lo, double hi) { return lo + next() * (hi - lo); }

private:
    uint64_t m_state;
};

}  // namespace assetgen
