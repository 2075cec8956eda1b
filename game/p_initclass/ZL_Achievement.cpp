/*
 * Turns an achievement record into goal fields and answers which goal it carries and how that goal
 * and its reward read as text. The constructor copies the fields, and hasCondition is the one
 * place that decides whether a goal is present. The text and the checker both pick a goal by
 * walking a fixed order through that test, so where a record has several goals, the order decides.
 * A new kind of goal therefore needs a field, a case in hasCondition, a place in the orders and a
 * case in desc.
 */
#include "p_initclass/ZL_Achievement.h"

#include <array>

#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/core/Numbers.h"

namespace {

using Condition = ZL_Achievement::Condition;

// Holds every kind except None. A kind left out here would get an empty description even with its
// field set. For a record with both enhanceTime 10 and criticalClickDamage 500, this order picks
// the enhance goal, while CHECK_ORDER picks the critical damage.
constexpr std::array DESC_ORDER = {
    Condition::CollectGold,          Condition::CollectDiamond,       Condition::ArriveAt,
    Condition::ReachDPS,             Condition::ReachDPC,             Condition::ClickTime,
    Condition::ClickTimeInOneSecond, Condition::CriticalClickTime,    Condition::GetCollectible,
    Condition::EnhanceTime,          Condition::CombineTime,          Condition::LikeOnFB,
    Condition::LikeOnTwitter,        Condition::LikeOnFBPublisher,    Condition::LikeOnTwitterPublisher,
    Condition::UnlockAllUpgrades,    Condition::CriticalClickDamage,  Condition::LevelUpUpgradeID,
    Condition::LevelUpAnyUpgrade,    Condition::GetCollectibleID,     Condition::GetCollectibleClass,
    Condition::LevelUpCollectibleID, Condition::LevelUpAnyCollectible, Condition::FinishedGame,
};

// A record whose sole goal is unlockAllUpgrades gives None by this order, although it still has a
// description.
constexpr std::array CHECK_ORDER = {
    Condition::CollectGold,         Condition::CollectDiamond,        Condition::ArriveAt,
    Condition::ReachDPS,            Condition::ReachDPC,              Condition::ClickTime,
    Condition::ClickTimeInOneSecond, Condition::CriticalClickTime,    Condition::CriticalClickDamage,
    Condition::LevelUpUpgradeID,    Condition::LevelUpAnyUpgrade,     Condition::GetCollectibleID,
    Condition::GetCollectibleClass, Condition::LevelUpCollectibleID,  Condition::LevelUpAnyCollectible,
    Condition::GetCollectible,      Condition::EnhanceTime,           Condition::CombineTime,
    Condition::LikeOnFB,            Condition::LikeOnTwitter,         Condition::LikeOnFBPublisher,
    Condition::LikeOnTwitterPublisher, Condition::FinishedGame,
};

// A template because the two orders differ in length, 24 and 23 entries, and so are different
// array types.
template <class Order>
Condition firstPresent(const ZL_Achievement& a, const Order& order) {
    for (Condition c : order)
        if (a.hasCondition(c)) return c;
    return Condition::None;
}

// The name is looked up when the text is asked for, not when the achievement is built, so
// achievements can be made before the upgrade table is filled.
std::string upgradeName(const std::string& id) {
    const auto upgrade = ZL_Static::upgrades.find(id);
    return upgrade ? upgrade->name : id;
}

// Works like upgradeName, but this table holds raw records, so the name comes from the record's
// text field.
std::string collectibleName(const std::string& id) {
    const auto record = ZL_Static::collectibles.find(id);
    return record ? record->text("name") : id;
}

}  // namespace

