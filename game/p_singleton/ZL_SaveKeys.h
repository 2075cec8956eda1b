/*
 * Fixes the member names of the stored save as text constants, grouped in one namespace per
 * record. A section's file aliases its namespace as K, hands the constants to StoreText when
 * writing and to lookups such as textAt and numberAt when loading. A lookup that finds no member
 * gives an empty result, so changing a text here makes values stored under the former one count as
 * missing. The same text may stand in several namespaces, since a lookup searches a single record
 * and not the records inside it.
 */
#pragma once
// Every key of the saved game, once: the save writes these names and the
// load and the damage checks read them. A key names a member of the record
// of its namespace; where a section's record holds one list, LIST names it.
namespace ZL_SaveKeys {

// The top level of each store, and the saved game's own record (ALL_DATA).
inline constexpr const char* SAVED = "saved";
inline constexpr const char* ALL_DATA = "allData";
inline constexpr const char* VOLUME_DATA = "volumeData";
inline constexpr const char* OBJ_BONUS = "objBonus";
inline constexpr const char* HELP_TUTORIAL_ARRAY = "helpTutorialArray";
// The store orders already credited (ZL_PurchaseLedger), as a list of texts.
inline constexpr const char* CREDITED_ORDERS = "creditedOrders";

namespace volume {
// statistic::MUSIC_LEVEL has the same text but belongs to another record; the two are told apart
// by the record searched, not by the key.
inline constexpr const char* MUSIC_LEVEL = "musicLevel";
inline constexpr const char* SFX_LEVEL = "sfxLevel";
}  // namespace volume

namespace bonus {
inline constexpr const char* ACTIVE = "active";
inline constexpr const char* TYPE = "type";
inline constexpr const char* QUANTITY = "quantity";
inline constexpr const char* TIME = "time";
inline constexpr const char* STRING_TEXT = "stringText";
inline constexpr const char* TYPE_CHEST = "typeChest";
}  // namespace bonus

namespace date {
// The section and its day of the month share one text at two depths: the outer "date" is the
// record, the inner one a number from 1 to 31.
inline constexpr const char* SECTION = "date";
inline constexpr const char* DATE = "date";
// Counted from 0, so the load accepts 0 to 11. In the calendar formula, day 31 of month 0 to day 1
// of month 1 gives -30 + 30 = 0 days.
inline constexpr const char* MONTH = "month";
inline constexpr const char* YEAR = "year";
inline constexpr const char* HOURS = "hours";
inline constexpr const char* MINUTES = "minutes";
// The load accepts 60 here, one more than for the minutes.
inline constexpr const char* SECONDS = "seconds";
inline constexpr const char* MILLISECONDS = "milliseconds";
// Tried first by readElapsedSince: a whole number from 0 to 2^53 settles the time away and the
// calendar members are not looked at. Saved at 1000000 and loaded at 1060000, it gives 60000 ms.
inline constexpr const char* EPOCH_MS = "epochMs";
}  // namespace date

namespace buildings {
inline constexpr const char* SECTION = "buildings";
inline constexpr const char* LIST = "slots";
inline constexpr const char* UPGRADE_ID = "upgradeID";
inline constexpr const char* ACTIVE_TIME_COUNTER = "activeTimeCounter";
inline constexpr const char* BAG_OF_COIN = "bagOfCoin";
}  // namespace buildings

namespace upgrades {
inline constexpr const char* SECTION = "upgrades";
// The same text as SECTION, one level further in: the section is an object and this names the
// array inside it.
inline constexpr const char* LIST = "upgrades";
inline constexpr const char* ID = "id";
inline constexpr const char* LEVEL = "level";
inline constexpr const char* LOCKED = "locked";
inline constexpr const char* SHOWN = "shown";
inline constexpr const char* STATS_MULTIPLIER = "statsMultiplier";
inline constexpr const char* BOOST_LEVEL = "boostLevel";
inline constexpr const char* SKILLS = "skills";
// Each skill's record: ID and LOCKED.
}  // namespace upgrades

namespace activeSkills {
inline constexpr const char* SECTION = "activeSkills";
inline constexpr const char* LIST = "activeSkills";
inline constexpr const char* ID = "id";
inline constexpr const char* DURATION_COUNTER = "durationCounter";
inline constexpr const char* COOL_DOWN_COUNTER = "coolDownCounter";
inline constexpr const char* LOCKED = "locked";
inline constexpr const char* ACTIVE = "active";
inline constexpr const char* COOLING_DOWN = "coolingDown";
}  // namespace activeSkills

namespace statistic {
inline constexpr const char* SECTION = "statistic";
inline constexpr const char* GOLD = "gold";
inline constexpr const char* DIAMOND = "diamond";
// The spelling is part of the stored format, so it has to stay as it is for existing saves to be
// found.
inline constexpr const char* DEREVEVI = "derevevi";
inline constexpr const char* DEPTH_COUNTER = "depthCounter";
inline constexpr const char* GROUND_COUNTER = "groundCounter";
inline constexpr const char* GOLD_COLLECTED = "goldCollected";
inline constexpr const char* DIAMOND_COLLECTED = "diamondCollected";
inline constexpr const char* DEREVEVI_COLLECTED = "dereveviCollected";
inline constexpr const char* STORED_DEREVEVI = "storedDerevevi";
inline constexpr const char* ARRIVE_AT = "arriveAt";
inline constexpr const char* CLICK_TIME = "clickTime";
inline constexpr const char* CLICK_TIME_IN_ONE_SECOND_BEST = "clickTimeInOneSecondBest";
inline constexpr const char* CRITICAL_CLICK_TIME = "criticalClickTime";
inline constexpr const char* CRITICAL_CLICK_DAMAGE = "criticalClickDamage";
inline constexpr const char* CARD_COLLECTED = "cardCollected";
inline constexpr const char* ENHANCE_TIME = "enhanceTime";
inline constexpr const char* COMBINE_TIME = "combineTime";
inline constexpr const char* LIKE_ON_FB = "likeOnFB";
inline constexpr const char* LIKE_ON_TWITTER = "likeOnTwitter";
inline constexpr const char* LIKE_ON_FB_PUBLISHER = "likeOnFBPublisher";
inline constexpr const char* LIKE_ON_TWITTER_PUBLISHER = "likeOnTwitterPublisher";
inline constexpr const char* CHEST_BRONZE_NUM = "chestBronzeNum";
inline constexpr const char* CHEST_SILVER_NUM = "chestSilverNum";
inline constexpr const char* CHEST_GOLD_NUM = "chestGoldNum";
inline constexpr const char* CHEST_PLATINUM_NUM = "chestPlatinumNum";
inline constexpr const char* HP = "hp";
inline constexpr const char* HP_COUNTER = "hpCounter";
inline constexpr const char* HP_MAX = "hpMax";
inline constexpr const char* FINISHED_GAME = "finishedGame";
// Apart from volume::MUSIC_LEVEL in spite of the equal text; changing one does not change the
// other.
inline constexpr const char* MUSIC_LEVEL = "musicLevel";
inline constexpr const char* SFX_LEVEL = "sfxLevel";
inline constexpr const char* TUTORIAL_COUNTER = "tutorialCounter";
}  // namespace statistic

namespace achievement {
inline constexpr const char* SECTION = "achievement";
inline constexpr const char* LIST = "achievements";
inline constexpr const char* ID = "id";
inline constexpr const char* ACHIEVED = "achieved";
inline constexpr const char* PERCENTAGE = "percentage";
inline constexpr const char* PENDING = "pendingAchievements";
}  // namespace achievement

// The stash and the equip slots; their cards have the same members, the
// stash's one more.
namespace collectible {
inline constexpr const char* SECTION = "collectible";
inline constexpr const char* LIST = "collectibles";
// The equip slots are a section of their own, with their own list key, beside the stash and not
// inside it.
inline constexpr const char* EQUIPPED_SECTION = "equippedCollectible";
inline constexpr const char* EQUIPPED_LIST = "equippedCollectibles";
// Empty in the record of an empty equip slot, which readEquipped passes over.
inline constexpr const char* ID = "id";
// Together with the id, this picks the stash card for an equip slot. For a stash card the load
// wants a whole number of 1 or more.
inline constexpr const char* LEVEL = "level";
// Written for stash and slots alike, but read back for the stash alone.
inline constexpr const char* EXP = "exp";
// Accepted from the card's initialExp upward; a lower or missing value leaves what the card has
// after restore.
inline constexpr const char* COLLECTED_EXP = "collectedExp";
}  // namespace collectible

namespace foundItems {
inline constexpr const char* SECTION = "foundItems";
inline constexpr const char* LIST = "foundItems";
// This and the other display texts are written but not read back: the load looks at OK_COMMAND and
// OK_PARAMETER.
inline constexpr const char* IMAGE_NAME = "imageName";
inline constexpr const char* TITLE = "title";
inline constexpr const char* DESCRIPTION = "description";
// Decides what is rebuilt: one of the four chest commands makes a chest of that kind, "getGem"
// makes diamonds, and a record with another command is dropped.
inline constexpr const char* OK_COMMAND = "okCommand";
inline constexpr const char* CANCEL_COMMAND = "cancelCommand";
inline constexpr const char* OK_BUTTON_LABEL = "okButtonLabel";
inline constexpr const char* CANCEL_BUTTON_LABEL = "cancelButtonLabel";
// The one member that is not a text. The snapshot packs it as a single byte, so its place in
// kMembers must agree with kFlagMember and with the packing order.
inline constexpr const char* CANCEL_BUTTON_VISIBLE = "cancelButtonVisible";
// Read for "getGem" as a text or a number and cut toward zero: 5.9 gives 5 diamonds, an empty or
// missing value 1, and 0.5 none.
inline constexpr const char* OK_PARAMETER = "okParameter";
}  // namespace foundItems

namespace combo {
inline constexpr const char* SECTION = "comboFound";
inline constexpr const char* LIST = "comboFound";
// The first half of an ordered pair: swapping it with UPGRADE2_ID makes a different combo for
// readCombos.
inline constexpr const char* UPGRADE1_ID = "upgrade1ID";
inline constexpr const char* UPGRADE2_ID = "upgrade2ID";
}  // namespace combo

}  // namespace ZL_SaveKeys
