// Loading the saved game over a fresh run: the statistic's load rules, the
// workers, skills, achievements, stash, equip slots, found items, combos,
// slots and bonus record, the volumes and the time away.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "save/SaveTestFixture.h"

namespace {

using savetest::Tree;
using S = ZL_Status;

// Feeds hand-edited main stores to the loader and checks the state that comes out. Most tests take
// the small save, change one section of its tree and hand it to load(), which writes it as the
// main store, resets the run and calls loadGame. The results are then read from the static state
// of ZL_Status, ZL_Sound, ZL_Static and the building slots. Because that state outlives a load,
// the run is reset each time, and presets put in values that show whether a saved one was taken or
// left out. The volume and time tests also call loadVolume and loadTime directly, the latter
// against the fixture's clock.
class SaveLoad : public savetest::SaveTest {
protected:
    // `main` as the main store of a new process, loaded after `preset` has
    // changed the fresh run.
    void load(const Tree& main, const std::function<void()>& preset = {}) {
        // The stores are closed before the file is replaced beneath them, so the load reads the
        // new bytes. The reset comes before preset, which sets its values on top of the fresh run.
        ZL_Status::closeStores();
        writeFile(mainPath(), main.dump());
        savefixture::freshRun();
        if (preset) preset();
        ZL_Status::loadGame();
    }
};

TEST_F(SaveLoad, AFirstStartLoadsNothingAndCreditsNoTime) {
    // Taken before the load and compared after it; an empty difference means no fact of the run
    // has changed. No store is written first, so the load finds no main copy.
    const savefixture::Facts fresh = savefixture::facts();
    ZL_Status::loadGame();
    EXPECT_EQ(savefixture::difference(fresh, savefixture::facts()), "");
    EXPECT_FALSE(ZL_Status::loadTime());
    EXPECT_EQ(ZL_Status::loadElapsedTime, 0);
    EXPECT_FALSE(std::filesystem::exists(mainPath())) << "loading writes nothing";
}

TEST_F(SaveLoad, StatisticsAreTakenOrTakenWhenNotZeroByTypeAndRange) {
    struct Case {
        const char* key;
        // Kept as a tree so that the JSON type survives: 0.0, 0, true and "12" are four different
        // inputs to the loader.
        Tree saved;
        std::function<void()> preset;
        std::function<double()> field;
        // Flags and integers are compared as doubles too, so 1 stands for true and 0 for false.
        double expected;
    };
    auto gold = [] { return S::gold(); };
    // An increase, not an assignment: the run starts at 0 gold, so 5 is what remains when the
    // saved value is refused.
    auto setGold = [] { S::goldIncrease(5); };
    // Three outcomes show in the rows. Gold and diamondCollected take a saved 0, while derevevi
    // and the other counters preset beside it keep their value on 0. A taken value replaces and
    // does not add: 7 over 5 gives 7, not 12. Values of the wrong type or range are left out, so
    // 3e9, too large for 32 bits, leaves chestBronzeNum at 0, while 2.7 is cut to 2. The depthMax
    // rows fit 100000 + 50000 per finished game: a saved 0 keeps the preset 1 and gives 150000,
    // and 3 gives 250000.
    const Case cases[] = {
        {"gold", 0.0, setGold, gold, 0},
        {"gold", -40.0, setGold, gold, -40},
        {"gold", "12", setGold, gold, 5},
        {"derevevi", 0.0, [] { S::dereveviIncrease(5); }, [] { return S::derevevi(); }, 5},
        {"derevevi", 7.0, [] { S::dereveviIncrease(5); }, [] { return S::derevevi(); }, 7},
        {"dereveviCollected", 0.0, [] { S::dereveviCollected = 5; }, [] { return S::dereveviCollected; }, 5},
        {"storedDerevevi", 0.0, [] { S::storedDerevevi = 2; }, [] { return S::storedDerevevi; }, 2},
        {"cardCollected", 0.0, [] { S::cardCollected = 3; }, [] { return S::cardCollected; }, 3},
        {"enhanceTime", 0.0, [] { S::enhanceTime = 3; }, [] { return S::enhanceTime; }, 3},
        {"combineTime", 0.0, [] { S::combineTime = 3; }, [] { return S::combineTime; }, 3},
        {"finishedGame", 0, [] { S::finishedGame = 1; }, [] { return S::depthMax; }, 150000},
        {"finishedGame", 3, {}, [] { return S::depthMax; }, 250000},
        {"diamondCollected", 0.0, [] { S::diamondCollected = 9; }, [] { return S::diamondCollected; }, 0},
        {"clickTime", -5.0, [] { S::clickTime = 9; }, [] { return S::clickTime; }, 9},
        {"criticalClickDamage", "lots", [] { S::criticalClickDamage = 9; }, [] { return S::criticalClickDamage; }, 9},
        {"chestBronzeNum", 2.7, {}, [] { return double(S::chestBronzeNum); }, 2},
        {"chestBronzeNum", -3, {}, [] { return double(S::chestBronzeNum); }, 0},
        {"chestBronzeNum", 3e9, {}, [] { return double(S::chestBronzeNum); }, 0},
        {"clickTimeInOneSecondBest", true, {}, [] { return double(S::clickTimeInOneSecondBest); }, 0},
        {"hpCounter", -1.0, {}, [] { return S::depthCounter; }, -1},
        {"hpCounter", 2.5, [] { S::hpCounter = 4; }, [] { return S::depthCounter; }, 4},
        {"hpCounter", 1e300, [] { S::hpCounter = 4; }, [] { return S::hpCounter; }, 4},
        {"groundCounter", 12, {}, [] { return double(S::groundCounter); }, 12},
        // The statistic's volumes leave what volumeData gave when 0, or out of range.
        {"musicLevel", 0.0, [] { ZL_Sound::musicLevel = 0.25; }, [] { return ZL_Sound::musicLevel; }, 0.25},
        {"musicLevel", 0.6, [] { ZL_Sound::musicLevel = 0.25; }, [] { return ZL_Sound::musicLevel; }, 0.6},
        {"sfxLevel", 1.5, [] { ZL_Sound::sfxLevel = 0.25; }, [] { return ZL_Sound::sfxLevel; }, 0.25},
        {"likeOnFB", false, [] { S::likeOnFB = true; }, [] { return double(S::likeOnFB); }, 1},
        {"likeOnTwitter", true, {}, [] { return double(S::likeOnTwitter); }, 1},
        {"likeOnTwitter", 1, {}, [] { return double(S::likeOnTwitter); }, 0},
    };
    const Tree base = smallSave();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " saved as " + c.saved.dump());
        // A fresh copy for each row, so one row's odd value is not still in the tree for the next.
        Tree main = base;
        main["allData"]["statistic"][c.key] = c.saved;
        load(main, c.preset);
        EXPECT_EQ(c.field(), c.expected);
        // Checked after refused values as well, since leaving one out must not upset the rest of
        // the run.
        EXPECT_EQ(savefixture::runProblems(), "");
    }
}

