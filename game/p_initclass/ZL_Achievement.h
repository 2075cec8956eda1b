#pragma once
#include <cstdint>
#include <string>

#include "p_static/ZL_XmlRecord.h"

// An achievement: one goal read from its `achievement` record, the player's
// progress towards it as a fraction and whether it is done, with its gold or
// diamond reward. Testing the goals belongs to the achievement checker.
class ZL_Achievement {
public:
    // Reads every field from the record, then reset().
    explicit ZL_Achievement(const ZL_XmlRecord& xml);
    ZL_Achievement(const ZL_Achievement&) = delete;
    ZL_Achievement& operator=(const ZL_Achievement&) = delete;

    void setPercentage(double num) { percentage = num; }
    // Not done any more; the progress is left for the next test to rewrite.
    void reset() { achieved = false; }

    bool achieved = false;
    std::string id, name, textureName;
    double collectGold = 0, collectDiamond = 0, arriveAt = 0, reachDPS = 0, reachDPC = 0, clickTime = 0;
    int32_t clickTimeInOneSecond = 0;
    double criticalClickTime = 0, criticalClickDamage = 0;
    std::string levelUpUpgradeID;
    double levelUpUpgradeUntil = 0;
    int32_t finishedGame = 0;
    std::string getCollectibleID, getCollectibleClass, levelUpCollectibleID;
    int32_t levelUpCollectibleUntil = 0;
    double getCollectible = 0, enhanceTime = 0, combineTime = 0;
    int32_t likeOnFB = 0, likeOnTwitter = 0, likeOnFBPublisher = 0, likeOnTwitterPublisher = 0, unlockAllUpgrades = 0;
    double rewardGold = 0, rewardDiamond = 0;
    // Read from the record; nothing is ever given for them.
    std::string rewardChest, rewardCollectible;
    double percentage = 0;
};
