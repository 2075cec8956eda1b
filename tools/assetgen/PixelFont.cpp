/*
 * Turns the glyph patterns into one sheet of outlined glyphs with their metrics, then writes those
 * metrics as BMFont XML or uses them to measure and draw text. The constructor does all the
 * building and the rest only reads. Text goes through decodeUtf8, then a glyph lookup that falls
 * back to '?', and a pen moves on by each glyph's xadvance. Measuring and drawing have to follow
 * the same pen rules, or layouts stop matching the drawn text.
 */
#include "assetgen/PixelFont.h"

#include <algorithm>
#include <sstream>

#include <pugixml.hpp>

#include "assetgen/GlyphTable.h"
#include "assetgen/Palette.h"
#include "assetgen/PixelCanvas.h"

namespace assetgen {

namespace {

constexpr int kSheetWidth = 192;
// Empty pixels between glyphs, so linear filtering never reaches a neighbour.
constexpr int kGap = 2;
constexpr int kSpaceAdvance = 4;

// The body is drawn one pixel in from each side, so that outline has room for its ring: a 5x7
// pattern becomes a 7x9 bitmap. Rows are indexed up to g.width(), so none may be shorter than
// that.
qp::Bitmap rasterise(const GlyphPattern& g) {
    const int w = g.width(), h = int(g.rows.size());
    PixelCanvas c(w + 2, h + 2);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
            if (g.rows[r][x] == 'X') c.plot(x + 1, r + 1, pal::White);
    c.outline(pal::Ink, true);
    return c.take();
}

// Multiplies two channels where 255 stands for 1, rounding to nearest. 255 leaves the other value
// unchanged, and 128 by 128 gives 64.
uint8_t mul(uint8_t a, uint8_t b) { return uint8_t((a * b + 127) / 255); }

}  // namespace

// Runs in two passes, metrics and images first, then places in the sheet. The images and m_glyphs
// share their indices. The patterns have to come in ascending codepoint order, since nothing here
// sorts them and find searches by halving.
PixelFont::PixelFont() {
    std::vector<qp::Bitmap> images;
    for (const GlyphPattern& g : glyphPatterns()) {
        Glyph glyph{};
        glyph.id = g.codepoint;
        if (g.codepoint == ' ') {
            glyph.xadvance = kSpaceAdvance;
            // The empty image keeps later indices in step with m_glyphs. The zero width left in
            // the glyph makes packing and blitting pass over the space.
            images.emplace_back();
        } else {
            images.push_back(rasterise(g));
            glyph.width = images.back().width();
            glyph.height = images.back().height();
            // The bitmap starts with its outline row, one above the body, hence the - 1: a glyph
            // with top 0 gets yoffset 1 and its body starts at kCapTop.
            glyph.yoffset = kCapTop + g.top - 1;
            // Neighbours share their outline column: one dark pixel between bodies.
            glyph.xadvance = g.width() + 1;
        }
        m_glyphs.push_back(glyph);
    }
    // Shelves in codepoint order: all glyphs are about one line high.
    int x = 0, y = 0, shelf = 0;
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        Glyph& g = m_glyphs[i];
        if (g.width == 0) continue;
        // The glyph has to fit, the gap after it need not. Glyphs 7 wide step by 9, so 21 fit; the
        // next would span 189 to 196 and opens a new shelf.
        if (x + g.width > kSheetWidth) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + kGap;
        shelf = std::max(shelf, g.height);
    }
    // The sheet can be made only now, as its height comes from the last shelf.
    m_sheet = qp::Bitmap(kSheetWidth, y + shelf);
    for (size_t i = 0; i < m_glyphs.size(); ++i)
        if (m_glyphs[i].width > 0) m_sheet.blit(images[i], m_glyphs[i].x, m_glyphs[i].y);
}

const PixelFont::Glyph* PixelFont::find(uint32_t id) const {
    // Finds the first glyph not below id, which may be a larger one or the end, so the id is
    // checked again. The pointer goes into m_glyphs, which does not change after construction.
    auto it = std::lower_bound(m_glyphs.begin(), m_glyphs.end(), id, [](const Glyph& g, uint32_t v) { return g.id < v; });
    return it != m_glyphs.end() && it->id == id ? &*it : nullptr;
}

const PixelFont::Glyph& PixelFont::glyphOrFallback(uint32_t id) const {
    if (const Glyph* g = find(id)) return *g;
    // The glyph table must hold '?', because the result is dereferenced without a check.
    return *find('?');
}

