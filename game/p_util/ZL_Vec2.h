#pragma once

// A 2D vector; on the screen, where y grows downward, a positive rotation
// turns clockwise.
class ZL_Vec2 {
public:
    explicit ZL_Vec2(double x = 0, double y = 0) : x(x), y(y) {}

    double x, y;

    void Set(double x_ = 0, double y_ = 0) {
        x = x_;
        y = y_;
    }
    // Returns the length; a zero vector is left as it is.
    double Normalize();
    void rotate(double degree);
};
