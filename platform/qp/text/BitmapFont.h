#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qp/core/Geom.h"
#include "qp/image/Bitmap.h"
#include "qp/render/Texture.h"
#include "qp/text/TextFormat.h"
#include "qp/text/TextLine.h"

namespace pugi {
class xml_document;
}

namespace qp {

// A bitmap font: glyph pictures cut from one texture, with the metrics and
// kerning of an AngelCode BMFont description. Fonts are registered by name
// so text formats can refer to them as text.
//
// Layout is in the text's local pixels: the font's own units times
// format.size / nativeSize(). At whole-number scales every glyph lands on
// whole pixels, which keeps nearest-sampled pixel text crisp.
class BitmapFont {
public:
    struct Glyph {
        char32_t id = 0;
        // Placement relative to the pen and the top of the line, in font units.
        double xOffset = 0, yOffset = 0, xAdvance = 0;
        double width = 0, height = 0;
        TexturePtr texture;  // null for glyphs without pixels (space)
    };
    struct PlacedGlyph {
        TexturePtr texture;
        Rect dest;  // where the texture is drawn
        // The glyph's top-left in font units from its line's origin.
        double fontX = 0, fontY = 0;
    };
    struct PlacedLine {
        double x = 0, y = 0, width = 0;  // x includes the alignment offset
        size_t firstGlyph = 0, numGlyphs = 0;  // range in Layout::glyphs
    };
    struct Layout {
        std::vector<PlacedGlyph> glyphs;
        std::vector<PlacedLine> lines;
        // Widest line by the number of lines times the scaled line height.
        TextSize size;
        // Local pixels per font unit: format.size / nativeSize().
        double scale = 1;
    };
    // One line of a layout as one picture: its glyphs' pixels put together
    // in font units (a pixel each), and the local rectangle it is drawn in.
    struct LinePicture {
        Bitmap pixels;
        Rect dest;
    };

    BitmapFont(std::string face, double nativeSize, double lineHeight, double baseline);
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    const std::string& face() const { return m_face; }
    double nativeSize() const { return m_nativeSize; }
    double lineHeight() const { return m_lineHeight; }
    double baseline() const { return m_baseline; }

    void addGlyph(Glyph glyph);
    void addKerning(char32_t first, char32_t second, double amount);
    // nullptr when the font has no such glyph.
    const Glyph* glyph(char32_t id) const;
    double kerning(char32_t first, char32_t second) const;

    // Lines break at "\n" and, with wrapWidth > 0, at spaces (TextLine.h).
    // Lines align within wrapWidth, or within the widest line without it.
    // Characters the font lacks are drawn as '?'.
    Layout layout(std::string_view utf8, const TextFormat& format, double wrapWidth) const;
    TextSize measure(std::string_view utf8, const TextFormat& format, double wrapWidth) const;
    // The same in two steps, for texts measured before they are drawn: the
    // text broken into lines (all a size needs), then its glyphs placed.
    struct BrokenText {
        std::u32string text;  // code points as laid out
        std::vector<TextLine> lines;
        TextSize size;
    };
    BrokenText breakText(std::string_view utf8, const TextFormat& format, double wrapWidth) const;
    Layout place(const BrokenText& broken, const TextFormat& format, double wrapWidth) const;

    // The lines of a layout as pictures, lines without glyphs left out.
    // Scaled by any factor of 1 or more with nearest sampling, one picture
    // keeps every pixel column and row of its glyphs; glyphs drawn one by
    // one each round their own edges, and neighbours sharing an outline
    // column then cover a column of each other. nullopt when a glyph's
    // pixels cannot be read (its texture keeps none).
    static std::optional<std::vector<LinePicture>> linePictures(const Layout& layout);

    // Reads a BMFont XML description whose glyph rectangles are in the
    // pixel space of fontTexture (an atlas entry; trimming is allowed).
    // nullptr with a message in *err when the description is unusable.
    static std::shared_ptr<BitmapFont> load(const pugi::xml_document& fnt, TexturePtr fontTexture,
                                            std::string* err);

    // The process-wide font registry; registering nullptr removes a name.
    static void registerFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    // nullptr when no font has that name.
    static std::shared_ptr<BitmapFont> get(const std::string& name);
    // Counts the registry's changes (every registerFont call), so a text can
    // look its font up again only after one.
    static uint64_t registryGeneration();

private:
    // What a code point is laid out as: itself, ' ' for a tab, '?' otherwise
    // when the font lacks it.
    char32_t resolve(char32_t cp) const;
    double advance(char32_t id) const;
    // Advance of a run of resolved code points in font units, kerning included;
    // or the rest of it from code point `from`, given the pen there.
    double runAdvance(std::u32string_view run, size_t from = 0, double pen = 0) const;

    std::string m_face;
    double m_nativeSize, m_lineHeight, m_baseline;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    // The same for the ASCII range, looked up for every character laid out:
    // the glyph (its entry in m_glyphs, or null) and the advance.
    static constexpr char32_t ASCII_END = 128;
    std::array<const Glyph*, ASCII_END> m_asciiGlyphs{};
    std::array<double, ASCII_END> m_asciiAdvances{};
    std::unordered_map<uint64_t, double> m_kerning;  // (first << 32) | second
};

}  // namespace qp
