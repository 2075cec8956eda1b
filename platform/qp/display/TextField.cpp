/*
 * Lays out bitmap font text lazily and draws it as one prescaled texture per line. The setters
 * only mark results stale; size() breaks the text into lines, layout() places glyphs from those
 * lines, and render() turns the layout into line pictures, which drawLines() scales into textures.
 * Each stage keeps its result until a flag, or for the textures the backend and scale, says it is
 * out of date. Both size() and layout() check the font registry before they trust what they hold.
 */
#include "qp/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "qp/core/Log.h"
#include "qp/render/Painter.h"
#include "qp/render/RenderBackend.h"

namespace qp {

namespace {

// Once per font name: a missing font shows on every label that uses it,
// and one line says all there is to say.
void reportMissingFont(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second) logError("text: bitmap font '" + name + "' is not registered");
}

// The picture with its colours multiplied by the text's colour, as a tint
// would multiply them when drawn: drawn untinted, it is a plain blend.
Bitmap tinted(Bitmap b, uint32_t rgb) {
    if ((rgb & 0xFFFFFF) == 0xFFFFFF) return b;
    const uint32_t t[3] = {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
    uint8_t* px = b.bytes();
    const size_t n = static_cast<size_t>(b.width()) * static_cast<size_t>(b.height());
    // Integer maths per channel, rounding down: 200 under a tint of 128 gives 200 * 128 / 255 =
    // 100. The fourth byte, alpha, is left as it is.
    for (size_t i = 0; i < n; ++i, px += 4)
        for (int c = 0; c < 3; ++c) px[c] = static_cast<uint8_t>(px[c] * t[c] / 255);
    return b;
}

}  // namespace

TextField::TextField(std::string text, TextFormat format) : m_text(std::move(text)), m_format(std::move(format)) {
    setTouchable(false);
}

void TextField::changed() {
    m_dirty = true;
    m_brokenStale = true;
    ++m_revision;
}

void TextField::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    changed();
}

void TextField::setFormat(const TextFormat& format) {
    if (format == m_format) return;
    // A new name needs a lookup even though the registry itself has not changed, so the remembered
    // generation is dropped.
    if (format.font != m_format.font) m_fontGeneration = 0;
    m_format = format;
    changed();
}

void TextField::setWrapWidth(double width) {
    // Negative widths fold into 0, so going from 0 to -1 counts as no change and keeps the layout.
    if (width <= 0) width = 0;
    if (width == m_wrapWidth) return;
    m_wrapWidth = width;
    changed();
}

void TextField::refreshFont() const {
    const uint64_t generation = BitmapFont::registryGeneration();
    if (generation == m_fontGeneration) return;
    m_fontGeneration = generation;
    std::shared_ptr<BitmapFont> font = BitmapFont::get(m_format.font);
    // Registering some unrelated font also moves the generation; comparing the pointers keeps this
    // layout and its revision in that case.
    if (font != m_font) {
        m_font = std::move(font);
        m_dirty = true;
        m_brokenStale = true;
        ++m_revision;
    }
}

uint64_t TextField::layoutRevision() const {
    refreshFont();
    return m_revision;
}

const TextSize& TextField::size() const {
    refreshFont();
    // Once the glyphs are placed the broken lines are released, so the size comes from the layout.
    if (!m_dirty) return m_layout.size;
    if (m_brokenStale) {
        if (m_font) m_broken = m_font->breakText(m_text, m_format, m_wrapWidth);
        else
            m_broken.reset();
        m_brokenStale = false;
    }
    static const TextSize none;
    return m_broken ? m_broken->size : none;
}

const BitmapFont::Layout& TextField::layout() const {
    refreshFont();
    if (m_dirty) {
        // Lines already broken by size() are reused. With a font present, m_broken holds a value
        // after this step, which the dereference below relies on.
        if (m_font && m_brokenStale) m_broken = m_font->breakText(m_text, m_format, m_wrapWidth);
        m_layout = m_font ? m_font->place(*m_broken, m_format, m_wrapWidth) : BitmapFont::Layout{};
        m_broken.reset();
        m_brokenStale = true;
        m_dirty = false;
        m_linesStale = true;
    }
    return m_layout;
}

Rect TextField::localBounds() const {
    const TextSize& s = size();
    return {0, 0, m_wrapWidth > 0 ? m_wrapWidth : s.width, s.height};
}

void TextField::render(Painter& painter) {
    const BitmapFont::Layout& l = layout();
    if (!m_font) {
        reportMissingFont(m_format.font);
        return;
    }
    if (m_linesStale) {
        m_pictures = BitmapFont::linePictures(l);
        m_linesStale = false;
        // The textures were scaled from the old pictures. A colour change comes through here too,
        // because the tint is baked into them.
        m_drawn.clear();
    }
    const Matrix m = painter.matrix();
    // Turned or mirrored text, or a font whose pixels cannot be read.
    if (!m_pictures || !m.axisAligned() || m.a <= 0 || m.d <= 0 || !drawLines(painter)) {
        // Glyph textures carry no baked tint, so the colour is passed with each draw.
        for (const BitmapFont::PlacedGlyph& g : l.glyphs)
            painter.drawTexture(*g.texture, g.dest, m_format.color, false);
    }
}

bool TextField::drawLines(Painter& painter) {
    const Matrix m = painter.matrix();
    RenderBackend& backend = painter.backend();
    // Position is not compared: text that only moves keeps its textures, while a new scale or
    // backend remakes them.
    if (m_drawn.size() != m_pictures->size() || m_drawnBackend != &backend || m_drawnScaleX != m.a ||
        m_drawnScaleY != m.d) {
        // Scaled here to the size they take on the screen, from the line's
        // own pixels: the device then copies them 1:1 and no sampler of its
        // own decides which column goes.
        m_drawn.clear();
        m_drawnBackend = &backend;
        m_drawnScaleX = m.a;
        m_drawnScaleY = m.d;
        for (const BitmapFont::LinePicture& p : *m_pictures) {
            const int w = std::max(1, static_cast<int>(std::lround(p.dest.width * m.a)));
            const int h = std::max(1, static_cast<int>(std::lround(p.dest.height * m.d)));
            std::shared_ptr<NativeTexture> texture =
                backend.createScreenTexture(tinted(p.pixels.resizedNearest(w, h), m_format.color),
                                            "text " + m_text.substr(0, 24));
            if (!texture) {
                // A partial set is dropped so that the count differs from the pictures and the
                // next render tries again.
                m_drawn.clear();
                return false;
            }
            m_drawn.push_back({std::move(texture), w, h});
        }
    }
    painter.pushState();
    // Sizes and positions below are already in screen pixels, so the matrix must not scale them a
    // second time.
    painter.setMatrix(Matrix{});
    for (size_t i = 0; i < m_drawn.size(); ++i) {
        const Rect& dest = (*m_pictures)[i].dest;
        const Point at = m.apply(dest.x, dest.y);
        const double w = m_drawn[i].width, h = m_drawn[i].height;
        // Whole-pixel positions keep the copy 1:1: a line at x = 10.7 is drawn at 10. White is
        // passed because tinted() has already applied the colour.
        painter.drawTextureRegion(m_drawn[i].texture.get(), Rect{0, 0, w, h},
                                  Rect{std::floor(at.x), std::floor(at.y), w, h}, 0xFFFFFF, false);
    }
    painter.popState();
    return true;
}

}  // namespace qp
