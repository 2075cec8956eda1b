// A building slot's run: the shift timer with its text and bar, gold drips,
// the money sack with its treasure roll, collecting it, and keeping an
// uncollected sack for the save.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_ground/ZL_SlotVariable.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/anim/Juggler.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/runtime/SoundSetup.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/ui/Label.h"
#include "support/GameReset.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Mole Rats as the first row of the workers' table gives it.
const Fields MOLE_RATS = {{"id", "u1"},
                          {"name", "Mole Rats"},
                          {"dpc", "1"},
                          {"dpcMult", "1"},
                          {"gps", "1"},
                          {"gpsMult", "1"},
                          {"bonusGoldAfter", "10"},
                          {"bonusGoldAfterMult", "0.5"},
                          {"treasureChance", "0.1"},
                          {"activeTime", "300000"},
                          {"activeTimeMult", "0.15"},
                          {"activeTimeMax", "172800000"}};

// Builds a worker from a table row, with single fields replaced for the case at hand. The level is
// set directly, so no gold is spent; a level of 0 or less leaves the worker locked.
std::shared_ptr<ZL_Upgrade> worker(const Fields& fields, double level, const Fields& changes = {}) {
    auto record = std::make_shared<ZL_XmlRecord>("upgrade", "");
    // Merged in a map first, so a changed field replaces the original. Added straight to the
    // record it would be there twice under one name.
    Fields all = fields;
    for (const auto& [k, v] : changes) all[k] = v;
    for (const auto& [k, v] : all) record->addChild(ZL_XmlRecord(k, v));
    auto upgrade = std::make_shared<ZL_Upgrade>(record);
    upgrade->level = level;
    upgrade->locked = level <= 0;
    return upgrade;
}

// The texts of the floating labels now in a container.
std::vector<std::string> labelTexts(const qp::Sprite& container) {
    // Looks exactly two levels down: a floating text is a label inside its own sprite, and that
    // sprite is a child of the container. Children of other kinds fail the cast and are skipped.
    std::vector<std::string> texts;
    for (int i = 0; i < container.numChildren(); ++i) {
        auto floating = std::dynamic_pointer_cast<qp::Sprite>(container.childPtrAt(i));
        if (!floating) continue;
        for (int j = 0; j < floating->numChildren(); ++j)
            if (auto label = std::dynamic_pointer_cast<qp::ui::Label>(floating->childPtrAt(j)))
                texts.push_back(label->text());
    }
    return texts;
}

// The first `n` draws of the random source from `seed`.
std::vector<double> draws(uint64_t seed, int n) {
    // Seeds twice: once to read the values ahead and once to rewind, so the code under test then
    // draws the very same numbers. Call it right before the action, as anything drawn in between
    // shifts the sequence.
    qp::Random::seed(seed);
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(qp::Random::next());
    qp::Random::seed(seed);
    return out;
}

// Slots run here without a play screen. Their effects go into ZL_Status, the shared juggler, the
// random source and the sound system, so state is cleaned on both sides of each test.
class SlotRun : public ::testing::Test {
protected:
    void SetUp() override {
        qtest::resetGameSingletons();
        clear();
    }
    void TearDown() override {
        clear();
        // Removes the mixer that the collecting test installs, so later tests do not play into it.
        qp::installSoundSystem(nullptr);
        qtest::resetGameSingletons();
    }
    static void clear() {
        // Drops animations that an earlier test left running, such as labels still rising.
        qp::defaultJuggler().purge();
        ZL_Status::foundItems.clear();
        ZL_Status::inactive = false;
        ZL_Status::allGoldGainedMult = 0;
        ZL_Status::hpCounter = 0;
        ZL_Status::finishedGame = 0;
    }

    // A slot with its building container and the worker's shift started.
    std::shared_ptr<ZL_SlotVariable> placed(std::shared_ptr<ZL_Upgrade> w) {
        auto slot = std::make_shared<ZL_SlotVariable>();
        slot->buildingIndex = 3;
        // The slot does not create its container when a worker is placed, so it gets one here,
        // with the shift bar as its first child. initVariables comes last: it starts the shift
        // from the worker's values.
        slot->sprite = std::make_shared<qp::Sprite>();
        slot->sprite->addChild(slot->layerTimer);
        slot->initVariables(std::move(w));
        return slot;
    }
};

// ------------------------------------------------------------ shift timer

