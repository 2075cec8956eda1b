/*
 * Converts between four fractional channels and one packed 32-bit colour, clamping on the way out.
 */
#include "p_util/ZL_Color.h"

#include "qp/core/Numbers.h"

int ZL_Color::toByte(double channel) {
    if (channel < 0) return 0;
    if (channel > 1) return 255;
    // The fraction is dropped, not rounded: 0.5 gives 127.5, hence 127.
    return qp::toInt32(channel * 255);
}

uint32_t ZL_Color::rgba() const {
    // Widened to unsigned before shifting, since 255 << 24 exceeds a signed int.
    return (static_cast<uint32_t>(alphaByte()) << 24) | (static_cast<uint32_t>(redByte()) << 16) |
           (static_cast<uint32_t>(greenByte()) << 8) | static_cast<uint32_t>(blueByte());
}

void ZL_Color::setRgba(uint32_t v) {
    setAlphaByte(static_cast<int>((v >> 24) & 0xFF));
    setRedByte(static_cast<int>((v >> 16) & 0xFF));
    setGreenByte(static_cast<int>((v >> 8) & 0xFF));
    setBlueByte(static_cast<int>(v & 0xFF));
}
