/*
 * Turns a button state into a fixed lowercase word, or "?" for a value outside the enumeration.
 */
#include "qp/ui/Skins.h"

namespace qp::ui {

const char* buttonStateName(ButtonState s) {
    switch (s) {
        case ButtonState::Up: return "up";
        case ButtonState::Down: return "down";
        case ButtonState::Hover: return "hover";
        case ButtonState::Disabled: return "disabled";
    }
    return "?";
}

}  // namespace qp::ui
