#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qp/image/Bitmap.h"

namespace assetgen {

// The game's bitmap font, built from the glyph table: white bodies with a
// one-pixel dark outline, so a tint colours the letters and leaves the
// outline dark. All glyphs share one sheet, which goes into the texture
// atlas as the texture "PixelFont"; glyph positions are relative to it.
class PixelFont {
public:
    static constexpr int kSize = 12;
    static constexpr int kLineHeight = 12;
    // Line row of the top of a capital; the baseline lies 7 rows lower.
    static constexpr int kCapTop = 2;
    static constexpr int kBase = kCapTop + 7;

    struct Glyph {
        uint32_t id;
        int x, y, width, height;  // in the sheet
        int xoffset, yoffset, xadvance;
    };

    PixelFont();
    PixelFont(const PixelFont&) = delete;
    PixelFont& operator=(const PixelFont&) = delete;

    const qp::Bitmap& sheet() const { return m_sheet; }
    const std::vector<Glyph>& glyphs() const { return m_glyphs; }
    const Glyph* find(uint32_t id) const;

    // AngelCode BMFont, XML flavour.
    std::string toFntXml(const std::string& pageFile) const;

    // Draws UTF-8 text with its top-left at (x, y), every pixel scaled up by
    // `scale`, body colour multiplied by tint (0xRRGGBBAA). Characters the
    // font lacks are drawn as '?'. Newlines start a new line.
    void drawText(qp::Bitmap& target, int x, int y, std::string_view utf8, int scale, uint32_t tint) const;
    int textWidth(std::string_view utf8, int scale) const;

    static std::vector<uint32_t> decodeUtf8(std::string_view s);

private:
    const Glyph& glyphOrFallback(uint32_t id) const;

    qp::Bitmap m_sheet;
    std::vector<Glyph> m_glyphs;  // by id
};

}  // namespace assetgen
