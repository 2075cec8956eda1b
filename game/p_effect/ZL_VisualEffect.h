#pragma once
#include <cstdint>
#include <memory>

#include "qp/display/DisplayObjectContainer.h"

namespace qp {
class MovieClip;
}

// A delayed one-shot animation: the explosions of a layer break. The clip
// goes on the shared animation clock at once but stays hidden and stopped
// on its second frame (index 1), so its first frame is never shown; once
// the delay has passed in frame time it shows and plays with the explosion
// sound, and the effect is dead when the clip has played to its end.
//
// The container itself is never shown: its creator places the clip where
// it wants it and calls update() each frame and destroy() once it is dead.
class ZL_VisualEffect : public qp::Sprite {
public:
    explicit ZL_VisualEffect(std::shared_ptr<qp::MovieClip> clip, int32_t delay = 0);

    void update(int elapsedTime);
    // Takes the clip off the animation clock and out of its parent.
    void destroy();

    const std::shared_ptr<qp::MovieClip>& clip() const { return m_clip; }
    int32_t delay() const { return m_delay; }
    bool isDead() const { return m_isDead; }
    bool isPlaying() const { return m_isPlaying; }

private:
    std::shared_ptr<qp::MovieClip> m_clip;
    int32_t m_delay;
    int32_t m_timeCounter = 0;
    bool m_isDead = false;
    bool m_isPlaying = false;
};
