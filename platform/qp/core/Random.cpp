#include "qp/core/Random.h"

#include <chrono>
#include <deque>

namespace qp {

namespace {
// xoshiro256** with splitmix64 seeding: fast, small state, good statistics.
struct Source {
    Random::State gen;
    uint64_t seed;
    std::deque<double> scripted;
};

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

Source firstState() {
    Source s{};
    s.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    uint64_t x = s.seed;
    for (auto& v : s.gen.s) v = splitmix(x);
    return s;
}

// Inlined into every draw: past the first, it is one test of the guard (a
// multi-layer run draws 5000 times).
[[gnu::always_inline]] inline Source& state() {
    static Source st = firstState();
    return st;
}
}  // namespace

void Random::seed(uint64_t seed) {
    Source& st = state();
    st.seed = seed;
    st.scripted.clear();
    uint64_t x = seed;
    for (auto& v : st.gen.s) v = splitmix(x);
}

uint64_t Random::currentSeed() { return state().seed; }

void Random::script(std::vector<double> values) {
    Source& st = state();
    st.scripted.assign(values.begin(), values.end());
}

double Random::next() {
    Source& st = state();
    if (!st.scripted.empty()) {
        const double v = st.scripted.front();
        st.scripted.pop_front();
        return v;
    }
    return draw(st.gen);
}

bool Random::take(State& out) {
    Source& st = state();
    if (!st.scripted.empty()) return false;
    out = st.gen;
    return true;
}

void Random::put(const State& st) { state().gen = st; }

}  // namespace qp
