#pragma once
#include <cstdint>
#include <string>

namespace qp {

// How a text looks: the font by registered name, its size in the font's
// units (a bitmap font drawn at its native size is 1:1), a 0xRRGGBB colour
// and the alignment of each line within the text's box.
struct TextFormat {
    enum class Align { Left, Center, Right };

    std::string font = "PixelFont";
    double size = 12;
    uint32_t color = 0xFFFFFF;
    Align align = Align::Left;

    bool operator==(const TextFormat&) const = default;
};

// A measured extent of laid-out text, in the text's local pixels.
struct TextSize {
    double width = 0, height = 0;

    bool operator==(const TextSize&) const = default;
};

}  // namespace qp
