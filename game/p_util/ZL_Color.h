#pragma once
#include <cstdint>

// An RGBA colour with channels nominally 0..1; its packed value feeds tints
// (the display engine takes the low 24 bits as red, green and blue).
class ZL_Color {
public:
    explicit ZL_Color(double red = 0, double green = 0, double blue = 0, double alpha = 1)
        : red(red), green(green), blue(blue), alpha(alpha) {}

    double red, green, blue, alpha;

    // Below 0 reads 0, above 1 reads 255, else channel x 255 cut to an integer.
    static int toByte(double channel);
    int redByte() const { return toByte(red); }
    int greenByte() const { return toByte(green); }
    int blueByte() const { return toByte(blue); }
    int alphaByte() const { return toByte(alpha); }
    void setRedByte(int b) { red = b / 255.0; }
    void setGreenByte(int b) { green = b / 255.0; }
    void setBlueByte(int b) { blue = b / 255.0; }
    void setAlphaByte(int b) { alpha = b / 255.0; }

    // alpha << 24 | red << 16 | green << 8 | blue.
    uint32_t rgba() const;
    void setRgba(uint32_t value);
};
