#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "qp/core/Geom.h"

namespace qp::ui {

// The skin descriptions a theme hands to the controls. They are plain
// values kept together here because they only make sense side by side:
// a control copies the one it is built with, so changing the theme later
// leaves existing controls as they are.

// One picture of a skin: an atlas texture by name, stretched to the size it
// is given or, with a grid, cut into nine parts. A missing texture (or an
// empty name) is drawn as a quad of the fallback colour, so a control never
// goes invisible or crashes for want of art.
struct SkinImage {
    std::string texture;
    // The centre rectangle of the nine-slice grid in texture pixels;
    // nullopt stretches the texture whole.
    std::optional<Rect> grid;
    uint32_t tint = 0xFFFFFF;  // multiplies the texture; "white" tinted gives a flat colour
    double alpha = 1;
    uint32_t fallbackColor = 0x808080;
};

// How a button looks right now. Hover is the mouse resting on it with no
// press; Down is a press that is still inside it.
enum class ButtonState { Up, Down, Hover, Disabled };

const char* buttonStateName(ButtonState s);

struct ButtonSkin {
    SkinImage up, down, hover, disabled;
    // No background at all: the button is only a touch area of its size
    // (card slots draw their own contents).
    bool bare = false;

    const SkinImage& image(ButtonState s) const {
        switch (s) {
            case ButtonState::Down: return down;
            case ButtonState::Hover: return hover;
            case ButtonState::Disabled: return disabled;
            case ButtonState::Up: break;
        }
        return up;
    }
};

// A horizontal slider: a track across its width, the filled part of the
// track left of the thumb, and the thumb. Sizes are in skin units (times
// the theme's skin scale).
struct SliderSkin {
    SkinImage track, fill, thumb;
    double trackHeight = 6;
    double thumbWidth = 12, thumbHeight = 18;
};

// A scroll bar: a track along the scrolled side and a thumb whose length
// shows the visible share of the content. Sizes in skin units.
struct ScrollBarSkin {
    SkinImage track, thumb;
    double thickness = 4;
    double minimumThumbLength = 12;
};

}  // namespace qp::ui
