#pragma once
#include <string>

#include "qp/display/TextField.h"
#include "qp/text/TextFormat.h"
#include "qp/ui/PressTracker.h"

namespace qp::ui {

// Text in the theme's label format unless given another; its size is the
// measured text (the wrap width across, when one is set). Like every text
// it takes no touches; setTouchable(true) makes it a link of sorts, which
// dispatches Event::TRIGGERED (not bubbling) when a touch that began on it
// ends on it and was not cancelled by a scrolling container.
class Label : public TextField {
public:
    explicit Label(std::string text = {});
    Label(std::string text, const TextFormat& format);

    const char* kind() const override { return "label"; }

private:
    void listen();

    PressTracker m_press{*this};
};

}  // namespace qp::ui
