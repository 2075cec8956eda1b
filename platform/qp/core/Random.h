#pragma once
#include <cstdint>

namespace qp {

// The one random source of the program: uniform in [0, 1). Seeded by the
// driver's --seed so that a scripted run repeats exactly.
class Random {
public:
    static double next();
    static void seed(uint64_t s);
    static uint64_t currentSeed();
};

}  // namespace qp
