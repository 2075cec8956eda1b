#pragma once
#include <cstdint>
#include <memory>
#include <optional>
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
// Each line is drawn as one picture of its glyphs, scaled with nearest
// sampling to the size it takes on the screen and copied there 1:1, so that
// pixel text at any scale of 1 or more keeps every pixel column and row of
// its glyphs. The pictures are made on the first drawing after a change of
// text, format or screen scale.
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

    double textWidth() const { return size().width; }
    double textHeight() const { return size().height; }
    // The glyphs as they will be drawn (empty while the font is missing).
    const BitmapFont::Layout& layout() const;
    // Changes whenever the layout may have: a new text, format or wrap
    // width, or another font registered under the format's name. Owners that
    // place things around the text compare it to skip measuring again.
    uint64_t layoutRevision() const;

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
    // Measuring breaks the text into lines only; the glyphs are placed from
    // those lines when the layout is asked for (drawing).
    const TextSize& size() const;
    mutable std::optional<BitmapFont::BrokenText> m_broken;
    mutable bool m_brokenStale = true;
    // The font registry's generation m_font was looked up at (0: never).
    mutable uint64_t m_fontGeneration = 0;
    mutable uint64_t m_revision = 1;
    // Looks the font up again when the registry changed since the last time.
    void refreshFont() const;
    void changed();

    // The lines as pictures of their glyphs in the font's pixels (nullopt:
    // the font's pixels cannot be read), remade with the layout; and the
    // same scaled to the screen size they were last drawn at, on the
    // backend they were drawn on.
    bool drawLines(Painter& painter);
    struct DrawnLine {
        std::shared_ptr<NativeTexture> texture;
        int width = 0, height = 0;
    };
    std::optional<std::vector<BitmapFont::LinePicture>> m_pictures;
    std::vector<DrawnLine> m_drawn;
    RenderBackend* m_drawnBackend = nullptr;
    double m_drawnScaleX = 0, m_drawnScaleY = 0;
    mutable bool m_linesStale = true;
};

}  // namespace qp
