/*
 * Shifts the ground and slot layers together by a random offset that fades with time; start only
 * stores the values and rewinds the clock, and update does the moving.
 */
#include "p_gameState/ZL_ScreenShake.h"

#include "p_gameState/ZL_InGameState.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/DisplayObjectContainer.h"

void ZL_ScreenShake::start(int32_t time, int32_t power) {
    m_duration = time;
    m_power = power;
    m_elapsed = 0;
}

void ZL_ScreenShake::update(int elapsedTime) {
    auto place = [this](double x, double y) {
        m_play.groundLayer()->setPosition(x, y);
        m_play.slotLayer()->setPosition(x, y);
    };
    // Also keeps a duration of 0 away from the division.
    if (m_elapsed < m_duration) {
        // Power 12 at 50 of 125 ms leaves 7.2.
        const double p = (1 - static_cast<double>(m_elapsed) / m_duration) * m_power;
        double dx = qp::toInt32(qp::Random::next() * p);
        if (qp::Random::next() < 0.5) dx = -dx;
        double dy = qp::toInt32(qp::Random::next() * p);
        if (qp::Random::next() < 0.5) dy = -dy;
        place(dx, dy);
        m_elapsed += elapsedTime;
    } else {
        place(0, 0);
    }
}
