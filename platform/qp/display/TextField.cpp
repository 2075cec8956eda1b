#include "qp/display/TextField.h"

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

}  // namespace

TextField::TextField(std::string text, TextFormat format) : m_text(std::move(text)), m_format(std::move(format)) {
    setTouchable(false);
}

void TextField::setText(std::string text) {
    if (text == m_text) return;
    m_text = std::move(text);
    m_dirty = true;
}

void TextField::setFormat(const TextFormat& format) {
    if (format == m_format) return;
    m_format = format;
    m_dirty = true;
}

void TextField::setWrapWidth(double width) {
    if (width <= 0) width = 0;
    if (width == m_wrapWidth) return;
    m_wrapWidth = width;
    m_dirty = true;
}

const BitmapFont::Layout& TextField::layout() const {
    std::shared_ptr<BitmapFont> font = BitmapFont::get(m_format.font);
    if (font != m_font) {
        m_font = std::move(font);
        m_dirty = true;
    }
    if (m_dirty) {
        m_layout = m_font ? m_font->layout(m_text, m_format, m_wrapWidth) : BitmapFont::Layout{};
        m_dirty = false;
        m_linesStale = true;
    }
    return m_layout;
}

Rect TextField::localBounds() const {
    const BitmapFont::Layout& l = layout();
    return {0, 0, m_wrapWidth > 0 ? m_wrapWidth : l.size.width, l.size.height};
}

void TextField::render(Painter& painter) {
    const BitmapFont::Layout& l = layout();
    if (!m_font) {
        reportMissingFont(m_format.font);
        return;
    }
    if (m_linesStale || m_linesBackend != &painter.backend()) makeLinePictures(painter.backend());
    if (m_glyphByGlyph) {
        for (const BitmapFont::PlacedGlyph& g : l.glyphs) painter.drawTexture(*g.texture, g.dest, m_format.color, false);
        return;
    }
    for (const LinePicture& line : m_lines) {
        const double w = line.texture->width(), h = line.texture->height();
        painter.drawTextureRegion(line.texture.get(), Rect{0, 0, w, h}, line.dest, m_format.color, false);
    }
}

void TextField::makeLinePictures(RenderBackend& backend) {
    m_lines.clear();
    m_linesBackend = &backend;
    m_linesStale = false;
    std::optional<std::vector<BitmapFont::LinePicture>> pictures = BitmapFont::linePictures(m_layout);
    m_glyphByGlyph = !pictures;
    if (!pictures) return;
    for (BitmapFont::LinePicture& p : *pictures) {
        std::shared_ptr<NativeTexture> texture = backend.createTexture(p.pixels, "text " + m_text.substr(0, 24));
        if (!texture) {
            m_lines.clear();
            m_glyphByGlyph = true;
            return;
        }
        m_lines.push_back({std::move(texture), p.dest});
    }
}

}  // namespace qp
