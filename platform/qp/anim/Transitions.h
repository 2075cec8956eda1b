#pragma once
#include <optional>
#include <span>
#include <string_view>

namespace qp {

// Easing curves. Each maps the linear time ratio of a tween, 0..1, to its
// progress: 0 at the start and exactly 1 at the end. Back and elastic curves
// leave [0, 1] in between; that overshoot is the point of them.
// EaseIn/EaseOut/EaseInOut are the quadratic curves.
enum class Transition {
    Linear,
    EaseIn,
    EaseOut,
    EaseInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    CircIn,
    CircOut,
    CircInOut,
    BounceIn,
    BounceOut,
    ElasticIn,
    ElasticOut,
    BackIn,
    BackOut,
};

// What a tween eases with when its maker names no curve.
inline constexpr Transition DEFAULT_TRANSITION = Transition::EaseOut;

// Ratios outside [0, 1] are clamped, so the endpoints are exact for every curve.
double ease(Transition transition, double ratio);

// Names as written in code and data: "linear", "easeIn", "easeOut",
// "easeInOut", "cubicIn", ..., "circInOut", "bounceIn", "bounceOut",
// "elasticIn", "elasticOut", "backIn", "backOut".
std::string_view transitionName(Transition transition);
std::optional<Transition> transitionFromName(std::string_view name);

// Every curve, in declaration order.
std::span<const Transition> allTransitions();

}  // namespace qp
