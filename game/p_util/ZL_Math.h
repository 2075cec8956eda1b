/*
 * Converts degrees to radians; 90 gives half of PI.
 */
#pragma once

class ZL_Math {
public:
    static constexpr double PI = 3.141592653589793;
    static double degreesToRadians(double degrees) { return degrees / 180 * PI; }
};
