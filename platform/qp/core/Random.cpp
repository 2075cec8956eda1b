/*
 * The less frequent paths of the random source: seeding, and draws answered from a script. The
 * inline next() draws directly while the plain flag is set, so each function here that changes the
 * seeded or scripted state must update that flag too.
 */
#include "qp/core/Random.h"

#include <chrono>
#include <deque>

namespace qp {

namespace {
// xoshiro256** with splitmix64 seeding: fast, small state, good statistics.
uint64_t g_seed = 0;

std::deque<double>& scriptedValues() {
    static std::deque<double> values;
    return values;
}

uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

void Random::seedFromClock() {
    seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void Random::seed(uint64_t seed) {
    g_seed = seed;
    scriptedValues().clear();
    s_shared.scripted = false;
    uint64_t x = seed;
    // Splitmix spreads one number over four words that cannot all be zero, a state xoshiro would
    // never leave, so seed 0 works too.
    for (auto& v : s_shared.gen.s) v = splitmix(x);
    s_shared.seeded = true;
    s_shared.plain = true;
}

uint64_t Random::currentSeed() {
    if (!s_shared.seeded) seedFromClock();
    return g_seed;
}

void Random::script(std::vector<double> values) {
    // Seeding has to come first, because seed() discards scripted values. An empty list cancels a
    // waiting script.
    if (!s_shared.seeded) seedFromClock();
    std::deque<double>& waiting = scriptedValues();
    waiting.assign(values.begin(), values.end());
    s_shared.scripted = !waiting.empty();
    s_shared.plain = !s_shared.scripted;
}

double Random::nextSeedingOrScripted() {
    if (!s_shared.seeded) seedFromClock();
    if (s_shared.scripted) {
        std::deque<double>& waiting = scriptedValues();
        const double v = waiting.front();
        waiting.pop_front();
        // Taking the last value sends next() back to its direct path; the generator did not
        // advance during the script.
        s_shared.scripted = !waiting.empty();
        s_shared.plain = !s_shared.scripted;
        return v;
    }
    return draw(s_shared.gen);
}

}  // namespace qp