// Copies the fields without checking them against each other or against the tables. An id that
// matches nothing is noticed just when desc looks it up, and a record with several goals keeps
// them all.
ZL_Achievement::ZL_Achievement(const ZL_XmlRecord& xml) {
    // The 32-bit fields keep the whole part (a goal of 12.7 taps is 12).
    auto whole = [&xml](const char* field) { return qp::toInt32(xml.number(field)); };
    id = xml.text("id");
    name = xml.text("name");
    textureName = xml.text("textureName");
    collectGold = xml.number("collectGold");
    collectDiamond = xml.number("collectDiamond");
    arriveAt = xml.number("arriveAt");
    reachDPS = xml.number("reachDPS");
    reachDPC = xml.number("reachDPC");
    clickTime = xml.number("clickTime");
    // The fraction is cut before hasCondition sees the value: 0.5 here becomes 0 and the goal
    // counts as absent, whereas a collectGold of 0.5 stays above zero and counts as present.
    clickTimeInOneSecond = whole("clickTimeInOneSecond");
    criticalClickTime = xml.number("criticalClickTime");
    criticalClickDamage = xml.number("criticalClickDamage");
    levelUpUpgradeID = xml.text("levelUpUpgradeID");
    levelUpUpgradeUntil = xml.number("levelUpUpgradeUntil");
    finishedGame = whole("finishedGame");
    getCollectibleID = xml.text("getCollectibleID");
    getCollectibleClass = xml.text("getCollectibleClass");
    levelUpCollectibleID = xml.text("levelUpCollectibleID");
    // Cut to a whole number, unlike levelUpUpgradeUntil above, which stays a double.
    levelUpCollectibleUntil = whole("levelUpCollectibleUntil");
    getCollectible = xml.number("getCollectible");
    enhanceTime = xml.number("enhanceTime");
    combineTime = xml.number("combineTime");
    likeOnFB = whole("likeOnFB");
    likeOnTwitter = whole("likeOnTwitter");
    likeOnFBPublisher = whole("likeOnFBPublisher");
    likeOnTwitterPublisher = whole("likeOnTwitterPublisher");
    unlockAllUpgrades = whole("unlockAllUpgrades");
    rewardGold = xml.number("rewardGold");
    rewardDiamond = xml.number("rewardDiamond");
    rewardChest = xml.text("rewardChest");
    rewardCollectible = xml.text("rewardCollectible");
    // Clears just the achieved flag; percentage has its starting 0 from the member's initializer.
    reset();
}

// Zero, negative and NaN numbers all fail the "> 0" tests and mean that the goal is absent.
bool ZL_Achievement::hasCondition(Condition condition) const {
    switch (condition) {
        case Condition::None: return false;
        case Condition::CollectGold: return collectGold > 0;
        case Condition::CollectDiamond: return collectDiamond > 0;
        case Condition::ArriveAt: return arriveAt > 0;
        case Condition::ReachDPS: return reachDPS > 0;
        case Condition::ReachDPC: return reachDPC > 0;
        case Condition::ClickTime: return clickTime > 0;
        case Condition::ClickTimeInOneSecond: return clickTimeInOneSecond > 0;
        case Condition::CriticalClickTime: return criticalClickTime > 0;
        case Condition::CriticalClickDamage: return criticalClickDamage > 0;
        // The id separates this case from the next, so the two can never both hold: an id with
        // level 50 is the named goal, an empty id with level 50 is the "any" goal, and an id with
        // level 0 is neither.
        case Condition::LevelUpUpgradeID: return !levelUpUpgradeID.empty() && levelUpUpgradeUntil > 0;
        case Condition::LevelUpAnyUpgrade: return levelUpUpgradeID.empty() && levelUpUpgradeUntil > 0;
        // Needs no number beside it. A record may name both a card and a class; both orders then
        // choose the card.
        case Condition::GetCollectibleID: return !getCollectibleID.empty();
        case Condition::GetCollectibleClass: return !getCollectibleClass.empty();
        case Condition::LevelUpCollectibleID: return !levelUpCollectibleID.empty() && levelUpCollectibleUntil > 0;
        case Condition::LevelUpAnyCollectible: return levelUpCollectibleID.empty() && levelUpCollectibleUntil > 0;
        case Condition::GetCollectible: return getCollectible > 0;
        case Condition::EnhanceTime: return enhanceTime > 0;
        case Condition::CombineTime: return combineTime > 0;
        case Condition::LikeOnFB: return likeOnFB > 0;
        case Condition::LikeOnTwitter: return likeOnTwitter > 0;
        case Condition::LikeOnFBPublisher: return likeOnFBPublisher > 0;
        case Condition::LikeOnTwitterPublisher: return likeOnTwitterPublisher > 0;
        case Condition::UnlockAllUpgrades: return unlockAllUpgrades > 0;
        case Condition::FinishedGame: return finishedGame > 0;
    }
    // Reached just by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind is added without a case.
    return false;
}

