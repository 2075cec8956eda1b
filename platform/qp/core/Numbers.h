#pragma once
#include <cstdint>
#include <string>

namespace qp {

// ECMAScript ToInt32: NaN and infinities give 0, other values are truncated
// toward zero and wrapped modulo 2^32 into the signed 32-bit range. Every
// "cut to an integer" of the game goes through this, never a bare cast.
int32_t toInt32(double v);

// ECMAScript ToUint32, the same wrap into [0, 2^32).
uint32_t toUint32(double v);

// ECMAScript Number::toString: the shortest decimal text that reads back to
// the same double. Whole values print without a point, 1e21 and up and
// below 1e-6 print in exponent form ("1e+21", "1.5e-7"), NaN is "NaN",
// infinities are "Infinity" / "-Infinity", and -0 prints "0".
std::string numberToString(double v);

}  // namespace qp
