#pragma once
// The digit a layer's density takes from its roll: the third decimal digit
// of r, the cut of r x 1000 modulo 10. A multi-layer run needs it 5000
// times, with the roll still as the generator's 53 bits; this header is the
// one place of that shortcut, so a test can hold it against the plain rule.
#include <cstdint>

namespace ZL_LayerDigit {

// The digit of every whole number below 1024, as a real: one load instead of
// a division by ten and a conversion back.
struct Table {
    double of[1024];
};
constexpr Table makeTable() {
    Table t{};
    for (int32_t i = 0; i < 1024; ++i) t.of[i] = i % 10;
    return t;
}
inline constexpr Table TABLE = makeTable();

// 1000 x 2^-53, an exact double.
inline constexpr double THOUSAND_BY_TWO_TO_53 = 1000.0 / 9007199254740992.0;

// The digit of the r that qp::Random::draw() makes of these bits (below
// 2^53). r is bits x 2^-53 exactly, so r x 1000 is the one rounding of
// bits x 1000 x 2^-53: the product of bits with the constant above, one
// multiplication where the plain rule has two. That product is below 1000
// (for the largest r it rounds to 1000 - 2^-43), so the cut indexes the
// table; the mask only keeps a wrong input inside it.
[[gnu::always_inline]] inline double ofDrawnBits(int64_t bits) {
    const auto thousandths = static_cast<int32_t>(static_cast<double>(bits) * THOUSAND_BY_TWO_TO_53);
    return TABLE.of[thousandths & 1023];
}

}  // namespace ZL_LayerDigit
