#pragma once
#include <functional>
#include <memory>

namespace qp {

// Frame times are decimal fractions that rarely add up exactly in binary
// (ten steps of 0.1 make 0.9999999999999999). Tweens, delayed calls and
// timelines take a boundary missed by less than this as reached, so they end
// on the frame they should, and all agree on which frame that is.
inline constexpr double kAnimTimeEpsilon = 1e-9;

// Negative and NaN times count as no time.
inline double animTime(double seconds) { return seconds > 0 ? seconds : 0; }

// A callback held so that it may replace or release its own slot while it
// runs: the caller invokes a copy of the pointer, which keeps the function
// (and what it captured) alive until it returns.
using CallbackSlot = std::shared_ptr<const std::function<void()>>;

inline CallbackSlot makeCallbackSlot(std::function<void()> fn) {
    return fn ? std::make_shared<const std::function<void()>>(std::move(fn)) : nullptr;
}

}  // namespace qp
