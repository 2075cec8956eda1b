#pragma once

// The per-frame achievement checker. Checking and its queue of completed
// achievements come with the game rules; the frame loop already calls it.
class ZL_AchievementHandler {
public:
    static ZL_AchievementHandler& getInstance();
    void update(int elapsedTime);
};
