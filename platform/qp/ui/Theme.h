#pragma once
#include <functional>
#include <memory>
#include <string>

#include "qp/display/DisplayObject.h"
#include "qp/render/Texture.h"
#include "qp/text/TextFormat.h"
#include "qp/ui/Skins.h"

namespace qp::ui {

// The look of every control: text formats, skins and default sizes. One
// theme is installed for the whole display before the first control is
// made; each control takes what it needs from the current theme when it is
// built (a skin given to a control directly wins).
//
// Textures are looked up by atlas name through a function the program
// supplies (the game wires its asset manager in), so the kit depends on no
// loader. Every size the theme gives (default button size, slider and
// scroll-bar measures) and the corners of nine-slice skins are multiplied
// by the skin scale: pixel-art skins used in unscaled screen space are
// drawn at the screen scale.
class Theme {
public:
    using TextureLookup = std::function<TexturePtr(const std::string&)>;

    // The stock look, made from the generated atlas's "btn_Default*"
    // buttons and tinted "white" quads, with the labels in "PixelFont" 12.
    Theme();
    virtual ~Theme() = default;

    // Makes theme the current one (nullptr puts the stock theme back).
    static void install(std::shared_ptr<Theme> theme);
    // The installed theme; a stock theme without texture lookup (every
    // skin drawn as quads) until one is installed.
    static Theme& current();

    const TextureLookup& textureLookup() const { return m_lookup; }
    void setTextureLookup(TextureLookup lookup) { m_lookup = std::move(lookup); }
    // nullptr for an empty name, without a lookup, or when it finds nothing.
    TexturePtr texture(const std::string& name) const;

    double skinScale() const { return m_skinScale; }
    void setSkinScale(double s) { m_skinScale = s > 0 ? s : 1; }

    const TextFormat& labelFormat() const { return m_labelFormat; }
    void setLabelFormat(const TextFormat& f) { m_labelFormat = f; }
    // The default label of a button, centred in it.
    const TextFormat& buttonLabelFormat() const { return m_buttonLabelFormat; }
    void setButtonLabelFormat(const TextFormat& f) { m_buttonLabelFormat = f; }

    const ButtonSkin& buttonSkin() const { return m_buttonSkin; }
    void setButtonSkin(ButtonSkin s) { m_buttonSkin = std::move(s); }
    // No background: a touch area only.
    const ButtonSkin& bareButtonSkin() const { return m_bareButtonSkin; }
    void setBareButtonSkin(ButtonSkin s) { m_bareButtonSkin = std::move(s); }
    // The size of a button nobody sized and whose content is smaller, in
    // skin units.
    double buttonWidth() const { return m_buttonWidth; }
    double buttonHeight() const { return m_buttonHeight; }
    void setButtonSize(double w, double h) { m_buttonWidth = w; m_buttonHeight = h; }
    // Space kept around a measured button's content, and between its icon
    // and its default label, in skin units.
    double buttonPadding() const { return m_buttonPadding; }
    void setButtonPadding(double p) { m_buttonPadding = p; }
    double buttonIconGap() const { return m_buttonIconGap; }
    void setButtonIconGap(double g) { m_buttonIconGap = g; }

    const SliderSkin& sliderSkin() const { return m_sliderSkin; }
    void setSliderSkin(SliderSkin s) { m_sliderSkin = std::move(s); }
    // Track length of a slider nobody sized, in skin units.
    double sliderWidth() const { return m_sliderWidth; }
    void setSliderWidth(double w) { m_sliderWidth = w; }

    const ScrollBarSkin& scrollBarSkin() const { return m_scrollBarSkin; }
    void setScrollBarSkin(ScrollBarSkin s) { m_scrollBarSkin = std::move(s); }

    // A display object that shows image at width x height (resize it later
    // with setWidth/setHeight): a nine-slice when the image has a grid, a
    // stretched image otherwise, a quad of the fallback colour when the
    // texture is missing. Nine-slice corners are drawn at the skin scale.
    DisplayObjectPtr makeImage(const SkinImage& image, double width, double height) const;

private:
    TextureLookup m_lookup;
    double m_skinScale = 1;
    TextFormat m_labelFormat;
    TextFormat m_buttonLabelFormat;
    ButtonSkin m_buttonSkin;
    ButtonSkin m_bareButtonSkin;
    double m_buttonWidth = 40, m_buttonHeight = 20;
    double m_buttonPadding = 6, m_buttonIconGap = 4;
    SliderSkin m_sliderSkin;
    double m_sliderWidth = 100;
    ScrollBarSkin m_scrollBarSkin;
};

}  // namespace qp::ui