// Nothing is cached: the goal fields are public, and a change to one shows in the next call.
ZL_Achievement::Condition ZL_Achievement::descCondition() const { return firstPresent(*this, DESC_ORDER); }

ZL_Achievement::Condition ZL_Achievement::checkCondition() const { return firstPresent(*this, CHECK_ORDER); }

// Formats the goal that descCondition picks, so each case can rely on its own field being present:
// numbers are above zero and ids are not empty. Other goals of the same record are not mentioned.
std::string ZL_Achievement::desc() const {
    auto n = [](double v) { return ZL_Static::convertNum(v); };
    switch (descCondition()) {
        case Condition::None: return {};
        case Condition::CollectGold: return "Collect " + n(collectGold) + " Gold";
        case Condition::CollectDiamond: return "Collect " + n(collectDiamond) + " Diamond";
        case Condition::ArriveAt: return "Achieve " + n(arriveAt) + " m";
        case Condition::ReachDPS: return "Reach " + n(reachDPS) + " DPS";
        case Condition::ReachDPC: return "Reach " + n(reachDPC) + " DPC";
        case Condition::ClickTime: return "Click " + n(clickTime) + " times";
        case Condition::ClickTimeInOneSecond: return "Get " + n(clickTimeInOneSecond) + " Clicks in 1 second";
        case Condition::CriticalClickTime: return "Get Critical Click " + n(criticalClickTime) + " times";
        case Condition::GetCollectible: return "Get " + n(getCollectible) + " Artifacts";
        case Condition::EnhanceTime: return "Enhance " + n(enhanceTime) + " times";
        case Condition::CombineTime: return "Combine " + n(combineTime) + " times";
        case Condition::LikeOnFB: return "Like Zelo on Facebook";
        case Condition::LikeOnTwitter: return "Follow Zelo on Twitter";
        case Condition::LikeOnFBPublisher: return "Like HN on Facebook";
        case Condition::LikeOnTwitterPublisher: return "Follow HN on Twitter";
        case Condition::UnlockAllUpgrades: return "Unlock all Upgrades";
        case Condition::CriticalClickDamage: return "Reach " + n(criticalClickDamage) + " critical damage";
        case Condition::LevelUpUpgradeID:
            // With id "x", an upgrade named "Mole Rats" and level 50 this reads "Level Up Mole
            // Rats to Level 50".
            return "Level Up " + upgradeName(levelUpUpgradeID) + " to Level " + n(levelUpUpgradeUntil);
        case Condition::LevelUpAnyUpgrade: return "Level Up any upgrade to Level " + n(levelUpUpgradeUntil);
        case Condition::GetCollectibleID: return "Get " + collectibleName(getCollectibleID) + " Card";
        // The class goes in as written in the record, with no table lookup: "S" gives "Get any
        // card in S Class".
        case Condition::GetCollectibleClass: return "Get any card in " + getCollectibleClass + " Class";
        case Condition::LevelUpCollectibleID:
            return "Level Up " + collectibleName(levelUpCollectibleID) + " Card to Level " +
                   n(levelUpCollectibleUntil);
        case Condition::LevelUpAnyCollectible: return "Level Up any Card to Level " + n(levelUpCollectibleUntil);
        // The plain count, and the singular word whatever the count.
        case Condition::FinishedGame: return "Go through the portal " + std::to_string(finishedGame) + " time";
    }
    return {};
}

// Shows one reward at most: with 5000 gold and 1 diamond just the gold is named. A record that has
// nothing but rewardChest or rewardCollectible gives an empty text.
std::string ZL_Achievement::reward() const {
    if (rewardGold > 0) return ZL_Static::convertNum(rewardGold) + " Gold";
    if (rewardDiamond > 0) return ZL_Static::convertNum(rewardDiamond) + " Diamond";
    return {};
}