TEST_F(SaveLoad, TheDepthFollowsTheLayerAndTheTutorialPastStepThreeIsOver) {
    struct Case {
        int32_t step;
        int32_t loaded;
        bool helpPictures;
    };
    // Steps 0 to 3 load as saved with the tutorial images on. Step 7 loads as 100 with them off,
    // and a saved 100 stays 100.
    const Case cases[] = {{0, 0, true}, {2, 2, true}, {3, 3, true}, {7, 100, false}, {100, 100, false}};
    Tree main = smallSave();
    // The two saved values differ on purpose: depthCounter must come out as 40, the hpCounter
    // value, and the 7 must not show up.
    main["allData"]["statistic"]["depthCounter"] = 7.0;
    main["allData"]["statistic"]["hpCounter"] = 40.0;
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        main["allData"]["statistic"]["tutorialCounter"] = c.step;
        load(main);
        EXPECT_EQ(S::tutorialCounter, c.loaded);
        EXPECT_EQ(S::showTutorialImages, c.helpPictures);
        EXPECT_EQ(S::depthCounter, 40);
    }
}

TEST_F(SaveLoad, WorkersByIdAndTheirSkillsOnlyWhereTheIdAtThatPositionMatches) {
    Tree main = smallSave();
    Tree& list = main["allData"]["upgrades"]["upgrades"];
    // u1 saved last, a record for a worker the table lacks, u2's second skill
    // saved under another id, u3 saved at level 0 but unlocked.
    Tree u1 = list[0];
    // u1 was copied by value above, so it outlives this erase. The list now starts with u2 and u3,
    // and u1 goes back in near the end.
    list.erase(list.begin());
    list.push_back(u1);
    list.push_back(Tree::parse(R"({"id": "u999", "level": 5.0, "locked": false})"));
    // This reference is taken after the push_back calls, which may move the list's elements and
    // leave an earlier reference dangling.
    Tree& u2 = list[0];
    ASSERT_EQ(u2["id"], "u2");
    u2["level"] = 250.0;
    u2["statsMultiplier"] = 0.0;
    u2["boostLevel"] = 0.0;
    u2["skills"][0]["locked"] = false;
    u2["skills"][1]["id"] = "u1a";
    u2["skills"][1]["locked"] = false;
    // Cuts u2's saved skills to two, so its third skill has no record to load from and must keep
    // its fresh, locked state.
    u2["skills"].erase(u2["skills"].begin() + 2, u2["skills"].end());
    list[1]["level"] = 0.0;
    list[1]["locked"] = false;

    // Nonzero values are set first, so that the saved zeros for u2 can be seen to arrive. These
    // fields take 0, unlike some of the statistic's counters.
    load(main, [] {
        S::upgrades[1]->statsMultiplier = 0.5;
        S::upgrades[1]->boostLevel = 5;
    });
    // The run's workers stay in table order whatever the order in the file: index 0 is u1 although
    // its record was saved near the end.
    const ZL_Upgrade& w1 = *S::upgrades[0];
    const ZL_Upgrade& w2 = *S::upgrades[1];
    const ZL_Upgrade& w3 = *S::upgrades[2];
    EXPECT_EQ(w1.level, u1["level"].get<double>());
    EXPECT_FALSE(w1.locked);
    EXPECT_EQ(w2.level, 250);
    EXPECT_EQ(w2.statsMultiplier, 0) << "a saved 0 gives 0";
    EXPECT_EQ(w2.boostLevel, 0);
    EXPECT_FALSE(w2.skills[0]->locked);
    EXPECT_TRUE(w2.skills[1]->locked) << "another id at that position";
    EXPECT_TRUE(w2.skills[2]->locked) << "no saved skill at that position";
    EXPECT_TRUE(w3.locked) << "level 0 is a locked worker";
    EXPECT_EQ(savefixture::runProblems(), "");
}

