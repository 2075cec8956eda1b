#pragma once
#include <cstdint>
#include <vector>

namespace qp {

// The one random source of the program: uniform in [0, 1). Seeded by the
// driver's --seed so that a scripted run repeats exactly.
class Random {
public:
    // Inline where the generator is seeded and nothing is scripted, the
    // usual case: every roll of the game draws through here, a month away
    // some thousand times.
    static double next() {
        if (s_shared.plain) [[likely]]
            return draw(s_shared.gen);
        return nextSeedingOrScripted();
    }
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
    // Both are inline: a multi-layer run takes and puts the state at every
    // layer that may reward, some 400 times.
    static bool take(State& out) {
        if (!s_shared.seeded) seedFromClock();
        if (s_shared.scripted) return false;
        out = s_shared.gen;
        return true;
    }
    static void put(const State& st) { s_shared.gen = st; }
    // One step of xoshiro256**, its 53 high bits as a value in [0, 1).
    static double draw(State& st) { return static_cast<double>(drawBits(st)) * (1.0 / 9007199254740992.0); }
    // The same step's 53 high bits as they are: draw() is these times 2^-53
    // exactly, for a caller that scales the value anyway and can fold 2^-53
    // into its own factor.
    static int64_t drawBits(State& st) {
        const int64_t bits = nextBits(st);
        advance(st);
        return bits;
    }
    // The two halves of a step, for a loop that works out the next value
    // before it knows whether it takes it: the bits the next draw returns
    // (they depend on the state alone and change nothing), and the step of
    // the state that draw makes.
    static int64_t nextBits(const State& st) { return static_cast<int64_t>((rotl(st.s[1] * 5, 7) * 9) >> 11); }
    static void advance(State& st) {
        uint64_t* s = st.s;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
    }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    // Until the first use seeds it (from the clock, unless seed() comes
    // first), the generator is unseeded; `scripted` while scripted values
    // wait; `plain` when seeded with none waiting, so next() draws at once.
    // Constant-initialized, so it holds before any other static.
    struct Shared {
        State gen;
        bool seeded;
        bool scripted;
        bool plain;
    };
    static inline constinit Shared s_shared{};
    static void seedFromClock();
    static double nextSeedingOrScripted();
};

}  // namespace qp
