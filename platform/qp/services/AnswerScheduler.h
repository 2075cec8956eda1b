#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace qp {
class DelayedCall;
}

namespace qp::services {

// A stand-in's pending answers on the shared animation clock
// (qp::defaultJuggler()), which the runtime advances once per frame. A call
// scheduled now, even with no delay, runs at the earliest on the next
// advance, never inside the request that scheduled it; calls due on the same
// advance run in the order they were scheduled. Whatever is still pending
// when the scheduler goes is cancelled, so an answer never reaches a service
// that no longer exists. A service must not be destroyed from inside one of
// its own answers.
class AnswerScheduler {
public:
    AnswerScheduler() = default;
    AnswerScheduler(const AnswerScheduler&) = delete;
    AnswerScheduler& operator=(const AnswerScheduler&) = delete;
    ~AnswerScheduler();

    void after(double seconds, std::function<void()> call);
    void cancelAll();
    // Calls scheduled and neither made nor cancelled yet.
    std::size_t pending() const;

private:
    // Weak: the clock owns the calls and drops each one once it has run.
    std::vector<std::weak_ptr<DelayedCall>> m_calls;
};

}  // namespace qp::services
