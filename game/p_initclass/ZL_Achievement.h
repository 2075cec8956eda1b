#pragma once
#include <cstdint>
#include <string>

#include "p_static/ZL_XmlRecord.h"

// An achievement: one goal read from its `achievement` record, the player's
// progress towards it as a fraction and whether it is done, with its gold or
// diamond reward, and the condition and reward texts the achievement list and
// pop-up show. Testing the goals belongs to the achievement checker.
class ZL_Achievement {
public:
    // The kinds of goal. A goal is present when its number is above zero or
    // its text is not empty; the two level goals also need their level above
    // zero, and the id tells the named kind from the "any" kind.
    enum class Condition {
        None,
        CollectGold,
        CollectDiamond,
        ArriveAt,
        ReachDPS,
        ReachDPC,
        ClickTime,
        ClickTimeInOneSecond,
        CriticalClickTime,
        CriticalClickDamage,
        LevelUpUpgradeID,
        LevelUpAnyUpgrade,
        GetCollectibleID,
        GetCollectibleClass,
        LevelUpCollectibleID,
        LevelUpAnyCollectible,
        GetCollectible,
        EnhanceTime,
        CombineTime,
        LikeOnFB,
        LikeOnTwitter,
        LikeOnFBPublisher,
        LikeOnTwitterPublisher,
        UnlockAllUpgrades,
        FinishedGame,
    };

    // Reads every field from the record, then reset().
    explicit ZL_Achievement(const ZL_XmlRecord& xml);
    ZL_Achievement(const ZL_Achievement&) = delete;
    ZL_Achievement& operator=(const ZL_Achievement&) = delete;

    void setPercentage(double num) { percentage = num; }
    // Not done any more; the progress is left for the next test to rewrite.
    void reset() { achieved = false; }

    bool hasCondition(Condition condition) const;
    // A record normally carries one goal. When it carries several, the text
    // and the checker each take the first present one, in two different
    // orders: the text's order puts the social and unlock-all goals before
    // critical damage and the level and artifact goals, the checker's puts
    // critical damage and the level and artifact goals before the artifact
    // counts, and has no unlock-all goal at all (that one is completed only
    // by the checker's own call after an unlock). None when none is present.
    Condition descCondition() const;
    Condition checkCondition() const;

    // "Achieve 1K m", "Level Up Mole Rats to Level 50", ...; "" with no goal.
    // A worker or artifact id missing from its table shows as the id itself.
    std::string desc() const;
    // The gold reward's text when there is one ("5K Gold"), else the diamond
    // reward's ("1 Diamond"), else "". The pop-up pays both.
    std::string reward() const;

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
