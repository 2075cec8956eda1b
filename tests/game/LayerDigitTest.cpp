// The density digit a multi-layer run takes from the generator's bits
// against the plain rule on the drawn value (the cut of r x 1000 modulo 10),
// where they could part: the ends of the range, and next to every whole
// r x 1000, where the one rounding of the product decides the cut.
#include <cstdint>

#include <gtest/gtest.h>

#include "p_singleton/ZL_LayerDigit.h"
#include "qp/core/Random.h"

namespace {

constexpr int64_t TWO_TO_53 = int64_t{1} << 53;

int32_t plainDigit(int64_t bits) {
    const double r = static_cast<double>(bits) * (1.0 / 9007199254740992.0);
    return static_cast<int32_t>(r * 1000) % 10;
}

TEST(LayerDigit, TheDrawnBitsGiveThePlainRulesDigit) {
    struct Case {
        int64_t bits;
        double digit;
    };
    // 1053842312804696 x 1000 is just below 117 x 2^53 and rounds up to it.
    const Case fixed[] = {{0, 0}, {1, 0}, {TWO_TO_53 - 1, 9}, {TWO_TO_53 / 2, 0}, {1053842312804696, 7},
                          {1053842312804695, 6}};
    for (const Case& c : fixed) EXPECT_EQ(ZL_LayerDigit::ofDrawnBits(c.bits), c.digit) << c.bits;

    int32_t roundedUp = 0;
    for (int64_t k = 1; k < 1000; ++k) {
        // The last bits whose exact product stays below k x 2^53.
        const int64_t below = (k * TWO_TO_53 + 999) / 1000 - 1;
        for (int64_t bits = below - 2; bits <= below + 2; ++bits) {
            ASSERT_EQ(ZL_LayerDigit::ofDrawnBits(bits), plainDigit(bits)) << bits;
            if ((bits * 1000) >> 53 != static_cast<int64_t>(static_cast<double>(bits) / TWO_TO_53 * 1000))
                ++roundedUp;
        }
    }
    // The cases above reach products that round up to the next whole one.
    EXPECT_GT(roundedUp, 0);

    qp::Random::seed(11);
    qp::Random::State st{};
    ASSERT_TRUE(qp::Random::take(st));
    for (int i = 0; i < 100000; ++i) {
        const int64_t bits = qp::Random::drawBits(st);
        ASSERT_EQ(ZL_LayerDigit::ofDrawnBits(bits), plainDigit(bits)) << bits;
    }
}

}  // namespace
