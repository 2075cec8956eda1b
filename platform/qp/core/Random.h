#pragma once
#include <cstdint>
#include <vector>

namespace qp {

// The one random source of the program: uniform in [0, 1). Seeded by the
// driver's --seed so that a scripted run repeats exactly.
class Random {
public:
    static double next();
    static void seed(uint64_t s);
    static uint64_t currentSeed();
    // Tests: the next draws return these values in order, then the
    // generator goes on where it was; seed() drops what is left of them.
    static void script(std::vector<double> values);

    // The generator's state, for a tight loop of draws that keeps it in
    // registers instead of reaching it through a call for each draw.
    struct State {
        uint64_t s[4];
    };
    // With no scripted value waiting: true, and `out` is the generator's
    // state; draw(out) then gives the very values next() would, in the same
    // order, until put() hands the state back. Nothing else may draw in
    // between. With scripted values waiting: false, and the draws must go
    // through next() so that the script is honoured.
    static bool take(State& out);
    static void put(const State& st);
    // One step of xoshiro256**, its 53 high bits as a value in [0, 1).
    static double draw(State& st) {
        uint64_t* s = st.s;
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return static_cast<double>(result >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
};

}  // namespace qp
