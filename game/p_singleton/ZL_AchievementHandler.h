#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "p_static/ZL_Table.h"

class ZL_Achievement;

// The per-frame achievement checker: from the first frame to the end, in
// every game state, it tests every achievement of ZL_Status against the game
// state, writes each one's progress, queues the ones just completed and hands
// them one per frame to the achievement pop-up while the pop-up is free. It
// also closes the one-second window of the taps-per-second record.
//
// The list it tests is ZL_Status::achievements itself, which fills when the
// first new game is set up; until then nothing is tested.
class ZL_AchievementHandler {
public:
    static constexpr int32_t CLICK_WINDOW = 1000;

    static ZL_AchievementHandler& getInstance();
    ZL_AchievementHandler(const ZL_AchievementHandler&) = delete;
    ZL_AchievementHandler& operator=(const ZL_AchievementHandler&) = delete;

    // Every frame, before the current game state, also while the frame loop
    // is paused: find the unlock-all achievement, test all achievements,
    // hand over one pending achievement, advance the tap window.
    void update(int elapsedTime);
    // Tests every achievement in list order.
    void checkAchievements();
    // Tests the unlock-all-workers achievement, which the per-frame test
    // holds at 0: the worker list calls it right after an unlock, the boost
    // list when it boosts a worker that is still locked.
    void checkUnlockAllUpgradeAchievement();

    // ZL_Status::achievements, the very same table.
    const ZL_Table<ZL_Achievement>& achievements;
    // Completed achievements whose pop-up has not shown yet, oldest first.
    // A new game leaves them, so they still show and pay after a reset.
    std::deque<std::shared_ptr<ZL_Achievement>> pendingAchievement;
    // Time gathered in the current tap window.
    int32_t clickTimeCounter = 0;
    // The first achievement in list order with an unlock-all goal, found once.
    std::shared_ptr<ZL_Achievement> achievementUnlockAllUpgrade;

    // The save keeps the queue (key "pendingAchievements"), so a reward that
    // was earned but not yet shown is not lost when the game ends: the ids in
    // queue order, and their restoring at load, which skips ids the table
    // lacks and ids already queued and marks the restored ones achieved.
    std::vector<std::string> pendingAchievementIds() const;
    void restorePendingAchievements(const std::vector<std::string>& ids);

    // Back to the state at creation (tests, which share the instance).
    void reset();

private:
    ZL_AchievementHandler();

    void checkAchievement(const std::shared_ptr<ZL_Achievement>& achievement);
    void complete(const std::shared_ptr<ZL_Achievement>& achievement);
    void handOver();
};
