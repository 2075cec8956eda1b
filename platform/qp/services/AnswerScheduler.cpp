#include "qp/services/AnswerScheduler.h"

#include <algorithm>

#include "qp/anim/DelayedCall.h"
#include "qp/anim/Juggler.h"

namespace qp::services {

namespace {
bool gone(const std::weak_ptr<DelayedCall>& w) {
    auto call = w.lock();
    return !call || call->hasEnded();
}
}  // namespace

AnswerScheduler::~AnswerScheduler() { cancelAll(); }

void AnswerScheduler::after(double seconds, std::function<void()> call) {
    m_calls.erase(std::remove_if(m_calls.begin(), m_calls.end(), gone), m_calls.end());
    m_calls.push_back(defaultJuggler().delayCall(std::move(call), seconds));
}

void AnswerScheduler::cancelAll() {
    // Moved out first: releasing a call's captures runs destructors, which
    // must not find the list half walked.
    auto calls = std::move(m_calls);
    m_calls.clear();
    for (auto& w : calls)
        if (auto call = w.lock()) call->cancel();
}

std::size_t AnswerScheduler::pending() const {
    return static_cast<std::size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [](const auto& w) { return !gone(w); }));
}

}  // namespace qp::services