TEST_F(SaveLoad, ActiveSkillsByPositionWhenTheIdMatches) {
    ASSERT_GE(S::activeSkills.size(), 3u);
    Tree main = smallSave();
    Tree& list = main["allData"]["activeSkills"]["activeSkills"];
    // The counter 3000000000 is above 2147483647, the largest 32-bit signed value, so it comes
    // through whole only if it is read and kept in a wider type.
    list[0] = Tree::parse(R"({"durationCounter": 5, "coolDownCounter": 3000000000, "locked": false, "active": false,
        "coolingDown": true})");
    list[0]["id"] = S::activeSkills[0]->id;
    // The record unlocks the skill but carries a foreign id. The skill at that position must stay
    // locked, and the record is not matched to another position.
    list[1]["id"] = "not-this-one";
    list[1]["locked"] = false;
    // The fields of a record are judged one by one: the negative counter is left out, yet the
    // unlock in the same record is taken.
    list[2]["coolDownCounter"] = -4;
    list[2]["locked"] = false;
    list.erase(list.begin() + 3, list.end());
    load(main);

    EXPECT_EQ(S::activeSkills[0]->coolDownCounter, 3000000000LL);
    EXPECT_EQ(S::activeSkills[0]->durationCounter, 5);
    EXPECT_TRUE(S::activeSkills[0]->coolingDown);
    EXPECT_FALSE(S::activeSkills[0]->locked);
    EXPECT_TRUE(S::activeSkills[1]->locked);
    EXPECT_FALSE(S::activeSkills[2]->locked);
    EXPECT_EQ(S::activeSkills[2]->coolDownCounter, 0) << "a negative counter is not taken";
    EXPECT_TRUE(S::activeSkills[3]->locked) << "no saved record at that position";
}

