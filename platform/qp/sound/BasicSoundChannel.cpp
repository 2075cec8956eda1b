/*
 * Keeps the state of one playback, which leaves Playing once, for Stopped or Completed, and never
 * returns. The listener is taken only while playing and run only by complete().
 */
#include "qp/sound/BasicSoundChannel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qp {

double BasicSoundChannel::clampVolume(double volume) {
    // NaN needs its own test because std::clamp would hand it back.
    return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
}

BasicSoundChannel::BasicSoundChannel(std::string name, double lengthMs, int loops, double volume)
    : m_name(std::move(name)), m_lengthMs(lengthMs), m_loops(std::max(1, loops)), m_volume(clampVolume(volume)) {}

void BasicSoundChannel::setVolume(double volume) {
    m_volume = clampVolume(volume);
    if (m_status == Status::Playing) applyVolume();
}

void BasicSoundChannel::onComplete(std::function<void()> listener) {
    // After the end it could never run; keeping it would only hold captures.
    if (m_status == Status::Playing) m_listener = std::move(listener);
}

bool BasicSoundChannel::markStopped() {
    if (m_status != Status::Playing) return false;
    m_status = Status::Stopped;
    m_listener = nullptr;
    return true;
}

void BasicSoundChannel::complete() {
    if (m_status != Status::Playing) return;
    // The status changes before the listener runs, so complete() or markStopped() called from
    // inside it does nothing.
    m_status = Status::Completed;
    if (auto listener = std::exchange(m_listener, nullptr)) listener();
}

}  // namespace qp
