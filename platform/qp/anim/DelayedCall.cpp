/*
 * Spends each time step on the delay in progress, calls the function at every boundary reached and
 * carries the rest into the next delay. The last call and cancel() both release the function,
 * after which further time is ignored.
 */
#include "qp/anim/DelayedCall.h"

#include <algorithm>
#include <limits>

namespace qp {

DelayedCall::DelayedCall(std::function<void()> call, double delaySeconds)
    : m_call(makeCallbackSlot(std::move(call))), m_delay(animTime(delaySeconds)) {}

DelayedCall& DelayedCall::repeatCount(int count) {
    m_repeatCount = std::max(count, 0);
    return *this;
}

void DelayedCall::cancel() {
    m_cancelled = true;
    m_call = nullptr;
}

double DelayedCall::currentTime() const { return std::min(m_elapsed, totalTime()); }

double DelayedCall::totalTime() const {
    return m_repeatCount == 0 ? std::numeric_limits<double>::infinity() : m_repeatCount * m_delay;
}

void DelayedCall::advanceTime(double seconds) {
    if (hasEnded()) return;
    // The call may drop the last outside reference; this one keeps the members valid until the
    // return.
    auto self = weak_from_this().lock();
    double left = animTime(seconds);
    for (;;) {
        double needed = m_delay - m_sinceLastCall;
        if (left + kAnimTimeEpsilon < needed) {
            m_sinceLastCall += left;
            m_elapsed += left;
            return;
        }
        needed = animTime(needed);
        // With delay 0.5 and endless repeats, a first step of 1.2 calls twice and leaves 0.2
        // towards the third.
        left = animTime(left - needed);
        m_elapsed += needed;
        m_sinceLastCall = 0;
        ++m_callsMade;
        // Marked before the call, so the call sees its own last run as complete.
        m_complete = m_repeatCount > 0 && m_callsMade >= m_repeatCount;
        // The copy keeps the function alive should it cancel its own object while running.
        auto call = m_call;
        if (m_complete) m_call = nullptr;
        if (call && *call) (*call)();
        if (hasEnded()) return;
        // Endless with no delay: one call per step, not an endless loop.
        if (m_delay <= 0 ? m_repeatCount == 0 : left <= 0) return;
    }
}

}  // namespace qp