TEST_F(SaveLoad, AchievementsByIdAndTheRewardsStillToShowAreQueuedAgain) {
    Tree main = smallSave();
    Tree& section = main["allData"]["achievement"];
    // a3 and a4 carry good values and a4x is an id the table lacks. The 7.0 for a6 lies outside 0
    // to 1, so a6 must keep the 0.5 set by the preset.
    section["achievements"] = Tree::parse(R"([{"id": "a3", "achieved": true, "percentage": 1.0},
        {"id": "a4", "achieved": false, "percentage": 0.25}, {"id": "a4x", "achieved": true},
        {"id": "a6", "achieved": false, "percentage": 7.0}])");
    section["pendingAchievements"] = Tree::parse(R"(["a7", "nope", "a7", 3, "a2"])");
    // A new game leaves the progress values alone.
    load(main, [] { S::achievements.find("a6")->setPercentage(0.5); });
    const auto& table = S::achievements;
    EXPECT_TRUE(table.find("a3")->achieved);
    EXPECT_EQ(table.find("a4")->percentage, 0.25);
    EXPECT_EQ(table.find("a6")->percentage, 0.5) << "progress outside 0 to 1 is not taken";
    // Five saved entries give two: the unknown "nope", the repeated a7 and the number 3 are
    // dropped, and the rest keep their saved order.
    EXPECT_EQ(ZL_AchievementHandler::getInstance().pendingAchievementIds(), (std::vector<std::string>{"a7", "a2"}));
    EXPECT_TRUE(table.find("a7")->achieved) << "queued means done: the checker must not queue it again";

    // The handler is a singleton that held a7 and a2 after the first load. Loading a save without
    // this key must end with an empty queue, not with those two.
    section.erase("pendingAchievements");
    load(main);
    EXPECT_TRUE(ZL_AchievementHandler::getInstance().pendingAchievementIds().empty()) << "an older save";
}

TEST_F(SaveLoad, TheStashIsRebuiltFromTheTableAtTheSavedLevelAndSortedOnce) {
    // cf1: grade F (levels 1 to 5), targets 50 + 10 (L - 1)^2, 10 + 5 (L - 1) per tap, worth 20 fresh.
    Tree main = smallSave();
    main["allData"]["collectible"]["collectibles"] = Tree::parse(R"([
        {"id": "cf1", "level": 3.0, "exp": 40.0},
        {"id": "cf1", "level": 5.0, "exp": 17.0, "collectedExp": 333.0},
        {"id": "zz9", "level": 2.0, "exp": 1.0},
        {"id": "cf1", "level": 99.0, "exp": 3.0},
        {"id": "cf1", "level": 0.5, "exp": 30.0, "collectedExp": 5.0},
        {"id": "cf1", "level": 2.0, "exp": -8.0}])");
    // No equip slots are saved, so this test is about the stash alone.
    main["allData"]["equippedCollectible"]["equippedCollectibles"] = Tree::array();
    load(main);

    struct Card {
        double level, exp, nextExp, dpcIncrease, collectedExp;
    };
    // Six records give five cards, as zz9 is not in the table. They are ordered from the highest
    // level down, the two at level 5 in their saved order. Level 99 is held to 5, and a card at
    // the top level has exp 1 of 1. Level 3 gives a target of 50 + 10 * 4 = 90 and 10 + 5 * 2 = 20
    // per tap. Level 0.5 becomes 1 with exp 0, not the saved 30, and the exp of -8 becomes 0. A
    // collectedExp of 333 is kept, but 5, less than a fresh card's 20, gives 20.
    const std::vector<Card> expected = {{5, 1, 1, 30, 333},  {5, 1, 1, 30, 20},   {3, 40, 90, 20, 20},
                                        {2, 0, 60, 15, 20},  {1, 0, 50, 10, 20}};
    // Must hold before the loop, which indexes the stash by the positions of the expected list.
    ASSERT_EQ(S::collectibles.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        const ZL_Collectible& c = *S::collectibles[i];
        EXPECT_EQ(c.level, expected[i].level);
        EXPECT_EQ(c.exp, expected[i].exp);
        EXPECT_EQ(c.nextExp, expected[i].nextExp);
        EXPECT_EQ(c.dpcIncrease, expected[i].dpcIncrease);
        EXPECT_EQ(c.collectedExp, expected[i].collectedExp);
    }
}

