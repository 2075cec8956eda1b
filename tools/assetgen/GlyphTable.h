#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// A glyph's body as rows of 'X' (ink) and '.' (empty). Row 0 is the top of a
// capital, rows 0..6 the cap height, 2..6 the lower-case x-height and 7..8 the
// descender; `top` says which row the first pattern row is (negative for
// accents above a capital). The outline is added later, around the body.
struct GlyphPattern {
    uint32_t codepoint;
    int top;
    std::vector<std::string> rows;

    int width() const;
};

// The whole character set of PixelFont: ASCII 32..126, the Latin-1 letters
// and symbols the game's texts use, and a hollow box for anything else.
std::vector<GlyphPattern> glyphPatterns();

// The codepoint of the box drawn for characters the font lacks.
constexpr uint32_t kMissingGlyph = 0xFFFD;

}  // namespace assetgen
