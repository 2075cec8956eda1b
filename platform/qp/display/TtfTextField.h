#pragma once
#include <memory>
#include <string>
#include <vector>

#include "qp/display/DisplayObject.h"
#include "qp/text/TextFormat.h"

namespace qp {

// Text drawn with a TrueType face, for what the bitmap font cannot show
// (store price labels in any currency). The same interface as TextField:
// format.size is the face's point size, and the box is the wrap width (or
// the measured width) by the measured height. Font names map to files
// through mapFont; every other name, "Verdana" included, uses DejaVu Sans.
//
// Measuring needs no renderer. The picture is made on the first render
// after a change and kept until text, font, size, alignment or wrap width
// change (a colour change only re-tints it).
class TtfTextField : public DisplayObject {
public:
    explicit TtfTextField(std::string text, TextFormat format = {});
    ~TtfTextField() override;

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    const TextFormat& format() const { return m_format; }
    void setFormat(const TextFormat& format);
    // <= 0: no wrapping, lines break only at "\n".
    double wrapWidth() const { return m_wrapWidth; }
    void setWrapWidth(double width);

    double textWidth() const;
    double textHeight() const;

    Rect localBounds() const override;
    void render(Painter& painter) override;
    const char* kind() const override { return "ttfText"; }

    // Uses the face in `path` for format.font == name from now on.
    static void mapFont(const std::string& name, const std::string& path);
    // The file a font name resolves to.
    static std::string fontFile(const std::string& name);
    // Closes every open face and stops SDL_ttf when it was started here (the
    // runtime's shutdown; the end of the process does the same). The next
    // text measured or drawn opens its face again.
    static void closeFaces();

private:
    struct Line {
        std::string utf8;
        double x = 0, y = 0;
    };
    void measure() const;
    void invalidate();

    std::string m_text;
    TextFormat m_format;
    double m_wrapWidth = 0;

    mutable bool m_measured = false;
    mutable bool m_fontOk = false;
    mutable std::vector<Line> m_lines;
    mutable TextSize m_size;

    std::shared_ptr<NativeTexture> m_texture;
    const RenderBackend* m_textureBackend = nullptr;  // the backend m_texture belongs to
    bool m_textureTried = false;
};

}  // namespace qp