TEST_F(SaveLoad, EachEquipSlotTakesTheFirstCardOfItsIdAndLevelNotYetEquipped) {
    Tree main = smallSave();
    // After loading, the stash holds the two cf2 cards at 0 and 1 and the cf1 card at 2, and the
    // expected indexes below refer to these positions.
    main["allData"]["collectible"]["collectibles"] = Tree::parse(R"([
        {"id": "cf2", "level": 2.0, "exp": 5.0}, {"id": "cf2", "level": 2.0, "exp": 9.0}, {"id": "cf1", "level": 1.0}])");
    struct Case {
        const char* name;
        const char* slots;
        std::vector<int> cards;  // stash index per slot, -1 empty
    };
    // In the first row the slot saved with exp 9 still takes card 0, because only id and level are
    // matched. Trailing empty slots are cut, so four saved slots with the third filled give three
    // entries. In the last row the cf1 card sits in a fifth slot and is ignored; the four before
    // it are empty, so the whole array is.
    const Case cases[] = {
        {"two slots of one kind take two cards, whatever exp was saved",
         R"([{"id": "cf2", "level": 2.0, "exp": 9.0}, {"id": "cf2", "level": 2.0, "exp": 5.0}])", {0, 1}},
        {"a third slot of that kind finds none left",
         R"([{"id": "cf2", "level": 2.0}, {"id": "cf2", "level": 2.0}, {"id": "cf2", "level": 2.0}])", {0, 1}},
        {"empty and unknown slots stay empty; the array ends at the last filled one",
         R"([{"id": ""}, {"id": "zz"}, {"id": "cf1", "level": 1.0}, {"id": ""}])", {-1, -1, 2}},
        {"level must match", R"([{"id": "cf1", "level": 2.0}])", {}},
        {"four slots at most",
         R"([{"id": ""}, {"id": ""}, {"id": ""}, {"id": ""}, {"id": "cf1", "level": 1.0}])", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main["allData"]["equippedCollectible"]["equippedCollectibles"] = Tree::parse(c.slots);
        load(main);
        std::vector<int> got;
        for (const auto& card : S::equippedCollectibles) {
            // Compares the pointers, so an equipped entry must be the stash's own card. A separate
            // copy with equal values would not be found and would show up as index 3, the stash's
            // size.
            const auto at = std::find(S::collectibles.begin(), S::collectibles.end(), card);
            got.push_back(card ? static_cast<int>(at - S::collectibles.begin()) : -1);
        }
        EXPECT_EQ(got, c.cards);
    }
}

