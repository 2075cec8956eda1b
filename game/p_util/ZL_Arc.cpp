/*
 * Traces a pie wedge into a Graphics as one move, a run of quadratic curves and a closing line to
 * the centre.
 */
#include "p_util/ZL_Arc.h"

#include <cmath>
#include <numbers>

#include "qp/display/Graphics.h"

void ZL_Arc::drawArc(qp::Graphics& g, double centerX, double centerY, double startAngle, double endAngle,
                     double radius, double direction) {
    const double sweep = std::abs(endAngle - startAngle);
    // The added 1 keeps the divisor below from being zero for an empty sweep; a sweep of pi/2
    // gives floor(2) + 1 = 3 parts of 30 degrees.
    const int parts = static_cast<int>(std::floor(sweep / (std::numbers::pi / 4))) + 1;
    const double half = direction * sweep / (2 * parts);
    const double controlRadius = radius / std::cos(half);
    g.moveTo(centerX + radius * std::cos(startAngle), centerY + radius * std::sin(startAngle));
    for (int i = 0; i < parts; ++i) {
        const double middle = startAngle + (2 * i + 1) * half;
        const double end = startAngle + (2 * i + 2) * half;
        g.curveTo(centerX + controlRadius * std::cos(middle), centerY + controlRadius * std::sin(middle),
                  centerX + radius * std::cos(end), centerY + radius * std::sin(end));
    }
    g.lineTo(centerX, centerY);
}
