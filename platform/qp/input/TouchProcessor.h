#pragma once
#include <map>
#include <memory>
#include <vector>

#include "qp/input/Touch.h"

namespace qp {

class Stage;

// Turns raw pointer input into touch events on the display tree. Input is
// queued as it arrives and delivered in one pass before the next frame.
class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage) : m_stage(stage) {}

    void enqueue(int id, TouchPhase phase, double globalX, double globalY);
    // Delivers the queued input; one pass per queued step so a press and a
    // release queued together still arrive as two events.
    void advance();
    // Ends every touch (the window lost focus, the app went away).
    void cancelAll();
    size_t activeTouches() const { return m_touches.size(); }

private:
    struct Pending {
        int id;
        TouchPhase phase;
        double x, y;
    };
    void process(const Pending& p);
    // Sends one event to each target of a changed touch.
    void dispatch(std::vector<Touch> changed);
    std::vector<Touch> withFingersDown(const std::vector<Touch>& changed) const;

    Stage& m_stage;
    std::vector<Pending> m_queue;
    std::map<int, Touch> m_touches;  // ongoing touches and the mouse hover, by id
    std::weak_ptr<DisplayObject> m_hoverTarget;
    int64_t m_lastTapTime = 0;
    double m_lastTapX = 0, m_lastTapY = 0;
    int m_lastTapCount = 0;
};

}  // namespace qp