TEST_F(SaveLoad, FoundItemsAreRebuiltFromTheirCommandsAndAppendedToTheQueue) {
    struct Case {
        const char* record;
        const char* expected;  // "" when dropped: okCommand|okParameter|description|cancelCommand
    };
    // The command decides the texts: a saved description or cancelCommand is replaced by the one
    // built for that command. For getGem, a missing or empty amount counts as 1, spaces around the
    // number are ignored, "2.9" is cut to 2 and a plain number works like a string. Amounts that
    // are not a number, below 1 or as large as 1e12 drop the record, as do other commands and
    // records of the wrong type.
    const Case cases[] = {
        {R"({"okCommand": "openGoldChest", "description": "A FREE SWORD!", "cancelCommand": "getGem"})",
         "openGoldChest||A GOLD TREASURE CHEST!|storeGoldChest"},
        {R"({"okCommand": "openPlatinumChest"})", "openPlatinumChest||A PLATINUM TREASURE CHEST!|storePlatinumChest"},
        {R"({"okCommand": "getGem", "okParameter": "2", "description": "999 DIAMOND"})", "getGem|2|2 DIAMOND|"},
        {R"({"okCommand": "getGem", "okParameter": ""})", "getGem|1|1 DIAMOND|"},
        {R"({"okCommand": "getGem"})", "getGem|1|1 DIAMOND|"},
        {R"({"okCommand": "getGem", "okParameter": " 3 "})", "getGem|3|3 DIAMOND|"},
        {R"({"okCommand": "getGem", "okParameter": "2.9"})", "getGem|2|2 DIAMOND|"},
        {R"({"okCommand": "getGem", "okParameter": 4})", "getGem|4|4 DIAMOND|"},
        {R"({"okCommand": "getGem", "okParameter": "lots"})", ""},
        {R"({"okCommand": "getGem", "okParameter": "-2"})", ""},
        {R"({"okCommand": "getGem", "okParameter": "0"})", ""},
        {R"({"okCommand": "getGem", "okParameter": "1e12"})", ""},
        {R"({"okCommand": "resetData"})", ""},
        {R"({"okCommand": 7})", ""},
        {R"("getGem")", ""},
    };
    Tree main = smallSave();
    Tree list = Tree::array();
    // The preset's bronze chest is already queued before the load, so it must come first, with the
    // loaded items after it.
    std::vector<std::string> expected = {"openBronzeChest||A BRONZE TREASURE CHEST!|storeBronzeChest"};
    for (const Case& c : cases) {
        list.push_back(Tree::parse(c.record));
        // Records that should be dropped add nothing here, so the lists differ if one of them gets
        // through.
        if (*c.expected) expected.push_back(c.expected);
    }
    main["allData"]["foundItems"]["foundItems"] = list;
    load(main, [] { S::createTreasureChest("bronze"); });

    std::vector<std::string> got;
    for (const ZL_FoundItem& r : S::foundItems)
        got.push_back(r.okCommand + "|" + r.okParameter + "|" + r.description + "|" + r.cancelCommand);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(savefixture::runProblems(), "");
}

TEST_F(SaveLoad, CombosOfKnownWorkersAreAppendedOnce) {
    Tree main = smallSave();
    main["allData"]["comboFound"]["comboFound"] = Tree::parse(R"([
        {"upgrade1ID": "u1", "upgrade2ID": "u2"}, {"upgrade1ID": "u2", "upgrade2ID": "u1"},
        {"upgrade1ID": "u1", "upgrade2ID": "u2"}, {"upgrade1ID": "u3", "upgrade2ID": "u4"},
        {"upgrade1ID": "u1", "upgrade2ID": "u999"}, {"upgrade1ID": "u5"}, "u6"])");
    // u3 with u4 is already known to the run, so the saved copy of that pair must not be added a
    // second time.
    load(main, [] { S::comboFound.push_back({"u3", "u4"}); });
    std::vector<std::string> got;
    for (const ZL_ComboPair& c : S::comboFound) got.push_back(c.upgrade1ID + ">" + c.upgrade2ID);
    // The order within a pair counts, so u1>u2 and u2>u1 are two combos. The repeats, the unknown
    // u999, the record without a second id and the bare string leave nothing behind.
    EXPECT_EQ(got, (std::vector<std::string>{"u3>u4", "u1>u2", "u2>u1"}));
}

TEST_F(SaveLoad, SlotsTakeTheirWorkerByIdWithItsShiftAndAnUncollectedSack) {
    Tree main = smallSave();
    main["allData"]["buildings"]["slots"] = Tree::parse(R"([
        {"upgradeID": "u2", "activeTimeCounter": 4500.0},
        {"upgradeID": "", "bagOfCoin": 77.25},
        {"upgradeID": "u999", "activeTimeCounter": 10.0},
        {"upgradeID": "u4", "activeTimeCounter": "soon", "bagOfCoin": -3.0},
        {"upgradeID": "u6"}])");
    load(main);
    const auto& slots = ZL_InGameStateSlots::buildingSlots;
    EXPECT_EQ(slots[0]->upgrade, S::findUpgradeByID("u2"));
    EXPECT_EQ(slots[0]->activeTimeCounter, 4500);
    EXPECT_FALSE(slots[1]->upgrade);
    // A sack can lie in a slot without a worker, so its gold must load even where upgradeID is
    // empty.
    ASSERT_TRUE(slots[1]->bagOfCoin());
    EXPECT_EQ(slots[1]->bagOfCoinGold(), 77.25);
    EXPECT_FALSE(slots[2]->upgrade);
    // The worker is placed although both other fields are unusable: the text "soon" gives a shift
    // of 0, and a sack of -3 gives no sack.
    EXPECT_EQ(slots[3]->upgrade, S::findUpgradeByID("u4"));
    EXPECT_EQ(slots[3]->activeTimeCounter, 0);
    EXPECT_FALSE(slots[3]->bagOfCoin());
    EXPECT_EQ(slots[4]->upgrade, S::findUpgradeByID("u6"));
    for (size_t i = 5; i < slots.size(); ++i) EXPECT_FALSE(slots[i]->upgrade) << "a slot missing from the list";
}

