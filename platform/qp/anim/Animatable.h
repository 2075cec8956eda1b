#pragma once
#include <string_view>

namespace qp {

// Anything the animation clock advances. Time is in seconds.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

// Anything whose numeric properties a tween can drive, by name ("x", "y",
// "alpha", "scaleX", "scaleY", "rotation", ...). Returns false for a
// property it does not have.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual bool getTweenProperty(std::string_view name, double& out) const = 0;
    virtual bool setTweenProperty(std::string_view name, double value) = 0;
};

}  // namespace qp
