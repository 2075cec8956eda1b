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
};

}  // namespace qp
