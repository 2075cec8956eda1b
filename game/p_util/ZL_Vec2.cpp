/*
 * Scales a vector to length 1 or turns it, in place.
 */
#include "p_util/ZL_Vec2.h"

#include <cmath>

#include "p_util/ZL_Math.h"

double ZL_Vec2::Normalize() {
    double length = std::sqrt(x * x + y * y);
    if (length == 0) return 0;
    x /= length;
    y /= length;
    return length;
}

void ZL_Vec2::rotate(double degree) {
    double t = ZL_Math::degreesToRadians(degree);
    double c = std::cos(t), s = std::sin(t);
    // Both results need the old x and y, so neither is stored before both are known.
    double nx = x * c - y * s;
    double ny = x * s + y * c;
    x = nx;
    y = ny;
}
