#pragma once
#include <cstdint>

class ZL_InGameState;

// The shake of the play screen's ground and slot grid after a tap or a
// break: each frame both layers jump to one random offset, up to the shake's
// power and shrinking to nothing over its time; at rest they stand at (0, 0).
// A new shake replaces the one running.
//
// Owned by the play state, which moves it once a frame; it moves the play
// state's ground and slot layers.
class ZL_ScreenShake {
public:
    explicit ZL_ScreenShake(ZL_InGameState& play) : m_play(play) {}
    ZL_ScreenShake(const ZL_ScreenShake&) = delete;
    ZL_ScreenShake& operator=(const ZL_ScreenShake&) = delete;

    // `time` in milliseconds, `power` in screen pixels.
    void start(int32_t time, int32_t power);
    void update(int elapsedTime);
    bool running() const { return m_elapsed < m_duration; }

private:
    ZL_InGameState& m_play;
    int32_t m_duration = 0;
    int32_t m_elapsed = 0;
    int32_t m_power = 0;
};
