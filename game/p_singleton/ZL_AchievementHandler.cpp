/*
 * Turns the running totals, worker levels and card stash into achievement progress. Each update
 * tests the whole table, and a completed entry is flagged, queued and later passed to the pop-up
 * hook, one entry per frame at most. The flag is what keeps an entry from being queued twice, so
 * everything that queues one also sets it. The unlock-all goal takes another path: update looks up
 * its entry, and a separate call tests it. The queue can be exported as ids and rebuilt from them,
 * which needs the table to be filled first.
 */
#include "p_singleton/ZL_AchievementHandler.h"

#include <algorithm>

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_AnalyticManager.h"

namespace {

using Condition = ZL_Achievement::Condition;

// The stash holds the equipped cards too, so one scan covers both. Each scan
// stops at the first match.
template <class Match>
bool stashHas(Match match) {
    // An empty pointer in the stash counts as no match, so the match function can use its card
    // without a null test.
    const auto& stash = ZL_Status::collectibles;
    return std::any_of(stash.begin(), stash.end(), [&](const auto& card) { return card && match(*card); });
}

// Every frame compares each goal's id with every card of a full stash; the
// ids differ mostly in their last characters ("cf12", "cf13"), so those are
// looked at before the whole text.
bool sameId(const std::string& a, const std::string& b) {
    // The size test comes first because back() must not be called on an empty text: once the sizes
    // are equal, a non-empty a means a non-empty b. "cf12" and "cf13" part at '2' against '3', and
    // two empty texts are equal.
    return a.size() == b.size() && (a.empty() || a.back() == b.back()) && a == b;
}

}  // namespace

// Binds a reference and copies nothing, so entries added to the table later are seen here without
// any further step.
ZL_AchievementHandler::ZL_AchievementHandler() : achievements(ZL_Status::achievements) {}

ZL_AchievementHandler& ZL_AchievementHandler::getInstance() {
    static ZL_AchievementHandler instance;
    return instance;
}

void ZL_AchievementHandler::update(int elapsedTime) {
    // The search repeats every frame while nothing is found, because the table may still be empty
    // on the first frames. Once found, the pointer is kept and the scan is skipped.
    if (!achievementUnlockAllUpgrade) {
        for (const auto& achievement : achievements) {
            if (achievement->unlockAllUpgrades > 0) {
                achievementUnlockAllUpgrade = achievement;
                break;
            }
        }
    }
    // Testing comes before handing over, so an achievement completed in this frame can reach a
    // free pop-up in the same frame.
    checkAchievements();
    handOver();
    // Windows are whole runs of frames of at least a second, counted from the
    // first frame; what lies beyond the second is dropped, not carried over.
    clickTimeCounter += elapsedTime;
    // With frames of 16 ms the window closes on the 63rd, at 1008 ms, and the next one starts from
    // 0, not from 8.
    if (clickTimeCounter >= CLICK_WINDOW) {
        clickTimeCounter = 0;
        ZL_Status::clickTimeInOneSecondCurrent = 0;
    }
}

void ZL_AchievementHandler::checkAchievements() {
    for (const auto& achievement : achievements) checkAchievement(achievement);
}

void ZL_AchievementHandler::checkAchievement(const std::shared_ptr<ZL_Achievement>& a) {
    // Completion is final: a total that falls later, or a card that leaves the stash, does not
    // take it back, and the early return keeps the entry from being queued again.
    if (a->achieved) {
        a->setPercentage(1);
        return;
    }
    a->setPercentage(0);
    bool passed = false;
    // Conditions that only set passed leave this at 0, so their percentage goes from 0 straight to
    // 1 with no steps between.
    double progress = 0;
    // Both arguments are taken as double, so whole-number goals divide without being cut: level 3
    // towards a goal of 10 gives 0.3, where an integer division would give 0. A value at or past
    // the goal passes, and its ratio, which may exceed 1, is then not used.
    auto reach = [&](double value, double goal) {
        passed = value >= goal;
        progress = value / goal;
    };
    switch (a->checkCondition()) {
        case Condition::CollectGold: reach(ZL_Status::goldCollected, a->collectGold); break;
        case Condition::CollectDiamond: reach(ZL_Status::diamondCollected, a->collectDiamond); break;
        case Condition::ArriveAt: reach(ZL_Status::arriveAt, a->arriveAt); break;
        case Condition::ReachDPS: reach(ZL_Status::dps, a->reachDPS); break;
        case Condition::ReachDPC: reach(ZL_Status::dpc, a->reachDPC); break;
        case Condition::ClickTime: reach(ZL_Status::clickTime, a->clickTime); break;
        case Condition::ClickTimeInOneSecond:
            reach(ZL_Status::clickTimeInOneSecondBest, a->clickTimeInOneSecond);
            break;
        case Condition::CriticalClickTime: reach(ZL_Status::criticalClickTime, a->criticalClickTime); break;
        case Condition::CriticalClickDamage: reach(ZL_Status::criticalClickDamage, a->criticalClickDamage); break;
        case Condition::LevelUpUpgradeID:
            // A worker the table lacks stays at 0 and never completes.
            if (const auto upgrade = ZL_Static::upgrades.find(a->levelUpUpgradeID))
                reach(upgrade->level, a->levelUpUpgradeUntil);
            break;
        case Condition::LevelUpAnyUpgrade:
            passed = std::any_of(ZL_Static::upgrades.begin(), ZL_Static::upgrades.end(),
                                 [&](const auto& u) { return u->level >= a->levelUpUpgradeUntil; });
            break;
        case Condition::GetCollectibleID:
            passed = stashHas([&](const ZL_Collectible& c) { return sameId(c.id, a->getCollectibleID); });
            break;
        case Condition::GetCollectibleClass:
            passed = stashHas([&](const ZL_Collectible& c) { return sameId(c.type, a->getCollectibleClass); });
            break;
        case Condition::LevelUpCollectibleID:
            // One and the same card must have both the id and the level; a high-level card of
            // another id does not help. The level is compared first, which spares the text
            // comparison for cards still too low.
            passed = stashHas([&](const ZL_Collectible& c) {
                return c.level >= a->levelUpCollectibleUntil && sameId(c.id, a->levelUpCollectibleID);
            });
            break;
        case Condition::LevelUpAnyCollectible:
            passed = stashHas([&](const ZL_Collectible& c) { return c.level >= a->levelUpCollectibleUntil; });
            break;
        case Condition::GetCollectible: reach(ZL_Status::cardCollected, a->getCollectible); break;
        case Condition::EnhanceTime: reach(ZL_Status::enhanceTime, a->enhanceTime); break;
        case Condition::CombineTime: reach(ZL_Status::combineTime, a->combineTime); break;
        case Condition::LikeOnFB: passed = ZL_Status::likeOnFB; break;
        case Condition::LikeOnTwitter: passed = ZL_Status::likeOnTwitter; break;
        case Condition::LikeOnFBPublisher: passed = ZL_Status::likeOnFBPublisher; break;
        case Condition::LikeOnTwitterPublisher: passed = ZL_Status::likeOnTwitterPublisher; break;
        case Condition::FinishedGame: reach(ZL_Status::finishedGame, a->finishedGame); break;
        // Not among the per-frame tests: checkUnlockAllUpgradeAchievement
        // alone completes it.
        case Condition::UnlockAllUpgrades:
        case Condition::None: break;
    }
    // The percentage is written on both branches, as complete sets it to 1 itself.
    if (passed) complete(a);
    else a->setPercentage(progress);
}

