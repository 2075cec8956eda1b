/*
 * Holds the easing curves in one compile-time table with a row per enumerator, giving its name and
 * its function. ease() and transitionName() find the row by index through curveOf(), while
 * transitionFromName() searches the names. Static assertions tie the row order and count to the
 * enum, so adding a curve means changing both together.
 */
#include "qp/anim/Transitions.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace qp {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The customary overshoot of the back curves: about 10 percent.
constexpr double kBackOvershoot = 1.70158;
// Period of the elastic wobble, as a fraction of the tween. The customary 0.3
// leaves the wobble off its zero crossing at the end, so the curve would stop
// 0.05% short of 1 and jump; with 3.25 periods it meets 1 smoothly.
constexpr double kElasticPeriod = 1 / 3.25;

// Four parabolas of the same steepness. Since k is d squared, neighbouring arcs meet at 1: at t =
// 2/d the second gives 0.25 + 0.75, and at t = 1 the last gives 0.015625 + 0.984375. The added
// constants are the low points between the bounces.
double bounceOut(double t) {
    constexpr double k = 7.5625, d = 2.75;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) { t -= 1.5 / d; return k * t * t + 0.75; }
    if (t < 2.5 / d) { t -= 2.25 / d; return k * t * t + 0.9375; }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

double elasticOut(double t) {
    // A quarter period puts the sine at -1 for t = 0, so the curve starts at -1 + 1 = 0. At t = 1
    // the angle is (3.25 - 0.25) turns, where the sine is 0 and the result is 1.
    constexpr double shift = kElasticPeriod / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - shift) * 2 * kPi / kElasticPeriod) + 1;
}

struct Curve {
    Transition transition;
    std::string_view name;
    double (*fn)(double);
};

// The bounce and elastic "in" rows are their "out" curves turned around, 1 - f(1 - t). The unary
// plus turns a lambda into the plain function pointer that Curve stores. backIn dips below 0 early
// on: at t = 0.5 it gives about -0.088.
constexpr std::array kCurves = {
    Curve{Transition::Linear, "linear", +[](double t) { return t; }},
    Curve{Transition::EaseIn, "easeIn", +[](double t) { return t * t; }},
    Curve{Transition::EaseOut, "easeOut", +[](double t) { return t * (2 - t); }},
    Curve{Transition::EaseInOut, "easeInOut",
          +[](double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }},
    Curve{Transition::CubicIn, "cubicIn", +[](double t) { return t * t * t; }},
    Curve{Transition::CubicOut, "cubicOut", +[](double t) { double u = 1 - t; return 1 - u * u * u; }},
    Curve{Transition::CubicInOut, "cubicInOut",
          +[](double t) { double u = 1 - t; return t < 0.5 ? 4 * t * t * t : 1 - 4 * u * u * u; }},
    Curve{Transition::SineIn, "sineIn", +[](double t) { return 1 - std::cos(t * kPi / 2); }},
    Curve{Transition::SineOut, "sineOut", +[](double t) { return std::sin(t * kPi / 2); }},
    Curve{Transition::SineInOut, "sineInOut", +[](double t) { return (1 - std::cos(t * kPi)) / 2; }},
    Curve{Transition::CircIn, "circIn", +[](double t) { return 1 - std::sqrt(1 - t * t); }},
    Curve{Transition::CircOut, "circOut", +[](double t) { double u = 1 - t; return std::sqrt(1 - u * u); }},
    Curve{Transition::CircInOut, "circInOut",
          +[](double t) {
              // Runs from -1 to 0 over the second half; both halves give 0.5 at t = 0.5.
              double u = 2 * t - 2;
              return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - u * u) + 1) / 2;
          }},
    Curve{Transition::BounceIn, "bounceIn", +[](double t) { return 1 - bounceOut(1 - t); }},
    Curve{Transition::BounceOut, "bounceOut", &bounceOut},
    Curve{Transition::ElasticIn, "elasticIn", +[](double t) { return 1 - elasticOut(1 - t); }},
    Curve{Transition::ElasticOut, "elasticOut", &elasticOut},
    Curve{Transition::BackIn, "backIn",
          +[](double t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }},
    Curve{Transition::BackOut, "backOut",
          +[](double t) {
              double u = t - 1;
              return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
          }},
};

// ease() indexes the table by the enum, so its order must follow the enum's.
constexpr bool curvesFollowTheEnum() {
    for (std::size_t i = 0; i < kCurves.size(); ++i)
        if (static_cast<std::size_t>(kCurves[i].transition) != i) return false;
    return true;
}
static_assert(curvesFollowTheEnum());
// The order check alone would accept a table lacking its last rows. BackOut has index 18, so 19
// rows are required.
static_assert(static_cast<std::size_t>(Transition::BackOut) + 1 == kCurves.size());

// Has static storage, so the span from allTransitions() stays valid for the whole run of the
// program.
constexpr std::array<Transition, kCurves.size()> kAll = [] {
    std::array<Transition, kCurves.size()> all{};
    for (std::size_t i = 0; i < kCurves.size(); ++i) all[i] = kCurves[i].transition;
    return all;
}();

const Curve& curveOf(Transition transition) {
    auto index = static_cast<std::size_t>(transition);
    // A value cast from outside the enum, negative ones included, gets the default curve instead
    // of reading past the table.
    return index < kCurves.size() ? kCurves[index] : kCurves[static_cast<std::size_t>(DEFAULT_TRANSITION)];
}

}  // namespace

double ease(Transition transition, double ratio) {
    // Exact endpoints whatever rounding the curve has; !(ratio > 0) also
    // catches NaN.
    if (!(ratio > 0)) return 0;
    // Also keeps ratios above 1 away from the circ curves, whose square roots would get a negative
    // argument.
    if (ratio >= 1) return 1;
    return curveOf(transition).fn(ratio);
}

std::string_view transitionName(Transition transition) { return curveOf(transition).name; }

// The match is exact and case-sensitive: "easeIn" is found, "EaseIn" gives nullopt.
std::optional<Transition> transitionFromName(std::string_view name) {
    for (const Curve& c : kCurves)
        if (c.name == name) return c.transition;
    return std::nullopt;
}

std::span<const Transition> allTransitions() { return kAll; }

}  // namespace qp
