#pragma once
#include <memory>
#include <string>
#include <vector>

#include "qp/display/DisplayObject.h"
#include "qp/text/BitmapFont.h"
#include "qp/text/TextFormat.h"

namespace qp {

class NativeTexture;
class RenderBackend;

// Text in a registered bitmap font (BitmapFont::get(format.font)). Its box
// is the wrap width (or the measured width without one) by the measured
// height. Text takes no touches unless asked: labels sit on buttons and
// must not steal their presses.
//
// Each line is drawn as one picture of its glyphs in the font's own pixels,
// made on first drawing after a change, so that pixel text scaled by any
// factor of 1 or more keeps every pixel column and row of its glyphs.
class TextField : public DisplayObject {
public:
    explicit TextField(std::string text, TextFormat format = {});

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const TextFormat& format() const { return m_format; }
    void setFormat(const TextFormat& format);
    // <= 0: no wrapping, lines break only at "\n".
    double wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(double width);

    double textWidth() const { return layout().size.width; }
    double textHeight() const { return layout().size.height; }
    // The glyphs as they will be drawn (empty while the font is missing).
    const BitmapFont::Layout& layout() const;

    Rect localBounds() const override;
    void render(Painter& painter) override;
    const char* kind() const override { return "text"; }

private:
    std::string m_text;
    TextFormat m_format;
    double m_wrapWidth = 0;
    // Laid out on first use after a change; a font registered (or replaced)
    // under the format's name later is picked up too.
    mutable std::shared_ptr<BitmapFont> m_font;
    mutable BitmapFont::Layout m_layout;
    mutable bool m_dirty = true;

    // The line pictures on the backend they were made for; remade when the
    // layout is. Glyph by glyph instead when the font's pixels cannot be read.
    struct LinePicture {
        std::shared_ptr<NativeTexture> texture;
        Rect dest;
    };
    void makeLinePictures(RenderBackend& backend);
    std::vector<LinePicture> m_lines;
    RenderBackend* m_linesBackend = nullptr;
    mutable bool m_linesStale = true;
    bool m_glyphByGlyph = false;
};

}  // namespace qp
