/*
 * Moves an effect from waiting to playing to dead, one update() at a time. The constructor puts
 * the clip on the shared juggler, so destroy() has to be called to take it off again.
 */
#include "p_effect/ZL_VisualEffect.h"

#include "p_static/ZL_Sound.h"
#include "qp/anim/Juggler.h"
#include "qp/display/MovieClip.h"

ZL_VisualEffect::ZL_VisualEffect(std::shared_ptr<qp::MovieClip> clip, int32_t delay)
    : m_clip(std::move(clip)), m_delay(delay) {
    if (!m_clip) return;
    qp::defaultJuggler().add(m_clip);
    m_clip->setVisible(false);
    m_clip->stop();
    m_clip->setCurrentFrame(1);
}

void ZL_VisualEffect::update(int elapsedTime) {
    if (!m_isPlaying) {
        m_timeCounter += elapsedTime;
        // With a delay of 100 and steps of 33 the clip starts on the fourth update, at 132.
        if (m_timeCounter < m_delay) return;
        m_isPlaying = true;
        if (m_clip) {
            m_clip->setVisible(true);
            m_clip->play();
        }
        ZL_Sound::playExplosionSfx();
        return;
    }
    // Without a clip there is nothing to wait for.
    if (!m_clip || m_clip->isComplete()) m_isDead = true;
}

void ZL_VisualEffect::destroy() {
    if (!m_clip) return;
    qp::defaultJuggler().remove(m_clip.get());
    m_clip->removeFromParent();
}