TEST_F(SlotRun, ShiftTextShowsTheRemainingTime) {
    struct Case {
        const char* situation;
        double level, statsMultiplier;
        double activeTime;  // 0: the worker's own shift
        int64_t counter;
        int frame;
        double shiftLength;
        const char* text;
    };
    // The shift is 300000 * (1 + 0.15 * (level - 1)), so level 10 gives 300000 * 2.35 = 705000.
    // Level 3835 would give 172830000 and is held at the cap of 172800000; a boost of 0.5 applies
    // after the cap, which makes 259200000. Seconds are cut, not rounded: 16 ms into the 705 s the
    // text already says 44.
    const Case cases[] = {
        {"Mole Rats at level 10, just placed", 10, 0, 0, 0, 0, 705000, "00:11:45"},
        {"one frame into it", 10, 0, 0, 0, 16, 705000, "00:11:44"},
        {"at the shift cap", 3835, 0, 0, 0, 0, 172800000, "48:00:00"},
        {"boosted past the cap", 3835, 0.5, 0, 0, 0, 259200000, "72:00:00"},
        {"leading zeros", 1, 0, 3723000, 0, 0, 3723000, "01:02:03"},
        {"more than 99 hours", 1, 0, 360061000, 0, 0, 360061000, "100:01:01"},
        {"counters past 32-bit milliseconds", 1, 0, 9e9, 3000000000LL, 1000, 9e9, "1666:39:59"},
        {"a fraction of a millisecond left over", 1, 0, 1999.5, 1000, 0, 1999.5, "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        auto w = worker(MOLE_RATS, c.level);
        w->statsMultiplier = c.statsMultiplier;
        auto slot = placed(w);
        // Both the length and the counter below are set after placed(), because starting the shift
        // overwrites them.
        if (c.activeTime > 0) slot->activeTime = c.activeTime;
        EXPECT_EQ(slot->activeTime, c.shiftLength);
        slot->activeTimeCounter = c.counter;
        slot->update(c.frame);
        EXPECT_FALSE(slot->deactivate);
        EXPECT_EQ(slot->activeTimeCounter, c.counter + c.frame);
        EXPECT_EQ(slot->stringTime, c.text);
    }
}

TEST_F(SlotRun, BarShrinksWithTheShiftAndIsFullAgainWhenItEnds) {
    // At level 1 the per-level share adds nothing, so the shift lasts exactly 1000 ms and the
    // steps read as thousandths. 250, 750 and 999 ms used leave 0.75, 0.25 and 0.001. The last
    // millisecond ends it, and the share goes back to 1.
    auto slot = placed(worker(MOLE_RATS, 1, {{"activeTime", "1000"}}));
    // The second child of the timer layer is the part of the bar that shrinks.
    const auto fill = slot->layerTimer->childPtrAt(1);
    const double full = ZL_SlotVariable::BAR_FILL_WIDTH;
    const struct {
        int frame;
        double share;
        bool over;
        const char* text;
    } steps[] = {{250, 0.75, false, "00:00:00"}, {500, 0.25, false, "00:00:00"}, {249, 0.001, false, "00:00:00"},
                 {1, 1, true, "00:00:00"}};
    for (const auto& s : steps) {
        slot->update(s.frame);
        EXPECT_NEAR(slot->timerShare(), s.share, 1e-12);
        EXPECT_NEAR(fill->width(), full * s.share, 1e-9);
        EXPECT_EQ(slot->deactivate, s.over);
        EXPECT_EQ(slot->stringTime, s.text);
    }
    // The end of the shift also sets the counter back to 0.
    EXPECT_EQ(slot->activeTimeCounter, 0);
    // A finished shift stands still until the worker is taken off.
    slot->update(500);
    EXPECT_EQ(slot->activeTimeCounter, 0);
    EXPECT_EQ(slot->timerShare(), 1);
}

TEST_F(SlotRun, RebuiltSavedBuildingKeepsItsCounter) {
    auto w = worker(MOLE_RATS, 10);
    auto slot = placed(w);
    slot->activeTimeCounter = 600000;
    slot->deactivate = true;
    // With false the shift goes on from its saved counter: 705000 - 600000 leaves 105 s, or
    // 00:01:45. The finished mark is cleared in both forms, or the rebuilt building would stand
    // still. Without the argument the counter starts again at 0.
    slot->initVariables(w, false);
    EXPECT_EQ(slot->activeTimeCounter, 600000);
    EXPECT_FALSE(slot->deactivate);
    slot->update(0);
    EXPECT_EQ(slot->stringTime, "00:01:45");
    slot->initVariables(w);
    EXPECT_EQ(slot->activeTimeCounter, 0);
}

// ------------------------------------------------------------ gold drips

// One drip test per full second of frames (the time beyond it is dropped),
// each paying floor(gold per second) with chance 25 %, never while the
// idle-equipment penalty runs, never for less than 1 gold, and never raised
// by the gold-gained fractions.
TEST_F(SlotRun, GoldDripsOncePerSecondWithChanceAQuarter) {
    struct Case {
        const char* situation;
        Fields changes;
        double level;
        int frame, frames;
        int tests;
        double perDrip;
        bool inactive = false, goldBoosted = false;
    };
    // 58 frames of 17 ms are 986 ms and 59 are 1003, so a test comes at the 59th. Two frames of
    // 600 ms make 1200 and lose 200, so 20 frames give 10 tests where carrying the rest over would
    // give 12. With 0.9 gold per second the draws are still taken and nothing is paid; under the
    // penalty no draw is taken at all.
    const Case cases[] = {
        {"Mole Rats at level 10, 100 ms frames", {}, 10, 100, 400, 40, 10},
        {"17 ms frames: a test every 59 frames", {}, 10, 17, 590, 10, 10},
        {"600 ms frames: what passes the second is dropped", {}, 10, 600, 20, 10, 10},
        {"gold fractions do not reach the drip", {}, 10, 100, 400, 40, 10, false, true},
        {"less than 1 gold per second", {{"gps", "0.9"}, {"gpsMult", "0"}}, 5, 100, 400, 40, 0},
        {"fractions of gold cut", {{"gps", "2.75"}, {"gpsMult", "0"}}, 5, 100, 400, 40, 2},
        {"idle-equipment penalty", {}, 10, 100, 400, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // The longest run here is 40 s, far inside these shifts, so no shift ends during a case.
        auto slot = placed(worker(MOLE_RATS, c.level, c.changes));
        ZL_Status::inactive = c.inactive;
        ZL_Status::allGoldGainedMult = c.goldBoosted ? 1 : 0;
        slot->boosterGoldGainedMult = c.goldBoosted ? 1 : 0;
        // One draw more than there are tests. If the slot used exactly its share, the extra one is
        // the next to come out, which is checked below.
        const std::vector<double> d = draws(7, c.tests + 1);
        const double goldBefore = ZL_Status::gold();
        for (int i = 0; i < c.frames; ++i) slot->update(c.frame);
        double paid = 0;
        int paying = 0;
        // Works out the expected pay from the draws read ahead: a draw of 0.2 gives 20 and pays,
        // 0.25 gives 25 and does not.
        for (int t = 0; t < c.tests; ++t)
            if (d[t] * 100 < 25 && c.perDrip > 0) {
                paid += c.perDrip;
                ++paying;
            }
        EXPECT_EQ(ZL_Status::gold() - goldBefore, paid);
        // The tests took exactly their draws from the random source.
        EXPECT_EQ(qp::Random::next(), d[c.tests]);
        // The juggler is not advanced, so no label has risen away yet and there must be one for
        // each payment, with the gold already rounded down.
        EXPECT_EQ(labelTexts(*slot->sprite),
                  std::vector<std::string>(paying, "+" + qp::numberToString(c.perDrip)));
        // The shift counts on also without drips.
        EXPECT_EQ(slot->activeTimeCounter, static_cast<int64_t>(c.frame) * c.frames);
    }
}

TEST_F(SlotRun, NoDripInTheFrameTheShiftEnds) {
    // One frame of 1000 ms fills the drip second and the whole shift at once. The end of the shift
    // comes first: nothing is paid and no draw is used up, so the first value is still to come.
    auto slot = placed(worker(MOLE_RATS, 10, {{"activeTime", "1000"}, {"activeTimeMult", "0"}}));
    const std::vector<double> d = draws(11, 1);
    const double goldBefore = ZL_Status::gold();
    slot->update(1000);
    EXPECT_TRUE(slot->deactivate);
    EXPECT_EQ(ZL_Status::gold(), goldBefore);
    EXPECT_EQ(qp::Random::next(), d[0]);
}

TEST_F(SlotRun, DripLabelRisesAndIsRemoved) {
    auto slot = placed(worker(MOLE_RATS, 10));
    // A seed whose first draw pays.
    uint64_t seed = 1;
    while (draws(seed, 1)[0] >= 0.25) ++seed;
    qp::Random::seed(seed);
    slot->update(1000);
    ASSERT_EQ(labelTexts(*slot->sprite), std::vector<std::string>{"+10"});
    // The newest child of the container is the floating label.
    auto label = slot->sprite->childPtrAt(slot->sprite->numChildren() - 1);
    const double startY = label->y();
    qp::defaultJuggler().advanceTime(0.5);
    // Half a second lifts it by 25, and a smaller y is higher up.
    EXPECT_NEAR(label->y(), startY - 25, 1e-9);
    qp::defaultJuggler().advanceTime(0.9);
    // Still there after 1.4 s in total and gone after 1.6 s.
    EXPECT_EQ(labelTexts(*slot->sprite).size(), 1u);
    qp::defaultJuggler().advanceTime(0.2);
    EXPECT_TRUE(labelTexts(*slot->sprite).empty());
}

// ------------------------------------------------------------ money sack

TEST_F(SlotRun, SackHoldsTheWorkersSackGoldWithTheSlotsBooster) {
    struct Case {
        const char* situation;
        double level;
        double booster;
        bool container;
        double coin;  // < 0: no sack
    };
    // The worker's sack is 10 * (1 + 0.5 * (level - 1)): 10 at level 1 and 55 at level 10. The
    // slot's booster multiplies that, 55 * 1.5 = 82.5, and the half is kept. Without a container
    // there is nothing to hang a sack on, and none is made.
    const Case cases[] = {
        {"Mole Rats at level 10", 10, 0, true, 55},
        {"with a bonus-gold booster of one half", 10, 0.5, true, 82.5},
        {"at level 1", 1, 0, true, 10},
        {"no building container", 10, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // A treasure chance of 0 keeps finds out, so that just the gold is tested.
        auto slot = placed(worker(MOLE_RATS, c.level, {{"treasureChance", "0"}}));
        if (!c.container) slot->sprite.reset();
        slot->boosterBonusGoldAfterMult = c.booster;
        slot->createBagOfCoin();
        // The booster counts as it was when the shift ended.
        slot->boosterBonusGoldAfterMult = 7;
        if (c.coin < 0) {
            EXPECT_EQ(slot->bagOfCoin(), nullptr);
            continue;
        }
        ASSERT_NE(slot->bagOfCoin(), nullptr);
        // The amount travels on the sack object itself under "coin", and bagOfCoinGold() gives the
        // same number.
        EXPECT_EQ(slot->bagOfCoin()->object.value<double>("coin"), c.coin);
        EXPECT_EQ(slot->bagOfCoinGold(), c.coin);
        EXPECT_EQ(slot->bagOfCoin()->parent(), slot->sprite.get());
        EXPECT_EQ(slot->bagOfCoin()->scaleX(), 2);
    }
}

// With chance p (the worker's plus the slot's booster) the sack brings a
// find: a second draw up to one half gives a gem of 1 or 2 diamonds, above it
// a chest of the depth's kind.
TEST_F(SlotRun, SackRollsForAGemOrAChest) {
    struct Case {
        const char* situation;
        double booster;
        double chance;
    };
    const Case cases[] = {
        {"Mole Rats' own chance", 0, 0.1},
        {"a booster raising it to 1: always", 0.9, 1},
        {"above 1: always", 2, 2.1},
        {"a booster cancelling it: never", -0.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        std::map<std::string, int> seen;
        for (uint64_t seed = 1; seed <= 400; ++seed) {
            // A new slot and an empty list for each seed, so that a find belongs to this roll
            // alone.
            auto slot = placed(worker(MOLE_RATS, 10));
            slot->boosterTreasureChance = c.booster;
            ZL_Status::foundItems.clear();
            // Three draws in a fixed order: whether there is a find, which kind, and how many
            // diamonds. They are read after placed() and right before the sack is made.
            const std::vector<double> d = draws(seed, 3);
            slot->createBagOfCoin();
            std::string expected = "none";
            // Strictly less: a chance of 0 is never met, not even by a draw of 0, and a chance of
            // 1 is met by any draw below 1.
            if (d[0] < c.chance) {
                // The remainder by 2 lies from 0 up to just under 2 and is cut to 0 or 1. A draw
                // of 0.4567 gives 456.7, remainder 0.7, so 1 diamond; 0.4575 gives 457.5,
                // remainder 1.5, so 2.
                const int32_t gems = qp::toInt32(std::fmod(d[2] * 1000, 2)) + 1;
                // At the depth that clear() sets, hpCounter 0, the chest is bronze.
                expected = d[1] <= 0.5 ? std::to_string(gems) + " DIAMOND" : "A BRONZE TREASURE CHEST!";
            }
            const std::string got = ZL_Status::foundItems.empty() ? "none" : ZL_Status::foundItems[0].description;
            // Stops at the first seed that differs and names it, so that the case can be run again
            // alone.
            ASSERT_EQ(got, expected) << "seed " << seed;
            EXPECT_LE(ZL_Status::foundItems.size(), 1u);
            ++seen[got];
        }
        if (c.chance <= 0) {
            EXPECT_EQ(seen["none"], 400);
        }
        // With a certain find, 400 seeds must also have shown both gem sizes and the chest.
        // Otherwise a branch could have gone untested.
        if (c.chance >= 1) {
            EXPECT_EQ(seen.count("none"), 0u);
            for (const char* kind : {"1 DIAMOND", "2 DIAMOND", "A BRONZE TREASURE CHEST!"})
                EXPECT_GT(seen[kind], 0) << kind;
        }
    }
}

TEST_F(SlotRun, SackChestIsOfTheDepthsKind) {
    // Set before the sack is made, because the kind of chest is chosen from the depth at that
    // moment.
    ZL_Status::hpCounter = 400;
    int nonBronze = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        auto slot = placed(worker(MOLE_RATS, 10));
        // Added to the worker's own 0.1 this is above 1, so each of the 300 sacks has exactly one
        // find.
        slot->boosterTreasureChance = 1;
        ZL_Status::foundItems.clear();
        qp::Random::seed(seed);
        slot->createBagOfCoin();
        ASSERT_EQ(ZL_Status::foundItems.size(), 1u);
        if (ZL_Status::foundItems[0].okCommand != "getGem" && ZL_Status::foundItems[0].okCommand != "openBronzeChest")
            ++nonBronze;
    }
    // Only that deeper chests occur is checked, not how often or which.
    EXPECT_GT(nonBronze, 0);
}

TEST_F(SlotRun, CollectingPaysTheSackUnroundedAndShowsItRoundedDown) {
    auto mixer = std::make_shared<qp::VirtualSoundSystem>();
    // The recording mixer has to know "coin" and be installed before the tap, so that the play
    // ends up in its log.
    mixer->defineSound("coin", 300);
    qp::installSoundSystem(mixer);
    auto slot = placed(worker(MOLE_RATS, 1, {{"bonusGoldAfter", "55.5"}, {"treasureChance", "0"}}));
    slot->createBagOfCoin();
    ASSERT_NE(slot->bagOfCoin(), nullptr);
    // Kept so that its parent can still be checked once the slot has let go of it.
    const auto sack = slot->bagOfCoin();
    // Pay is measured as a difference, so a balance left from before does not matter. The lifetime
    // total goldCollected must rise by the same unrounded 55.5 while the label says +55.
    const double gold = ZL_Status::gold(), collected = ZL_Status::goldCollected;
    slot->clicked();
    EXPECT_EQ(ZL_Status::gold() - gold, 55.5);
    EXPECT_EQ(ZL_Status::goldCollected - collected, 55.5);
    EXPECT_EQ(labelTexts(*slot->sprite), std::vector<std::string>{"+55"});
    EXPECT_EQ(slot->bagOfCoin(), nullptr);
    EXPECT_EQ(sack->parent(), nullptr);
    // Stops here if nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(mixer->log().size(), 1u);
    EXPECT_EQ(mixer->log()[0].name, "coin");
    // Without a sack a tap does nothing.
    slot->clicked();
    EXPECT_EQ(ZL_Status::gold() - gold, 55.5);
    EXPECT_EQ(mixer->log().size(), 1u);
}

TEST_F(SlotRun, SackOutlivesTheWorkerAndANewerSackReplacesIt) {
    auto slot = placed(worker(MOLE_RATS, 10, {{"treasureChance", "0"}}));
    slot->createBagOfCoin();
    const auto first = slot->bagOfCoin();
    // The worker leaves and another is placed in a new container: the sack
    // is out of view but still the one the next tap collects.
    slot->upgrade.reset();
    // Holds the old container alive, so that its children can be counted after the slot has moved
    // to a new one.
    const auto firstContainer = slot->sprite;
    slot->sprite = std::make_shared<qp::Sprite>();
    slot->initVariables(worker(MOLE_RATS, 1, {{"treasureChance", "0"}}));
    // Starting a new worker's shift does not touch a waiting sack.
    EXPECT_EQ(slot->bagOfCoin(), first);
    // Its shift ends before that tap: the newer sack replaces the first.
    slot->createBagOfCoin();
    EXPECT_NE(slot->bagOfCoin(), first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(firstContainer->numChildren(), 1) << "only the shift bar is left";
    const double gold = ZL_Status::gold();
    slot->clicked();
    // The level 1 worker's 10 and not 65: the 55 of the first sack was neither paid nor added when
    // the second took its place.
    EXPECT_EQ(ZL_Status::gold() - gold, 10);
}

TEST_F(SlotRun, UncollectedSackIsKeptForTheSave) {
    // A bare slot, with no container and no worker, as when a saved sack is put back.
    ZL_SlotVariable slot;
    EXPECT_EQ(slot.bagOfCoinGold(), 0);
    slot.restoreBagOfCoin(123.5);
    ASSERT_NE(slot.sprite, nullptr) << "a container is made for the sack";
    ASSERT_NE(slot.bagOfCoin(), nullptr);
    EXPECT_EQ(slot.bagOfCoinGold(), 123.5);
    EXPECT_TRUE(ZL_Status::foundItems.empty()) << "the treasure was rolled when the sack was left";
    const double gold = ZL_Status::gold();
    slot.clicked();
    EXPECT_EQ(ZL_Status::gold() - gold, 123.5);
    // Collected, so there is nothing left for the save to keep.
    EXPECT_EQ(slot.bagOfCoinGold(), 0);

    // A value that is not a number makes no sack, although the container from before is there.
    slot.restoreBagOfCoin(std::nan(""));
    EXPECT_EQ(slot.bagOfCoin(), nullptr);
}

TEST_F(SlotRun, ResetBoosterClearsAllEight) {
    ZL_SlotVariable slot;
    // Pointers to the fields, so that one loop fills them and another checks each for 0.
    double* boosters[] = {&slot.boosterDPS,           &slot.boosterDPC,           &slot.boosterDPSMult,
                          &slot.boosterDPCMult,       &slot.boosterCritClickChance, &slot.boosterTreasureChance,
                          &slot.boosterGoldGainedMult, &slot.boosterBonusGoldAfterMult};
    for (double* b : boosters) *b = 0.25;
    slot.resetBooster();
    for (double* b : boosters) EXPECT_EQ(*b, 0);
    EXPECT_EQ(slot.buildingIndex, -1);
}

// ------------------------------------------------------------ placing

// What a build and a removal do to the slot and the worker, for the play
// screen and the balance simulation alike: a placed worker counts as built
// (the worker list sells no second build) and starts a fresh shift; once it
// leaves it may be built again, and leaving an empty slot does nothing.
TEST_F(SlotRun, PlacedWorkerIsBuiltUntilItLeaves) {
    auto w = worker(MOLE_RATS, 10, {{"buildingPrice", "2"}});
    ZL_SlotVariable slot;
    // Leftovers of an earlier shift. placeWorker has to clear both, or the new worker would start
    // 4 s in and standing still.
    slot.activeTimeCounter = 4000;
    slot.deactivate = true;
    slot.placeWorker(w);
    EXPECT_EQ(slot.upgrade, w);
    EXPECT_EQ(w->numOfBuilding, 1);
    EXPECT_TRUE(w->built());
    EXPECT_EQ(slot.activeTime, 705000);
    EXPECT_EQ(slot.activeTimeCounter, 0);
    EXPECT_FALSE(slot.deactivate);
    // More than enough gold, so the refusal below comes from the worker being built and not from
    // the price.
    ZL_Status::goldIncrease(1e9);
    EXPECT_FALSE(w->payBuild());

    slot.removeWorker();
    EXPECT_EQ(slot.upgrade, nullptr);
    EXPECT_EQ(w->numOfBuilding, 0);
    // The same call goes through once the count of buildings is back at 0.
    EXPECT_TRUE(w->payBuild());
    // The slot is already empty, so this call finds no worker to count down.
    slot.removeWorker();
    EXPECT_EQ(slot.upgrade, nullptr);
    // Takes out what is left of the billion, so the test ends with a balance of 0.
    ZL_Status::goldDecrease(ZL_Status::gold());
}

}  // namespace