TEST_F(SaveLoad, TheBonusRecordAndTheHelpFlagsComeBackWithTheGame) {
    Tree main = smallSave();
    // Two fields have the wrong type. The record is still loaded, with quantity 0 and an empty
    // stringText in their place.
    main["objBonus"] = Tree::parse(R"({"type": "inactive", "quantity": "x", "time": 12000, "stringText": 5})");
    main["helpTutorialArray"] = Tree::parse(R"([1, 0, null, true, "x", 1, 0, 0])");
    load(main, [] { ZL_Static::markHelpShown(ZL_Static::HELP_COMBO); });
    ASSERT_TRUE(S::objBonus);
    EXPECT_EQ(S::objBonus->type, "inactive");
    EXPECT_EQ(S::objBonus->time, 12000);
    EXPECT_EQ(S::objBonus->quantity, 0);
    EXPECT_EQ(S::objBonus->stringText, "");
    std::vector<int> shown;
    // Asks beyond the stored flags as well: the array ends up with six entries, and ids 6 to 9
    // must read as not shown.
    for (int id = 0; id < 10; ++id)
        if (ZL_Static::isHelpShown(id)) shown.push_back(id);
    EXPECT_EQ(shown, (std::vector<int>{0, 3, 5})) << "replaced whole";
    // Eight flags were saved, but the array ends at the last one set, id 5, so the two trailing
    // zeros are not kept.
    EXPECT_EQ(ZL_Static::helpTutorialArray.size(), 6u);

    // The two keys differ when absent: there is no bonus record after the load, while the help
    // flags stay as the run had them.
    main.erase("objBonus");
    main.erase("helpTutorialArray");
    load(main, [] { ZL_Static::markHelpShown(ZL_Static::HELP_COMBO); });
    EXPECT_FALSE(S::objBonus);
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_COMBO)) << "absent: left as the run has it";
}

TEST_F(SaveLoad, VolumesAreTakenAsSavedZeroIncludedBeforeAnyDamageCheck) {
    struct Case {
        const char* volumeData;
        double music, sfx;
    };
    // 0.5 and 0.7 are the levels set before each load, so they mark a value that was not taken.
    // Each level is judged alone, as in the second row, where 0.3 is taken and "loud" is not. An
    // array in place of the object gives neither.
    const Case cases[] = {
        {R"({"musicLevel": 0.0, "sfxLevel": 0.0})", 0, 0},
        {R"({"musicLevel": 0.3, "sfxLevel": "loud"})", 0.3, 0.7},
        {R"({"musicLevel": 1.5, "sfxLevel": -0.5})", 0.5, 0.7},
        {R"([0.1, 0.2])", 0.5, 0.7},
    };
    // A main copy that fails the damage checks; the backup would qualify.
    writeFile(backupPath(), smallSave().dump());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volumeData);
        ZL_Status::closeStores();
        writeFile(mainPath(), std::string(R"({"saved": 0, "volumeData": )") + c.volumeData + "}");
        // Set again for each row, because the levels are static and the zeros taken in the first
        // row would otherwise carry over.
        ZL_Sound::musicLevel = 0.5;
        ZL_Sound::sfxLevel = 0.7;
        ZL_Status::loadVolume();
        EXPECT_EQ(ZL_Sound::musicLevel, c.music);
        EXPECT_EQ(ZL_Sound::sfxLevel, c.sfx);
        // The main file must still be the damaged one, so reading the volumes has not copied the
        // backup over it.
        EXPECT_NE(readFile(mainPath()), readFile(backupPath())) << "no restore";
    }
}

