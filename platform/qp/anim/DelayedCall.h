#pragma once
#include <functional>
#include <memory>

#include "qp/anim/AnimSupport.h"
#include "qp/anim/Animatable.h"
#include "qp/anim/Finite.h"

namespace qp {

// Calls a function once its delay has passed on the clock that advances it,
// and again after each further delay when repeated. A step that spans
// several delays makes every call it covers. The call may cancel this or
// any other delayed call, or drop the last reference to it.
class DelayedCall : public IAnimatable, public Finite, public std::enable_shared_from_this<DelayedCall> {
public:
    DelayedCall(std::function<void()> call, double delaySeconds);
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;
    ~DelayedCall() override = default;

    // 1 calls once, n calls n times, 0 calls forever.
    DelayedCall& repeatCount(int count);
    int repeatCount() const { return m_repeatCount; }
    double delay() const { return m_delay; }

    // No further calls; the function is released at once.
    void cancel();
    bool isCancelled() const { return m_cancelled; }
    // Made its last call.
    bool isComplete() const { return m_complete; }
    bool hasEnded() const override { return m_complete || m_cancelled; }
    int callsMade() const { return m_callsMade; }

    // Seconds played so far, up to totalTime().
    double currentTime() const;
    // Infinite when endless.
    double totalTime() const;

    void advanceTime(double seconds) override;

private:
    CallbackSlot m_call;
    double m_delay;
    int m_repeatCount = 1;
    int m_callsMade = 0;
    double m_sinceLastCall = 0;
    double m_elapsed = 0;
    bool m_complete = false;
    bool m_cancelled = false;
};

}  // namespace qp
