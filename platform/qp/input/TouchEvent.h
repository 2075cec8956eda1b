#pragma once
#include <optional>
#include <vector>

#include "qp/events/Event.h"
#include "qp/input/Touch.h"

namespace qp {

// Sent to the target of each touch that changed, bubbling. It carries the
// touches that changed and every other finger that is down (in the
// stationary phase), so one event may hold several fingers.
class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), m_touches(std::move(touches)) {}

    const std::vector<Touch>& touches() const { return m_touches; }

    // The first touch on `target` (or inside it) in the given phase, or null.
    // A handler that finds no hover touch on itself knows the pointer left.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt,
                          int id = -1) const;
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

private:
    std::vector<Touch> m_touches;
};

}  // namespace qp
