/*
 * Turns a BMFont description and its texture into a font, and lays out UTF-8 text with it. Layout
 * has two steps: breakText decodes the text, substitutes characters and lets breakLines split it
 * through a width callback, then place walks the same code points with the same kerning and
 * advances to position the glyph pictures. Pens run in font units and are scaled only when a width
 * or a rectangle comes out. linePictures can merge the glyphs of a finished layout into one bitmap
 * per line. Fonts are shared by name through a process-wide registry, whose generation number
 * tells holders when to look a name up again.
 */
#include "qp/text/BitmapFont.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "qp/text/TextLine.h"
#include "qp/text/Utf8.h"

namespace qp {

namespace {

// A function-local static is built on first use, so a font may be registered even while other
// globals are still being initialised.
std::map<std::string, std::shared_ptr<BitmapFont>>& registry() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

// Starts at 1, so a holder that remembers 0 for "not looked up yet" sees a change on its first
// check.
uint64_t& generation() {
    static uint64_t g = 1;
    return g;
}

// The order of the pair matters: 'A' then 'V' gives 0x0000004100000056, while 'V' then 'A' is
// another key with its own amount.
uint64_t kerningKey(char32_t first, char32_t second) {
    return (static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second);
}

}  // namespace

// Until addGlyph brings a space, its advance is a quarter of the native size (4 units at size 16)
// and glyph(U' ') stays null, so a space can have width without a glyph.
BitmapFont::BitmapFont(std::string face, double nativeSize, double lineHeight, double baseline)
    : m_face(std::move(face)), m_nativeSize(nativeSize), m_lineHeight(lineHeight), m_baseline(baseline) {
    // A font cut without a space still needs words apart.
    m_asciiAdvances[U' '] = m_nativeSize * 0.25;
}

void BitmapFont::addGlyph(Glyph glyph) {
    const char32_t id = glyph.id;
    // Entries of an unordered_map stay where they are as it grows.
    Glyph& stored = m_glyphs[id] = std::move(glyph);
    if (id < ASCII_END) {
        // Points into m_glyphs, so it lives as long as the font; a second glyph with the same id
        // overwrites the same entry and the pointer still holds. A member-wise copy of the font
        // would point into the source's map, which the deleted copy operations rule out.
        m_asciiGlyphs[id] = &stored;
        m_asciiAdvances[id] = stored.xAdvance;
    }
}

void BitmapFont::addKerning(char32_t first, char32_t second, double amount) {
    m_kerning[kerningKey(first, second)] = amount;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t id) const {
    if (id < ASCII_END) return m_asciiGlyphs[id];
    auto it = m_glyphs.find(id);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(char32_t first, char32_t second) const {
    if (m_kerning.empty()) return 0;
    auto it = m_kerning.find(kerningKey(first, second));
    return it == m_kerning.end() ? 0 : it->second;
}

// Line ends pass through unchanged because breakLines looks for them later. A tab becomes a space
// and so a place to wrap. '?' is returned without a lookup: in a font that lacks it too, nothing
// is drawn and the pen does not move.
char32_t BitmapFont::resolve(char32_t cp) const {
    if (cp == U'\n' || cp == U'\r') return cp;
    if (cp == U'\t') cp = U' ';
    if (cp == U' ' || glyph(cp)) return cp;
    return U'?';
}

// An ASCII character without a glyph reads the array's initial 0, except the space preset by the
// constructor.
double BitmapFont::advance(char32_t id) const {
    if (id < ASCII_END) return m_asciiAdvances[id];
    if (const Glyph* g = glyph(id)) return g->xAdvance;
    // A font cut without a space still needs words apart.
    return id == U' ' ? m_nativeSize * 0.25 : 0;
}

// `run` must be the whole run even when `from` is past its start, since the kerning at `from`
// reads the code point before it. The first code point of a run gets no kerning.
double BitmapFont::runAdvance(std::u32string_view run, size_t from, double pen) const {
    for (size_t i = from; i < run.size(); ++i) {
        if (i > 0) pen += kerning(run[i - 1], run[i]);
        pen += advance(run[i]);
    }
    return pen;
}

BitmapFont::BrokenText BitmapFont::breakText(std::string_view utf8, const TextFormat& format, double wrapWidth) const {
    BrokenText out;
    const double scale = m_nativeSize > 0 ? format.size / m_nativeSize : 1;
    out.text = decodeUtf8(utf8);
    // Substitution comes before measuring, so widths are those of the characters that will be
    // drawn. It is one for one, so the line ranges index this text directly.
    for (char32_t& cp : out.text) cp = resolve(cp);
    // Wrapping measures the open line again for each word it tries, always
    // from the line's start: the advance of the last run measured is kept,
    // and a run that extends it goes on from there. The pen adds the same
    // terms in the same order as a run measured afresh, so the widths are
    // the same to the last bit.
    const char32_t* lastStart = nullptr;
    size_t lastLength = 0;
    double lastPen = 0;
    out.lines = breakLines(out.text, wrapWidth, [&](std::u32string_view run) {
        size_t i = 0;
        double pen = 0;
        // A shorter run from the same start is measured afresh. That happens when breakLines
        // measures a whole word, finds it too wide and begins again with its first character.
        if (run.data() == lastStart && run.size() >= lastLength) {
            i = lastLength;
            pen = lastPen;
        }
        pen = runAdvance(run, i, pen);
        lastStart = run.data();
        lastLength = run.size();
        lastPen = pen;
        // lastPen stays unscaled, so a run that goes on from it adds font units to font units.
        return pen * scale;
    });
    double widest = 0;
    for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
    // Three lines of height 20 at native size 16 and format size 32 give a scale of 2 and a height
    // of 120. An empty text has no lines and measures 0 by 0.
    out.size = {widest, static_cast<double>(out.lines.size()) * (m_lineHeight * scale)};
    return out;
}

// Expects the format and wrapWidth that `broken` was made with: its line widths are already
// scaled, and another size would place glyphs that no longer match them.
BitmapFont::Layout BitmapFont::place(const BrokenText& broken, const TextFormat& format, double wrapWidth) const {
    Layout out;
    const double scale = m_nativeSize > 0 ? format.size / m_nativeSize : 1;
    const std::u32string& text = broken.text;
    const std::vector<TextLine>& lines = broken.lines;
    const double widest = broken.size.width;
    const double box = wrapWidth > 0 ? wrapWidth : widest;
    const double lineStep = m_lineHeight * scale;

    out.lines.reserve(lines.size());
    out.glyphs.reserve(text.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const TextLine& l = lines[li];
        PlacedLine pl;
        pl.x = alignedLineX(format.align, box, l.width);
        pl.y = static_cast<double>(li) * lineStep;
        pl.width = l.width;
        pl.firstGlyph = out.glyphs.size();
        double pen = 0;
        for (size_t i = l.begin; i < l.end; ++i) {
            char32_t cp = text[i];
            // Kerning starts with the second code point of the line, as in runAdvance, so the pen
            // ends at the width that was measured.
            if (i > l.begin) pen += kerning(text[i - 1], cp);
            const Glyph* g = glyph(cp);
            // A glyph without pixels adds no picture but still moves the pen below, so numGlyphs
            // can be smaller than the number of code points in the line.
            if (g && g->texture && g->width > 0 && g->height > 0) {
                // With the line at x 10, pen 8, xOffset 1 and scale 2, the picture starts at 10 +
                // (8 + 1) * 2 = 28. The unscaled 9 is kept as fontX for linePictures.
                out.glyphs.push_back({g->texture,
                                      Rect{pl.x + (pen + g->xOffset) * scale, pl.y + g->yOffset * scale,
                                           g->width * scale, g->height * scale},
                                      pen + g->xOffset, g->yOffset});
            }
            pen += advance(cp);
        }
        pl.numGlyphs = out.glyphs.size() - pl.firstGlyph;
        out.lines.push_back(pl);
    }
    out.size = broken.size;
    out.scale = scale;
    return out;
}

BitmapFont::Layout BitmapFont::layout(std::string_view utf8, const TextFormat& format, double wrapWidth) const {
    return place(breakText(utf8, format, wrapWidth), format, wrapWidth);
}

std::optional<std::vector<BitmapFont::LinePicture>> BitmapFont::linePictures(const Layout& layout) {
    std::vector<LinePicture> out;
    for (const PlacedLine& line : layout.lines) {
        if (line.numGlyphs == 0) continue;
        // Glyphs sit on whole font units; a font with fractional metrics
        // has them rounded to the nearest.
        struct Piece {
            const Bitmap* pixels;
            Rect src;
            int x, y;
        };
        std::vector<Piece> pieces;
        int left = 0, top = 0, right = 0, bottom = 0;
        for (size_t i = line.firstGlyph; i < line.firstGlyph + line.numGlyphs; ++i) {
            const PlacedGlyph& g = layout.glyphs[i];
            const Bitmap* pixels = g.texture && g.texture->native() ? g.texture->native()->pixels() : nullptr;
            // One unreadable glyph gives up the whole result, so a caller never gets some lines as
            // pictures and others missing.
            if (!pixels) return std::nullopt;
            const Rect& src = g.texture->region();
            Piece p{pixels, src, static_cast<int>(std::lround(g.fontX)), static_cast<int>(std::lround(g.fontY))};
            const int w = static_cast<int>(src.width), h = static_cast<int>(src.height);
            // The first piece sets the bounds. Growing them from the initial zeros would pull the
            // origin into the picture and pad a line whose first glyph starts at 5.
            if (pieces.empty()) left = p.x, top = p.y, right = p.x + w, bottom = p.y + h;
            left = std::min(left, p.x), top = std::min(top, p.y);
            right = std::max(right, p.x + w), bottom = std::max(bottom, p.y + h);
            pieces.push_back(p);
        }
        LinePicture picture{Bitmap(right - left, bottom - top), {}};
        // Pieces are blended in text order, so where kerning makes two glyphs overlap the later
        // one goes over the earlier. Subtracting left and top keeps coordinates from going
        // negative: a glyph at x -1 in a line with left -1 lands in column 0.
        for (const Piece& p : pieces) {
            const int sx = static_cast<int>(p.src.x), sy = static_cast<int>(p.src.y);
            for (int j = 0; j < static_cast<int>(p.src.height); ++j)
                for (int i = 0; i < static_cast<int>(p.src.width); ++i)
                    picture.pixels.blendPixel(p.x - left + i, p.y - top + j, p.pixels->pixel(sx + i, sy + j));
        }
        const double s = layout.scale;
        // The picture's corner is put back relative to the line: line x 10, left -1 and scale 2
        // give x 8, and a picture 8 pixels wide is drawn 16 wide.
        picture.dest = Rect{line.x + left * s, line.y + top * s, (right - left) * s, (bottom - top) * s};
        out.push_back(std::move(picture));
    }
    return out;
}

TextSize BitmapFont::measure(std::string_view utf8, const TextFormat& format, double wrapWidth) const {
    return breakText(utf8, format, wrapWidth).size;
}

std::shared_ptr<BitmapFont> BitmapFont::load(const pugi::xml_document& fnt, TexturePtr tex, std::string* err) {
    auto fail = [&](const std::string& msg) -> std::shared_ptr<BitmapFont> {
        if (err) *err = msg;
        return nullptr;
    };
    pugi::xml_node root = fnt.child("font");
    if (!root) return fail("font description has no <font> element");
    if (!tex) return fail("font texture is missing");
    pugi::xml_node info = root.child("info"), common = root.child("common");
    // pugixml returns empty nodes and 0 for what is absent, so a missing <common> or lineHeight
    // ends in the failure below along with a zero one.
    double lineHeight = common.attribute("lineHeight").as_double();
    if (lineHeight <= 0) return fail("font description has no <common lineHeight>");
    // BMFont writes a negative size when it matched the cell height instead
    // of the em size; the magnitude is what layout scales by.
    double size = std::fabs(info.attribute("size").as_double());
    // A missing or zero size falls back to the line height, which is known to be positive here, so
    // the scale has a usable divisor.
    if (size <= 0) size = lineHeight;
    auto font = std::make_shared<BitmapFont>(info.attribute("face").as_string(), size, lineHeight,
                                             common.attribute("base").as_double(lineHeight));

    // Glyph rectangles are in the untrimmed picture's space; the atlas may
    // have cut transparent borders off, so move them into the region and
    // clip, shifting the glyph's offset by what was cut.
    const Rect region{0, 0, tex->region().width, tex->region().height};
    int count = 0;
    for (pugi::xml_node c : root.child("chars").children("char")) {
        Glyph g;
        g.id = static_cast<char32_t>(c.attribute("id").as_uint());
        g.xOffset = c.attribute("xoffset").as_double();
        g.yOffset = c.attribute("yoffset").as_double();
        g.xAdvance = c.attribute("xadvance").as_double();
        // With offsetX 2, a glyph 8 wide at x 0 moves to x -2. Clipping leaves x 0 and width 6,
        // and xOffset grows by 2, so the remaining pixels are drawn where they were. xAdvance is
        // not touched, so the spacing stays the same.
        Rect r{c.attribute("x").as_double() - tex->offsetX(), c.attribute("y").as_double() - tex->offsetY(),
               c.attribute("width").as_double(), c.attribute("height").as_double()};
        if (!r.empty()) {
            Rect cut = r.intersection(region);
            if (!cut.empty()) {
                g.xOffset += cut.x - r.x;
                g.yOffset += cut.y - r.y;
                g.width = cut.width;
                g.height = cut.height;
                g.texture = tex->subTexture(cut, tex->name() + ":" + std::to_string(g.id));
            }
        }
        // Glyphs with an empty or fully clipped rectangle are added too, without a texture,
        // because their advance is still needed.
        font->addGlyph(std::move(g));
        ++count;
    }
    if (count == 0) return fail("font description has no <char> entries");
    // Kerning is optional: without a <kernings> element the loop does not run. For a pair given
    // twice the last amount wins.
    for (pugi::xml_node k : root.child("kernings").children("kerning")) {
        font->addKerning(static_cast<char32_t>(k.attribute("first").as_uint()),
                         static_cast<char32_t>(k.attribute("second").as_uint()), k.attribute("amount").as_double());
    }
    return font;
}

void BitmapFont::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    // Counts every call, even one that removes an unknown name, so a holder may look up once too
    // often but does not miss a change.
    ++generation();
    if (font) registry()[name] = std::move(font);
    else registry().erase(name);
}

uint64_t BitmapFont::registryGeneration() { return generation(); }

// The caller shares ownership, so a font in use outlives its replacement or removal in the
// registry.
std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

}  // namespace qp
