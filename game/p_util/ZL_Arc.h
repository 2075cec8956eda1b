#pragma once

namespace qp {
class Graphics;
}

// A pie wedge as quadratic curves, for the round progress dials (an active
// skill's cool-down, the mole rat's hold).
struct ZL_Arc {
    // The wedge's outline into `g`, inside whatever fill and line style the
    // caller opened: from the centre's circle point at startAngle around to
    // endAngle (radians, clockwise on the screen for direction 1), then
    // straight back to the centre. The sweep is cut into equal parts of at
    // most 45 degrees, each one curve whose control point sits on the radius
    // that makes it touch the circle's tangents at both ends, so the arc
    // stays round.
    static void drawArc(qp::Graphics& g, double centerX, double centerY, double startAngle, double endAngle,
                        double radius, double direction);
};