std::string PixelFont::toFntXml(const std::string& pageFile) const {
    pugi::xml_document doc;
    auto font = doc.append_child("font");
    auto info = font.append_child("info");
    info.append_attribute("face") = "PixelFont";
    info.append_attribute("size") = kSize;
    info.append_attribute("bold") = 0;
    info.append_attribute("italic") = 0;
    info.append_attribute("charset") = "";
    info.append_attribute("unicode") = 1;
    info.append_attribute("stretchH") = 100;
    info.append_attribute("smooth") = 0;
    info.append_attribute("aa") = 1;
    info.append_attribute("padding") = "0,0,0,0";
    // Matches kGap but is written out by hand, so a change there has to be repeated here.
    info.append_attribute("spacing") = "2,2";
    info.append_attribute("outline") = 1;
    auto common = font.append_child("common");
    common.append_attribute("lineHeight") = kLineHeight;
    common.append_attribute("base") = kBase;
    common.append_attribute("scaleW") = m_sheet.width();
    common.append_attribute("scaleH") = m_sheet.height();
    common.append_attribute("pages") = 1;
    common.append_attribute("packed") = 0;
    auto page = font.append_child("pages").append_child("page");
    page.append_attribute("id") = 0;
    page.append_attribute("file") = pageFile.c_str();
    auto chars = font.append_child("chars");
    chars.append_attribute("count") = int(m_glyphs.size());
    for (const Glyph& g : m_glyphs) {
        auto ch = chars.append_child("char");
        ch.append_attribute("id") = g.id;
        ch.append_attribute("x") = g.x;
        ch.append_attribute("y") = g.y;
        // The space is listed too, with zero size; its xadvance is what readers need.
        ch.append_attribute("width") = g.width;
        ch.append_attribute("height") = g.height;
        ch.append_attribute("xoffset") = g.xoffset;
        ch.append_attribute("yoffset") = g.yoffset;
        ch.append_attribute("xadvance") = g.xadvance;
        ch.append_attribute("page") = 0;
        // In this format 15 means the glyph uses all four colour channels.
        ch.append_attribute("chnl") = 15;
    }
    font.append_child("kernings").append_attribute("count") = 0;
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

std::vector<uint32_t> PixelFont::decodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = uint8_t(s[i]);
        // The lead byte's top bits give the sequence length. 0 marks a byte that cannot start a
        // character, such as a stray continuation byte.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end yields one U+FFFD and skips a single
        // byte, so decoding picks up again at the next valid lead.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte, then adds six for each following byte: C3 A9
        // gives 3, then 3 * 64 + 0x29 = 0xE9.
        uint32_t cp = len == 1 ? b : (b & (0xFF >> (len + 1)));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

int PixelFont::textWidth(std::string_view utf8, int scale) const {
    int best = 0, line = 0;
    for (uint32_t cp : decodeUtf8(utf8)) {
        if (cp == '\n') {
            line = 0;
            continue;
        }
        const Glyph& g = glyphOrFallback(cp);
        line += g.xadvance;
        // The last glyph's outline sticks out past its advance. Two glyphs with bodies 5 wide
        // advance 12 but cover 13 pixels.
        best = std::max(best, line + (g.width > g.xadvance ? g.width - g.xadvance : 0));
    }
    return best * scale;
}

void PixelFont::drawText(qp::Bitmap& target, int x, int y, std::string_view utf8, int scale, uint32_t tint) const {
    int penX = x, penY = y;
    const uint8_t t[4] = {uint8_t(tint >> 24), uint8_t(tint >> 16), uint8_t(tint >> 8), uint8_t(tint)};
    for (uint32_t cp : decodeUtf8(utf8)) {
        if (cp == '\n') {
            penX = x;
            penY += kLineHeight * scale;
            continue;
        }
        const Glyph& g = glyphOrFallback(cp);
        for (int gy = 0; gy < g.height; ++gy) {
            for (int gx = 0; gx < g.width; ++gx) {
                const uint32_t p = m_sheet.pixel(g.x + gx, g.y + gy);
                // Each channel is multiplied by its tint channel, alpha included, so a tint with
                // low alpha fades body and outline together.
                const uint32_t c = (uint32_t(mul(uint8_t(p >> 24), t[0])) << 24) | (uint32_t(mul(uint8_t(p >> 16), t[1])) << 16) |
                                   (uint32_t(mul(uint8_t(p >> 8), t[2])) << 8) | mul(uint8_t(p), t[3]);
                // Each font pixel becomes a scale by scale block. Neighbouring glyphs overlap by
                // one column, which is why the pixels are blended and not just set.
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        target.blendPixel(penX + (g.xoffset + gx) * scale + sx, penY + (g.yoffset + gy) * scale + sy, c);
            }
        }
        penX += g.xadvance * scale;
    }
}

}  // namespace assetgen
