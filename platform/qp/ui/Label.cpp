/*
 * A text field that feeds the touches it hears to a PressTracker and dispatches TRIGGERED when
 * that reports a completed press.
 */
#include "qp/ui/Label.h"

#include "qp/input/TouchEvent.h"
#include "qp/ui/Theme.h"
#include "qp/ui/TouchCancel.h"

namespace qp::ui {

Label::Label(std::string text) : Label(std::move(text), Theme::current().labelFormat()) {}

Label::Label(std::string text, const TextFormat& format) : TextField(std::move(text), format) { listen(); }

void Label::listen() {
    addEventListener(Event::TOUCH, [this](Event& e) {
        if (m_press.onTouch(static_cast<TouchEvent&>(e)) == PressTracker::Change::Triggered)
            dispatchEventWith(Event::TRIGGERED);
    });
    // The answer is ignored because a label has no pressed look to undo; the call keeps the
    // touch's end from triggering.
    addEventListener(TOUCH_CANCELLED, [this](Event& e) { m_press.onCancel(e); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { m_press.reset(); });
}

}  // namespace qp::ui
