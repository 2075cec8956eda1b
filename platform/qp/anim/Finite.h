#pragma once

namespace qp {

// An animation that comes to an end by itself: a tween, a delayed call, a
// timeline. A clock lets such an item go once it has ended, so nobody has to
// remove finished animations by hand. Endless animations (a juggler, a
// looping clip) simply do not implement it.
class Finite {
public:
    virtual ~Finite() = default;
    virtual bool hasEnded() const = 0;
};

}  // namespace qp