TEST_F(SaveLoad, TimeAwayIsTheEpochDifferenceClampedAtZero) {
    m_clock->setWall(1773151200000LL);  // 2026-03-10T14:00Z
    saveBoth();
    // 9000000 ms is two and a half hours, and the elapsed time is expected in the same unit.
    m_clock->advance(9000000);
    ZL_Status::closeStores();
    ASSERT_TRUE(ZL_Status::loadTime());
    EXPECT_EQ(ZL_Status::loadElapsedTime, 9000000);

    // The difference would be -3600000 here. The load still counts as measured and returns true,
    // but with 0 elapsed.
    m_clock->setWall(1773151200000LL - 3600000);  // the clock set back an hour
    ASSERT_TRUE(ZL_Status::loadTime());
    EXPECT_EQ(ZL_Status::loadElapsedTime, 0);

    // The load's own reading of the date is the same.
    m_clock->setWall(1773151200000LL + 60000);
    // -1 cannot come from a clamped difference, so the 60000 below must have been set by this
    // load.
    ZL_Status::loadElapsedTime = -1;
    loadInNewRun();
    EXPECT_EQ(ZL_Status::loadElapsedTime, 60000);
}

TEST_F(SaveLoad, TimeAwayOfASaveWithoutEpochTimeCountsThirtyDayMonths) {
    struct Case {
        int64_t saved, now, elapsed;
    };
    constexpr int64_t H = 3600000, M = 60000;
    // The difference is taken field by field. From 28 February 22:00 to 1 March 02:00 it is 30 -
    // 27 = 3 days less 20 hours, so 52 hours where 4 really passed. From 31 January to 1 February
    // the days cancel out and -23:58 remains, so this way of counting can go below zero. The new
    // year row gives 0 because a year counts as twelve such months.
    const Case cases[] = {
        {1773151200000LL, 1773333000000LL, 50 * H + 30 * M},  // 10 March 14:00 to 12 March 16:30
        {1769903940000LL, 1769904060000LL, -(23 * H + 58 * M)},  // 31 January 23:59 to 1 February 00:01
        {1772316000000LL, 1772330400000LL, 52 * H},  // 28 February 22:00 to 1 March 02:00
        {1798718400000LL, 1798804800000LL, 0},  // 31 December 12:00 to 1 January 12:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        std::filesystem::remove_all(storesDir());
        ZL_Status::closeStores();
        m_clock->setWall(c.saved);
        saveBoth();
        Tree main = readTree(mainPath());
        // The store is written in the normal way first and then loses just this key, so the
        // calendar fields remain and the load has to count from them.
        main["allData"]["date"].erase("epochMs");
        writeFile(mainPath(), main.dump());
        ZL_Status::closeStores();
        m_clock->setWall(c.now);
        ASSERT_TRUE(ZL_Status::loadTime());
        EXPECT_EQ(ZL_Status::loadElapsedTime, c.elapsed);
    }
}

TEST_F(SaveLoad, WithoutAUsableDateNoTimeIsMeasured) {
    // Each row spoils the date in its own way: a store with saved at 0 although its epochMs is
    // valid, no date at all, a day of 40, and a negative epochMs with no calendar fields to fall
    // back on.
    const char* mains[] = {
        R"({"saved": 0, "allData": {"date": {"epochMs": 5}}})",
        R"({"saved": 1, "allData": {}})",
        R"({"saved": 1, "allData": {"date": {"date": 40, "month": 0, "year": 2026, "hours": 0, "minutes": 0,
            "seconds": 0, "milliseconds": 0}}})",
        R"({"saved": 1, "allData": {"date": {"epochMs": -5}}})",
    };
    for (const char* main : mains) {
        SCOPED_TRACE(main);
        ZL_Status::closeStores();
        writeFile(mainPath(), main);
        // A marker value: when loadTime returns false it must leave the earlier elapsed time alone
        // and not reset it to 0.
        ZL_Status::loadElapsedTime = 777;
        EXPECT_FALSE(ZL_Status::loadTime());
        EXPECT_EQ(ZL_Status::loadElapsedTime, 777);
    }
}

}  // namespace
