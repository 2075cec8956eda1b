#include "qp/core/Random.h"

#include <chrono>
#include <deque>

namespace qp {

namespace {
// xoshiro256** with splitmix64 seeding: fast, small state, good statistics.
struct State {
    uint64_t s[4];
    uint64_t seed;
    std::deque<double> scripted;
};

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

State firstState() {
    State s{};
    s.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t x = s.seed;
    for (auto& v : s.s) v = splitmix(x);
    return s;
}

// Inlined into every draw: past the first, it is one test of the guard (a
// multi-layer run draws 5000 times).
[[gnu::always_inline]] inline State& state() {
    static State st = firstState();
    return st;
}
}  // namespace

void Random::seed(uint64_t seed) {
    State& st = state();
    st.seed = seed;
    st.scripted.clear();
    uint64_t x = seed;
    for (auto& v : st.s) v = splitmix(x);
}

uint64_t Random::currentSeed() { return state().seed; }

void Random::script(std::vector<double> values) {
    State& st = state();
    st.scripted.assign(values.begin(), values.end());
}

double Random::next() {
    State& st = state();
    if (!st.scripted.empty()) {
        const double v = st.scripted.front();
        st.scripted.pop_front();
        return v;
    }
    uint64_t* s = st.s;
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    // 53 random bits -> [0, 1)
    return static_cast<double>(result >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace qp
