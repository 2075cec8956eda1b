#include "p_initclass/ZL_Achievement.h"

#include "qp/core/Numbers.h"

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
    clickTimeInOneSecond = whole("clickTimeInOneSecond");
    criticalClickTime = xml.number("criticalClickTime");
    criticalClickDamage = xml.number("criticalClickDamage");
    levelUpUpgradeID = xml.text("levelUpUpgradeID");
    levelUpUpgradeUntil = xml.number("levelUpUpgradeUntil");
    finishedGame = whole("finishedGame");
    getCollectibleID = xml.text("getCollectibleID");
    getCollectibleClass = xml.text("getCollectibleClass");
    levelUpCollectibleID = xml.text("levelUpCollectibleID");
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
    reset();
}
