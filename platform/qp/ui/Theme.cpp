/*
 * Supplies the stock look, holds the one current theme and turns skin descriptions into display
 * objects. The current theme lives in a function-local static, which install replaces and current
 * fills with a stock theme when it is empty. makeImage asks the program's lookup for the texture
 * and picks the kind of object from the result, so callers treat a missing texture like a found
 * one.
 */
#include "qp/ui/Theme.h"

#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"

namespace qp::ui {

namespace {

// The generated buttons are 40 x 20 with a 6-pixel border.
constexpr Rect BUTTON_GRID{6, 6, 28, 8};

SkinImage atlasImage(const char* name, std::optional<Rect> grid, uint32_t fallback) {
    SkinImage s;
    s.texture = name;
    s.grid = grid;
    s.fallbackColor = fallback;
    return s;
}

SkinImage flat(uint32_t rgb, double alpha = 1) {
    SkinImage s;
    s.texture = "white";
    s.tint = rgb;
    s.alpha = alpha;
    s.fallbackColor = rgb;
    return s;
}

// Built on first use, so it is ready even when called during another file's static initialization.
std::shared_ptr<Theme>& installed() {
    static std::shared_ptr<Theme> theme;
    return theme;
}

}  // namespace

Theme::Theme() {
    m_buttonLabelFormat.align = TextFormat::Align::Center;

    m_buttonSkin.up = atlasImage("btn_Default", BUTTON_GRID, 0xE0A030);
    m_buttonSkin.down = atlasImage("btn_DefaultDown", BUTTON_GRID, 0xA06820);
    // The atlas has no hover picture: resting the mouse looks like up.
    m_buttonSkin.hover = m_buttonSkin.up;
    m_buttonSkin.disabled = atlasImage("btn_DefaultDisabled", BUTTON_GRID, 0x7A7A80);
    m_bareButtonSkin.bare = true;

    m_sliderSkin.track = flat(0x2A1A12);
    m_sliderSkin.fill = flat(0xE8A028);
    m_sliderSkin.thumb = atlasImage("btn_Default", BUTTON_GRID, 0xF0C050);

    m_scrollBarSkin.track = flat(0x000000, 0.3);
    m_scrollBarSkin.thumb = flat(0xFFFFFF, 0.7);
}

void Theme::install(std::shared_ptr<Theme> theme) { installed() = std::move(theme); }

Theme& Theme::current() {
    // Held by reference so that a stock theme made here stays in the shared slot and later calls
    // return the same one.
    std::shared_ptr<Theme>& t = installed();
    if (!t) t = std::make_shared<Theme>();
    return *t;
}

TexturePtr Theme::texture(const std::string& name) const {
    if (name.empty() || !m_lookup) return nullptr;
    return m_lookup(name);
}

DisplayObjectPtr Theme::makeImage(const SkinImage& image, double width, double height) const {
    DisplayObjectPtr out;
    if (TexturePtr tex = texture(image.texture)) {
        if (image.grid) {
            auto box = std::make_shared<NineSliceImage>(tex, *image.grid);
            box->setTextureScale(m_skinScale);
            box->setColor(image.tint);
            out = box;
        } else {
            auto img = std::make_shared<Image>(tex);
            img->setColor(image.tint);
            out = img;
        }
    } else {
        out = std::make_shared<Quad>(width, height, image.fallbackColor);
    }
    out->setAlpha(image.alpha);
    // The size is set after the branches because the textured objects, unlike the quad, were built
    // without it.
    out->setWidth(width);
    out->setHeight(height);
    return out;
}

}  // namespace qp::ui