// Does nothing until update has found the entry. An entry already achieved only has its percentage
// put back to 1 and is not queued again.
void ZL_AchievementHandler::checkUnlockAllUpgradeAchievement() {
    const auto& a = achievementUnlockAllUpgrade;
    if (!a) return;
    if (a->achieved) {
        a->setPercentage(1);
        return;
    }
    const auto& workers = ZL_Status::upgrades;
    // Counts the unlocked workers ahead of the first locked one, not all unlocked ones: with four
    // workers of which only the third is locked, the count is 2 and the percentage 0.5.
    size_t counted = 0;
    while (counted < workers.size() && !workers[counted]->locked) ++counted;
    // With no workers there is nothing unlocked, not everything.
    if (!workers.empty() && counted == workers.size()) complete(a);
    else a->setPercentage(workers.empty() ? 0 : static_cast<double>(counted) / static_cast<double>(workers.size()));
}

// Callers must have ruled out an achieved entry, since nothing here looks for a duplicate in the
// queue. New entries go to the back, which keeps the oldest first.
void ZL_AchievementHandler::complete(const std::shared_ptr<ZL_Achievement>& achievement) {
    achievement->achieved = true;
    pendingAchievement.push_back(achievement);
    achievement->setPercentage(1);
}

void ZL_AchievementHandler::handOver() {
    // Until both hooks are set the queue simply waits; they are tested here because the lines
    // below call them.
    if (pendingAchievement.empty() || !ZL_Hooks::isAchievementPopUpFree || !ZL_Hooks::showAchievementPopUp) return;
    if (!ZL_Hooks::isAchievementPopUpFree()) return;
    // The entry is copied out and removed before the pop-up is shown, so code that reads the queue
    // during that call no longer finds it, and the local pointer keeps the achievement alive.
    const std::shared_ptr<ZL_Achievement> achievement = pendingAchievement.front();
    pendingAchievement.pop_front();
    // Held locally: showing may replace the pop-up and its hooks.
    const auto show = ZL_Hooks::showAchievementPopUp;
    show(achievement);
    ZL_AnalyticManager::getInstance().trackEvent("Achievement", achievement->name + " Unlocked");
}

std::vector<std::string> ZL_AchievementHandler::pendingAchievementIds() const {
    std::vector<std::string> ids;
    ids.reserve(pendingAchievement.size());
    for (const auto& achievement : pendingAchievement) ids.push_back(achievement->id);
    return ids;
}

// Restored entries are added behind those already queued. Call it only once the table is filled,
// because an id that is not found is dropped for good.
void ZL_AchievementHandler::restorePendingAchievements(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        const auto achievement = achievements.find(id);
        if (!achievement) continue;
        // Compares pointers, which is enough because the queue shares the table's own objects. An
        // id listed twice is therefore queued once.
        if (std::find(pendingAchievement.begin(), pendingAchievement.end(), achievement) != pendingAchievement.end())
            continue;
        // A queued achievement is completed, whatever the rest of the save says,
        // so the next test cannot queue it a second time.
        achievement->achieved = true;
        achievement->setPercentage(1);
        pendingAchievement.push_back(achievement);
    }
}

// The achieved flags live in the table and stay as they are. The unlock-all entry is looked up
// again by the next update.
void ZL_AchievementHandler::reset() {
    pendingAchievement.clear();
    clickTimeCounter = 0;
    achievementUnlockAllUpgrade.reset();
}
