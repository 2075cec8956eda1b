/*
 * Turns elapsed seconds into a frame index and shows that frame through the texture of the base
 * image. The index, the time spent in the frame and the per-frame durations work together:
 * advanceTime uses up durations, while seeking resets the time. Durations stay positive, or the
 * loop in advanceTime might never end.
 */
#include "qp/display/MovieClip.h"

namespace qp {

// The base is initialised before the members, so the first frame is read before the vector is
// moved away.
MovieClip::MovieClip(std::vector<TexturePtr> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), m_frames(std::move(frames)), m_fps(fps > 0 ? fps : DEFAULT_FPS) {
    m_durations.assign(m_frames.size(), 1.0 / m_fps);
}

void MovieClip::stop() {
    m_playing = false;
    setCurrentFrame(0);
}

bool MovieClip::isPlaying() const { return m_playing && !isComplete(); }

bool MovieClip::isComplete() const {
    return !m_loop && !m_frames.empty() && m_current == numFrames() - 1 && m_frameTime >= m_durations.back();
}

void MovieClip::setFps(double fps) {
    if (fps <= 0) return;
    // Scaling both keeps custom durations in proportion and the current frame equally far along:
    // from 12 to 24 fps, 0.5 s becomes 0.25 s.
    double factor = m_fps / fps;
    for (double& d : m_durations) d *= factor;
    m_frameTime *= factor;
    m_fps = fps;
}

void MovieClip::setCurrentFrame(int frame) {
    if (m_frames.empty()) return;
    if (frame < 0) frame = 0;
    if (frame >= numFrames()) frame = numFrames() - 1;
    m_current = frame;
    m_frameTime = 0;
    setTexture(m_frames[static_cast<size_t>(frame)]);
}

void MovieClip::addFrame(TexturePtr texture, double duration) {
    m_frames.push_back(std::move(texture));
    m_durations.push_back(duration > 0 ? duration : 1.0 / m_fps);
    if (m_frames.size() == 1) setTexture(m_frames.front());
}

void MovieClip::setFrameDuration(int frame, double seconds) {
    if (frame >= 0 && frame < numFrames() && seconds > 0) m_durations[static_cast<size_t>(frame)] = seconds;
}

void MovieClip::advanceTime(double seconds) {
    if (!m_playing || m_frames.empty() || seconds <= 0) return;
    // Keep this clip alive through the complete handler.
    auto keep = weak_from_this().lock();
    const int last = numFrames() - 1;
    m_frameTime += seconds;
    // One long step can pass several frames: with 0.1 s each, 0.25 s from the start of frame 0
    // ends in frame 2 with 0.05 s spent.
    while (m_frameTime >= m_durations[static_cast<size_t>(m_current)]) {
        if (m_current == last) {
            if (!m_loop) {
                // Holding the time at the full duration is what makes isComplete true from here
                // on.
                m_frameTime = m_durations.back();
                m_playing = false;
                setTexture(m_frames[static_cast<size_t>(m_current)]);
                dispatchEventWith(Event::COMPLETE);
                return;
            }
            m_frameTime -= m_durations[static_cast<size_t>(m_current)];
            m_current = 0;
            setTexture(m_frames.front());
            dispatchEventWith(Event::COMPLETE);
            // The handler may have paused or moved the clip, so its state is read again before
            // more time is used.
            if (!m_playing || m_frames.empty()) return;
            continue;
        }
        m_frameTime -= m_durations[static_cast<size_t>(m_current)];
        ++m_current;
    }
    setTexture(m_frames[static_cast<size_t>(m_current)]);
}

}  // namespace qp
