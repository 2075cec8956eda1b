// Active skills: values with the equipped artifacts' bonus (and the 1 ms
// floors), starting, running, cooling down, automatic taps, the freeze while
// the icon is off the row, time away, the tooltip text, and the icon with
// its cool-down dial, drawn on a software renderer.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Shape.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/render/RenderBackend.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/ui/Button.h"
#include "support/GameReset.h"
#include "support/RenderStage.h"

namespace {

using Fields = std::map<std::string, std::string>;

// An activeSkill record; the id defaults to "as".
ZL_XmlRecordPtr skillRecord(const Fields& fields) {
    // Each field becomes a child record holding its value as text, so numbers reach the skill as
    // strings and are parsed by the code under test.
    auto record = std::make_shared<ZL_XmlRecord>("activeSkill", "");
    // The default goes in just when the caller gives no id, so the record ends up with one id and
    // not two.
    if (!fields.count("id")) record->addChild(ZL_XmlRecord("id", "as"));
    for (const auto& [name, value] : fields) record->addChild(ZL_XmlRecord(name, value));
    return record;
}

// The first rows of the shipped table.
const Fields AS1A = {{"id", "as1a"},     {"textureName", "btn_TestSkill_"}, {"duration", "30000"},
                     {"coolDown", "900000"}, {"autoClick", "1"},                {"clicksPerSecond", "8"}};
// autoClick is 0 here and the single effect is the critical chance, which makes this the record
// for tests that must not see automatic taps.
const Fields AS4A = {{"id", "as4a"},
                     {"textureName", "btn_TestSkill_"},
                     {"duration", "30000"},
                     {"coolDown", "900000"},
                     {"autoClick", "0"},
                     {"critChanceClickIncrease", "0.4"}};

// The base is taken by value, so the shared constants stay as they are. A key in changes replaces
// the base's value, and a new key is added.
Fields with(Fields base, const Fields& changes) {
    for (const auto& [k, v] : changes) base[k] = v;
    return base;
}

// A current game state that keeps the commands it is sent.
class RecorderState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    // Commands are stored and not carried out, so asking for recalcUpgrades leaves the totals
    // alone and can simply be counted.
    void doSomething(const std::string& command) override { commands.push_back(command); }
    std::vector<std::string> commands;
};

// A stand-in for the play screen: the set of skills whose icons are in its
// row, its automatic-tap request, and the commands it is sent. frame() runs
// one frame in the play screen's order: the pending automatic tap is
// served first, then the skills advance.
class ActiveSkillTest : public ::testing::Test {
protected:
    // Clears the skill and artifact tables, which are static and outlive a test, then connects the
    // hooks to this fixture before any skill can run. The state is installed last, and m_state
    // keeps a plain pointer to it so the tests can read its commands.
    void SetUp() override {
        qtest::resetGameSingletons();
        ZL_Status::activeSkills.clear();
        ZL_Status::collectibleBonusActiveSkill.clear();
        ZL_Status::equippedCollectibles.clear();
        // Membership goes by the skill's address, not its id: a test takes an icon off the row by
        // erasing the pointer, while the skill stays registered.
        ZL_Hooks::isIconInRow = [this](const ZL_ActiveSkill& s) { return m_row.count(&s) != 0; };
        ZL_Hooks::setClickTheGround = [this](bool request) { m_clickTheGround = request; };
        ZL_GameManager::getInstance().changeGameStateInstant(
            [](const ZL_GameManager::Parent& p) { return std::make_shared<RecorderState>(p); }, m_layer);
        m_state = static_cast<RecorderState*>(ZL_GameManager::getInstance().currentGameState());
    }
    // The hooks hold lambdas that captured this fixture, so they are cleared before it is
    // destroyed; a later call would otherwise reach a dead object.
    void TearDown() override {
        ZL_Hooks::clearPlayScreen();
        qtest::resetGameSingletons();
        ZL_Status::activeSkills.clear();
        ZL_Status::collectibleBonusActiveSkill.clear();
        ZL_Status::equippedCollectibles.clear();
    }

    // A registered skill whose icon is in the row.
    std::shared_ptr<ZL_ActiveSkill> placed(const Fields& fields) {
        // Constructing the skill leaves it locked and without artifact bonus. It is unlocked here,
        // registered so that ZL_Status::update() reaches it, and put in the row so that its
        // counters move.
        auto skill = std::make_shared<ZL_ActiveSkill>(skillRecord(fields));
        skill->locked = false;
        ZL_Status::saveActiveSkill(skill);
        m_row.insert(skill.get());
        return skill;
    }
    // A tap requested during update() is counted at the start of the following call. The request
    // is a flag and not a queue, so one frame yields at most one tap, and a request made in a
    // test's last frame needs one more frame to show up.
    void frame(int elapsed) {
        if (m_clickTheGround) {
            m_clickTheGround = false;
            ++m_taps;
        }
        ZL_Status::update(elapsed);
    }
    // Counts just the recalcUpgrades commands, so other commands sent to the state do not disturb
    // the tests.
    int recalcCount() const {
        int n = 0;
        for (const auto& c : m_state->commands) n += c == "recalcUpgrades";
        return n;
    }

    // These pointers own nothing and are used for comparison alone.
    std::set<const ZL_ActiveSkill*> m_row;
    bool m_clickTheGround = false;
    int m_taps = 0;
    std::shared_ptr<qp::Sprite> m_layer = std::make_shared<qp::Sprite>();
    RecorderState* m_state = nullptr;
};

// ------------------------------------------------------------ values

TEST_F(ActiveSkillTest, ConstructorReadsTheRecordWithoutTheArtifactBonus) {
    // The three numbers are the duration to add, the cool-down to take off and the effect to add,
    // in that order. They are set before construction to show that the constructor ignores them:
    // the duration stays 30000, not 32000.
    ZL_Status::collectibleBonusActiveSkill["as4a"] = {2000, 60000, 0.1};
    ZL_ActiveSkill skill(skillRecord(AS4A));
    EXPECT_EQ(skill.duration, 30000);
    EXPECT_EQ(skill.coolDown, 900000);
    EXPECT_EQ(skill.critChanceClick, 0.4);
    EXPECT_TRUE(skill.locked);
    EXPECT_FALSE(skill.active);
    EXPECT_FALSE(skill.coolingDown);
    EXPECT_EQ(skill.clicksPerSecond, 0);
}

// An equipped artifact adding 2000 ms, taking 60000 ms off the cool-down and
// adding 0.1 to the effect, through the equipped totals and activate().
TEST_F(ActiveSkillTest, EquippedArtifactBoostsEagleEye) {
    // Follows the whole path of a bonus: collectible record, equipped slot, the totals made by
    // calculateCollectibleStatus(), and then the skill, which picks the totals up when it is
    // activated.
    auto record = std::make_shared<ZL_XmlRecord>("collectible", "");
    for (const auto& [k, v] : Fields{{"id", "cb"},
                                     {"type", "C"},
                                     {"bonusActiveSkillId", "as4a"},
                                     {"bonusInitialDuration", "2000"},
                                     {"bonusInitialCooldown", "60000"},
                                     {"bonusInitialActiveSkillValue", "0.1"}})
        record->addChild(ZL_XmlRecord(k, v));
    ZL_Status::setEquippedCollectible(0, std::make_shared<ZL_Collectible>(record));
    ZL_Status::calculateCollectibleStatus();

    auto skill = placed(AS4A);
    // activate() has to reload the values, since construction left them bare: 30000 + 2000 =
    // 32000, 900000 - 60000 = 840000 and 0.4 + 0.1 = 0.5.
    ASSERT_TRUE(skill->activate());
    EXPECT_EQ(skill->duration, 32000);
    EXPECT_EQ(skill->coolDown, 840000);
    EXPECT_EQ(skill->critChanceClick, 0.5);
    EXPECT_EQ(skill->getFunctionalDesc(), "50% chance for click to do critical damage");
    // Effects the record leaves at 0 stay 0.
    for (double v : {skill->dpsIncreaseMult, skill->dpcIncreaseMult, skill->gpcIncreaseMult, skill->goldGainedMult,
                     skill->treasureChance, skill->gpsIncreaseMult, skill->goldGainedDensityMult})
        EXPECT_EQ(v, 0);

    // The bonus is counted once, however often the values are reloaded.
    skill->recalc();
    // A reload must start again from the record. If it added to the current values, these two
    // calls would bring the duration from 32000 to 36000.
    skill->recalc();
    EXPECT_EQ(skill->critChanceClick, 0.5);
    EXPECT_EQ(skill->duration, 32000);

    // Unequipped, the next reload drops it.
    ZL_Status::setEquippedCollectible(0, nullptr);
    // Emptying the slot is not enough: the totals must be recalculated before recalc(), because
    // the skill reads its bonus from them.
    ZL_Status::calculateCollectibleStatus();
    skill->recalc();
    EXPECT_EQ(skill->duration, 30000);
    EXPECT_EQ(skill->coolDown, 900000);
    EXPECT_EQ(skill->critChanceClick, 0.4);
}

// However large the bonus, a skill runs and cools for at least 1 ms and an
// automatic one taps at least once a second.
TEST_F(ActiveSkillTest, BonusNeverTakesTimesBelowOneMillisecondOrTapsBelowOne) {
    // The bonus goes through the static table directly, without a collectible, so values far
    // outside the shipped range can be tried.
    struct Case {
        const char* what;
        Fields record;
        ZL_ActiveSkillBonus bonus;
        int32_t duration, coolDown, clicksPerSecond, interval;
    };
    // The interval is 1000 ms divided by the taps per second: 1000 / 8 = 125 and 1000 / 10 = 100.
    // The floors apply after the bonus, so 900000 - 2000000 gives 1, 30000 - 40000 gives 1, and 8
    // - 20 gives 1 tap with an interval of 1000. The last row has 0 taps because it is not
    // automatic, and its interval is still a usable 100.
    const Case cases[] = {
        {"cool-down taken off beyond the cool-down", AS1A, {0, 2000000, 0}, 30000, 1, 8, 125},
        {"cool-down taken off exactly", AS1A, {0, 900000, 0}, 30000, 1, 8, 125},
        {"duration shortened below 0", AS1A, {-40000, 0, 0}, 1, 900000, 8, 125},
        {"taps per second lowered below 0", AS1A, {0, 0, -20}, 30000, 900000, 1, 1000},
        {"taps per second raised", AS1A, {0, 0, 2}, 30000, 900000, 10, 100},
        {"a record cool-down of 0", with(AS4A, {{"coolDown", "0"}}), {0, 0, 0}, 30000, 1, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZL_Status::collectibleBonusActiveSkill.clear();
        // The table is keyed by skill id, so each case's record must carry one; at() throws if it
        // does not.
        ZL_Status::collectibleBonusActiveSkill[c.record.at("id")] = c.bonus;
        ZL_ActiveSkill skill(skillRecord(c.record));
        skill.recalc();
        EXPECT_EQ(skill.duration, c.duration);
        EXPECT_EQ(skill.coolDown, c.coolDown);
        EXPECT_EQ(skill.clicksPerSecond, c.clicksPerSecond);
        EXPECT_EQ(skill.clickInterval(), c.interval);
    }
}

TEST_F(ActiveSkillTest, SkillWithOneMillisecondTimesRunsOneFrameAndCoolsOneFrame) {
    // Both times fall to the floor: 30000 - 60000 and 900000 - 2000000 each become 1 ms.
    ZL_Status::collectibleBonusActiveSkill["as1a"] = {-60000, 2000000, 0};
    auto skill = placed(AS1A);
    ASSERT_TRUE(skill->activate());
    // The frame is 15 ms longer than the run, but the surplus is not passed on to the cool-down.
    // If it were, the 1 ms cool-down would be over in this same frame and the skill would skip the
    // cooling state.
    frame(16);
    EXPECT_TRUE(skill->coolingDown);
    EXPECT_EQ(skill->lastDrawnPercentage(), 100);
    frame(16);
    EXPECT_FALSE(skill->coolingDown);
    EXPECT_FALSE(skill->active);
    EXPECT_FALSE(skill->dialShown());
    EXPECT_TRUE(skill->button->isEnabled());
}

// ------------------------------------------------------------ running and cooling

TEST_F(ActiveSkillTest, RunsForItsDurationThenCoolsDownThenIsReady) {
    // The frame lengths stop 1 ms short of each limit and then add that millisecond, which fixes
    // the rule that a phase ends when its counter reaches the limit, not when it passes it.
    auto skill = placed(AS4A);
    ASSERT_TRUE(skill->activate());
    // Starting a skill changes the totals its effect feeds into, so activate() sends one
    // recalcUpgrades by itself, before any frame has run.
    EXPECT_EQ(recalcCount(), 1);
    EXPECT_TRUE(skill->active);
    EXPECT_TRUE(skill->dialShown());

    frame(29999);
    EXPECT_TRUE(skill->active);
    EXPECT_FALSE(skill->button->isEnabled());
    EXPECT_EQ(skill->durationCounter, 29999);
    EXPECT_EQ(recalcCount(), 1);

    frame(1);
    EXPECT_FALSE(skill->active);
    EXPECT_TRUE(skill->coolingDown);
    // Both counters are 0 in the frame that ends the run, so the cool-down gets its full 900000 ms
    // from the next frame on.
    EXPECT_EQ(skill->durationCounter, 0);
    EXPECT_EQ(skill->coolDownCounter, 0);
    EXPECT_EQ(recalcCount(), 2) << "the end of the running time asks for new totals";

    frame(899999);
    EXPECT_TRUE(skill->coolingDown);
    EXPECT_FALSE(skill->button->isEnabled());
    frame(1);
    EXPECT_FALSE(skill->coolingDown);
    EXPECT_TRUE(skill->button->isEnabled());
    EXPECT_FALSE(skill->dialShown());
    EXPECT_EQ(recalcCount(), 2) << "the end of the cool-down changes no total";
}

TEST_F(ActiveSkillTest, ActivateOnARunningOrCoolingSkillChangesNothing) {
    auto skill = placed(AS4A);
    ASSERT_TRUE(skill->activate());
    frame(1000);
    // A refused call must neither restart the run nor lengthen it, so the counter is checked as
    // well as the return value.
    EXPECT_FALSE(skill->activate());
    EXPECT_EQ(skill->durationCounter, 1000);
    EXPECT_TRUE(skill->active);

    // 1000 + 29000 reaches the 30000 ms duration and ends the run; the next frame puts 5000 on the
    // cool-down.
    frame(29000);
    frame(5000);
    ASSERT_TRUE(skill->coolingDown);
    EXPECT_FALSE(skill->activate());
    EXPECT_EQ(skill->coolDownCounter, 5000);
    EXPECT_TRUE(skill->coolingDown);
    EXPECT_FALSE(skill->active);
    // One command for the start and one for the end of the run; the two refused calls sent none.
    EXPECT_EQ(recalcCount(), 2);
}

// The request is served by the play screen's next frame; the request made in
// the frame where the running time ends is withdrawn with the end.
TEST_F(ActiveSkillTest, AutomaticTapsComeNoSoonerThanTheInterval) {
    // Time beyond the interval is dropped at each tap and not saved for the next. At 8 a second
    // the interval is 125 ms: seven frames of about 17 ms make at most 117, the eighth passes 125,
    // and 120 frames give 15 taps. Carrying the surplus over would give 16.
    struct Case {
        const char* what;
        const char* duration;
        const char* clicksPerSecond;
        std::vector<int> frames;  // repeated
        int runMs;
        int taps;
    };
    // At 16 ms, eight frames make 128, and 125 frames hold 15 such groups. At 4 a second, 250 ms
    // takes eight frames of about 33 ms, and 60 frames hold 7 full groups. In the last row the run
    // ends in frame 120, the one that makes the fifteenth request, so 14 are served.
    const Case cases[] = {
        {"8 a second at 60 fps: every eighth frame", "30000", "8", {17, 17, 16}, 2000, 15},
        {"8 a second at 62.5 fps", "30000", "8", {16}, 2000, 15},
        {"4 a second at 30 fps", "30000", "4", {33, 33, 34}, 2000, 7},
        {"frames as long as the interval: one tap each", "30000", "10", {100}, 2000, 20},
        {"the last request goes with the end of a 2 s run", "2000", "8", {17, 17, 16}, 2000, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture lives through all cases, so the previous skill, its row entry, the tap count
        // and a pending request have to go before the next case starts.
        ZL_Status::activeSkills.clear();
        m_row.clear();
        m_taps = 0;
        m_clickTheGround = false;
        auto skill = placed(with(AS1A, {{"duration", c.duration}, {"clicksPerSecond", c.clicksPerSecond}}));
        ASSERT_TRUE(skill->activate());
        // Each frame pattern adds up to exactly 2000 ms, for example 40 times 17 + 17 + 16, so the
        // loop does not overshoot the run.
        for (int elapsed = 0, i = 0; elapsed < c.runMs; ++i) {
            const int dt = c.frames[static_cast<size_t>(i) % c.frames.size()];
            frame(dt);
            elapsed += dt;
        }
        // Serves a request left by the last frame without adding time, which could bring a further
        // tap.
        frame(0);
        EXPECT_EQ(m_taps, c.taps);
    }
}

TEST_F(ActiveSkillTest, SkillWithoutAutomaticTapsRequestsNone) {
    // The record asks for 8 taps a second but is not automatic, so the rate is loaded as 0. The
    // 120 frames last 2040 ms, long enough for an automatic skill at that rate to have tapped 15
    // times.
    auto skill = placed(with(AS4A, {{"clicksPerSecond", "8"}}));
    ASSERT_TRUE(skill->activate());
    for (int i = 0; i < 120; ++i) frame(17);
    EXPECT_EQ(m_taps, 0);
    EXPECT_EQ(skill->clicksPerSecond, 0);
}

// ------------------------------------------------------------ the row

TEST_F(ActiveSkillTest, CountersStandStillWhileTheIconIsOffTheRow) {
    // One skill is brought into its run and the other into its cool-down, so that a single stretch
    // off the row checks both counters.
    auto running = placed(with(AS1A, {{"id", "run"}}));
    auto cooling = placed(with(AS4A, {{"id", "cool"}}));
    ASSERT_TRUE(cooling->activate());
    frame(30000);  // its run ends
    frame(5000);
    // Started only now, after the other skill's run and 5000 ms of cool-down. The next frame of
    // 1000 ms therefore leaves them at 1000 and 6000.
    ASSERT_TRUE(running->activate());
    frame(1000);
    ASSERT_EQ(running->durationCounter, 1000);
    ASSERT_EQ(cooling->coolDownCounter, 6000);

    m_row.clear();  // both workers leave their slots
    // The 1000 ms frame was longer than the tap interval and left a request behind. It is dropped
    // so that the count below covers just the time off the row.
    m_clickTheGround = false;
    m_taps = 0;
    // 100 seconds in all, more than three times the running skill's duration, so a counter that
    // still moved would have ended the run.
    for (int i = 0; i < 100; ++i) frame(1000);
    EXPECT_EQ(running->durationCounter, 1000);
    EXPECT_TRUE(running->active);
    EXPECT_EQ(cooling->coolDownCounter, 6000);
    EXPECT_TRUE(cooling->coolingDown);
    EXPECT_EQ(m_taps, 0) << "no automatic taps while off the row";

    m_row.insert(running.get());
    m_row.insert(cooling.get());
    // Counting goes on from where it stopped: 1000 + 500 and 6000 + 500, with nothing made up for
    // the time off the row.
    frame(500);
    EXPECT_EQ(running->durationCounter, 1500);
    EXPECT_EQ(cooling->coolDownCounter, 6500);
}

TEST_F(ActiveSkillTest, RefreshEndsTheCoolDownOfTheOtherSkillsOnTheRowOnly) {
    auto a = placed(with(AS4A, {{"id", "a"}}));
    auto b = placed(with(AS4A, {{"id", "b"}}));
    auto c = placed(with(AS4A, {{"id", "c"}}));
    // With a duration of 1000 ms the refreshing skill is still running after the 16 ms frame
    // below, so the check that it does not end itself means something.
    auto refresh = placed({{"id", "r"}, {"duration", "1000"}, {"coolDown", "60000"}, {"refreshCoolDown", "1"}});
    for (auto* s : {a.get(), b.get(), c.get()}) ASSERT_TRUE(s->activate());
    frame(30000);
    frame(7000);
    for (auto* s : {a.get(), b.get(), c.get()}) ASSERT_TRUE(s->coolingDown);
    // This skill is cooling like the other two and differs only in being off the row, so its
    // untouched 7000 shows that the row decides who is refreshed.
    m_row.erase(c.get());

    ASSERT_TRUE(refresh->activate());
    frame(16);
    EXPECT_FALSE(a->coolingDown);
    EXPECT_FALSE(b->coolingDown);
    EXPECT_TRUE(a->button->isEnabled());
    EXPECT_TRUE(c->coolingDown);
    EXPECT_EQ(c->coolDownCounter, 7000);
    EXPECT_TRUE(refresh->active) << "the refresh does not end its own run";
    EXPECT_EQ(refresh->getFunctionalDesc(), "Refresh all active skills");
}

// ------------------------------------------------------------ time away

TEST_F(ActiveSkillTest, TimeAwayIsCreditedToACoolingSkillUpToItsCoolDown) {
    struct Case {
        const char* what;
        int64_t away;
        int64_t counter;
    };
    // The skill has 5000 ms of cool-down behind it, so a minute gives 65000 and 895000 lands
    // exactly on 900000. Larger values stop there, and a negative one takes nothing away. The
    // amount is 64-bit because 5000000000 does not fit in 32 bits.
    const Case cases[] = {
        {"a minute", 60000, 65000},
        {"exactly what is left", 895000, 900000},
        {"two weeks", 14LL * 24 * 3600 * 1000, 900000},
        {"past 32-bit milliseconds", 5000000000LL, 900000},
        {"nothing", 0, 5000},
        {"a clock that went back", -100000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZL_Status::activeSkills.clear();
        auto skill = placed(AS4A);
        ASSERT_TRUE(skill->activate());
        frame(30000);
        frame(5000);
        ASSERT_EQ(skill->coolDownCounter, 5000);
        skill->creditTimeAway(c.away);
        EXPECT_EQ(skill->coolDownCounter, c.counter);
        // Credit moves the counter but does not finish the cool-down, even when the counter is
        // full. The next frame does that, through the same path as an ordinary end.
        EXPECT_TRUE(skill->coolingDown);
        frame(16);
        // With 65000 the counter reaches 65016 and the skill goes on cooling; with 900000 the
        // limit is met and it becomes ready.
        EXPECT_EQ(skill->coolingDown, c.counter + 16 < 900000);
    }
}

// Time away must not shorten a run or build up cool-down in advance, so both skills keep their
// counters and states.
TEST_F(ActiveSkillTest, TimeAwayLeavesReadyAndRunningSkillsAlone) {
    auto ready = placed(with(AS4A, {{"id", "ready"}}));
    auto running = placed(with(AS4A, {{"id", "running"}}));
    ASSERT_TRUE(running->activate());
    frame(1000);
    ready->creditTimeAway(60000);
    running->creditTimeAway(60000);
    EXPECT_EQ(ready->coolDownCounter, 0);
    EXPECT_FALSE(ready->coolingDown);
    EXPECT_EQ(running->durationCounter, 1000);
    EXPECT_EQ(running->coolDownCounter, 0);
    EXPECT_TRUE(running->active);
}

// ------------------------------------------------------------ reset

TEST_F(ActiveSkillTest, ResetMidCoolDownShowsAReadyIconWhenShownAgain) {
    auto skill = placed(AS4A);
    ASSERT_TRUE(skill->activate());
    frame(30000);
    // 100000 of 900000 ms, so the reset comes with the dial showing and the button disabled, the
    // two things that could be left behind.
    frame(100000);
    ASSERT_TRUE(skill->dialShown());
    ASSERT_FALSE(skill->button->isEnabled());

    // Locks the skill again and repairs the icon at once, without waiting for a frame; the checks
    // below run before the next update.
    skill->reset();
    EXPECT_TRUE(skill->locked);
    EXPECT_FALSE(skill->coolingDown);
    EXPECT_FALSE(skill->active);
    EXPECT_EQ(skill->coolDownCounter, 0);
    EXPECT_EQ(skill->durationCounter, 0);
    EXPECT_FALSE(skill->dialShown());
    EXPECT_TRUE(skill->button->isEnabled());

    // The skill is still in the row, so unlocking it lets the next frame handle it as ready. That
    // frame must not bring back the old dial or disable the button.
    skill->locked = false;
    frame(16);
    EXPECT_FALSE(skill->dialShown());
    EXPECT_TRUE(skill->button->isEnabled());
    EXPECT_TRUE(skill->activate());
}

// ------------------------------------------------------------ tooltip

// The first line whose test holds, in the list's order.
TEST_F(ActiveSkillTest, TooltipTakesTheFirstMatchingLine) {
    struct Case {
        Fields record;
        const char* text;
    };
    // Most rows carry a second effect that a later line would name, so swapping two tests in the
    // chain shows up as a wrong text. The order is automatic taps, critical chance, click and
    // second damage together, click damage, second damage, gold from clicks, refresh. Shares are
    // multiplied by 100 for the text, and 0.07 * 100 in doubles is 7.000000000000001.
    const Case cases[] = {
        {{{"autoClick", "1"}, {"clicksPerSecond", "8"}, {"critChanceClickIncrease", "0.4"}},
         "Automatic perform 8 clicks/second"},
        {{{"critChanceClickIncrease", "0.4"}, {"dpcIncreaseMult", "2"}, {"dpsIncreaseMult", "1"}},
         "40% chance for click to do critical damage"},
        {{{"dpcIncreaseMult", "2"}, {"dpsIncreaseMult", "0.5"}, {"gpcIncreaseMult", "0.4"}},
         "Increase all dmg/click by 200% and dmg/sec by 50%"},
        {{{"dpcIncreaseMult", "2"}, {"gpcIncreaseMult", "0.4"}}, "Increase all dmg/click by 200%"},
        {{{"dpsIncreaseMult", "0.25"}, {"refreshCoolDown", "1"}}, "Increase all dmg/sec by 25%"},
        {{{"gpcIncreaseMult", "0.4"}, {"refreshCoolDown", "1"}}, "40% chance to find gold from clicks"},
        {{{"refreshCoolDown", "1"}, {"goldGainedMult", "0.5"}}, "Refresh all active skills"},
        // Taps per second count only for an automatic skill.
        {{{"autoClick", "0"}, {"clicksPerSecond", "8"}, {"dpsIncreaseMult", "0.25"}}, "Increase all dmg/sec by 25%"},
        // Effects no line names.
        {{{"goldGainedMult", "0.5"}, {"treasureChance", "0.2"}, {"gpsIncreaseMult", "1"}}, ""},
        // Numbers in their shortest form, not cut.
        {{{"critChanceClickIncrease", "0.07"}}, "7.000000000000001% chance for click to do critical damage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fields record = c.record;
        // The cases list just their effects, so they all get the same duration here; the id comes
        // from skillRecord().
        record["duration"] = "30000";
        ZL_ActiveSkill skill(skillRecord(record));
        EXPECT_EQ(skill.getFunctionalDesc(), c.text);
    }
}

// ------------------------------------------------------------ the icon

// A 30 x 30 two-frame picture set (frame 1 blue for cooling down, frame 2
// red for ready and running) in a small atlas, the asset manager the skills
// take their frames from, and a software renderer with a stage whose origin
// of the icon lies at (32, 32).
class ActiveSkillIconTest : public ActiveSkillTest {
protected:
    // Colours are written as red, green, blue and alpha, one byte each from the top, which is the
    // layout under() and near() take apart.
    static constexpr uint32_t COOLING = 0x0000FFFF, READY = 0xFF0000FF;

    // Built once for the whole suite. The backend comes first because the asset manager is
    // constructed on it.
    static void SetUpTestSuite() {
        backend = qp::createSoftwareSurfaceBackend(64, 64);
        ASSERT_NE(backend, nullptr);
        // The process id keeps test processes running at the same time from overwriting each
        // other's atlas.
        dir = std::filesystem::temp_directory_path() / ("quarvel_skillicon_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        qp::Bitmap sheet(60, 30);
        sheet.fillRect(0, 0, 30, 30, COOLING);
        sheet.fillRect(30, 0, 30, 30, READY);
        ASSERT_TRUE(sheet.savePng((dir / "atlas.png").string()));
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before loadAll() reads it.
        std::ofstream(dir / "atlas.xml")
            << "<TextureAtlas imagePath=\"atlas.png\">"
               "<SubTexture name=\"btn_TestSkill_0001\" x=\"0\" y=\"0\" width=\"30\" height=\"30\"/>"
               "<SubTexture name=\"btn_TestSkill_0002\" x=\"30\" y=\"0\" width=\"30\" height=\"30\"/>"
               "</TextureAtlas>";
        assets = std::make_shared<qp::AssetManager>(*backend);
        assets->enqueueAtlas("atlas", (dir / "atlas.png").string(), (dir / "atlas.xml").string());
        assets->loadAll();
        ASSERT_TRUE(assets->errors().empty()) << assets->errors().front();
    }
    static void TearDownTestSuite() {
        // The assets go before the backend they were created on.
        assets.reset();
        backend.reset();
        std::filesystem::remove_all(dir);
    }
    void SetUp() override {
        // The base fixture resets the singletons first; the asset manager is then swapped in
        // before a test constructs a skill, since the skill takes its frames from it.
        ActiveSkillTest::SetUp();
        m_previousAssets = ZL_World::assetManager;
        ZL_World::assetManager = assets;
    }
    void TearDown() override {
        ZL_World::assetManager = m_previousAssets;
        ActiveSkillTest::TearDown();
    }

    // The icon drawn alone; (dx, dy) from its origin.
    struct Picture {
        qp::Bitmap pixels;
        // Valid offsets run from -32 to 31, as the picture is 64 pixels on each side.
        uint32_t at(int dx, int dy) const { return pixels.pixel(32 + dx, 32 + dy); }
    };
    // The sprite is taken off the stage again after rendering, so the same skill can be drawn
    // several times, each time on a new stage.
    Picture draw(ZL_ActiveSkill& skill) {
        auto stage = std::make_shared<qp::Stage>(64, 64);
        skill.sprite->setPosition(32, 32);
        stage->addChild(skill.sprite);
        Picture p{qtest::renderStage(*backend, *stage)};
        skill.sprite->removeFromParent();
        return p;
    }
    // The frame's colour, alone or under the dial's half-transparent yellow.
    static uint32_t under(uint32_t frame) {
        // Averages a channel of the frame with the dial's. For READY this gives red 255, green (0
        // + 204) / 2 = 102 and blue 0; for COOLING it gives 127, 102 and 127.
        auto mix = [](uint32_t f, int shift, uint32_t dial) { return (((f >> shift) & 0xFF) + dial) / 2; };
        return mix(frame, 24, 0xFF) << 24 | mix(frame, 16, 0xCC) << 16 | mix(frame, 8, 0x00) << 8 | 0xFF;
    }
    // Allows each of the four channels to differ by up to 6, so rounding in the blending does not
    // fail a test. The colours compared here lie much further apart than that.
    static bool near(uint32_t a, uint32_t b) {
        for (int shift : {24, 16, 8, 0})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6) return false;
        return true;
    }

    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::shared_ptr<qp::AssetManager> assets;
    static inline std::filesystem::path dir;
    std::shared_ptr<qp::AssetManager> m_previousAssets;
};

TEST_F(ActiveSkillIconTest, IconIsButtonUnderClipUnderClippedDial) {
    ZL_ActiveSkill skill(skillRecord(AS4A));
    ZL_CustomSprite& icon = *skill.sprite;
    // The icon carries a pointer back to its skill, so code that is handed just the sprite can
    // find the skill.
    EXPECT_EQ(icon.object.value<ZL_ActiveSkill*>("skill"), &skill);
    ASSERT_EQ(icon.numChildren(), 3);
    // Children are drawn in order, so the dial covers the picture and the picture covers the
    // button.
    EXPECT_EQ(icon.childAt(0), skill.button.get());
    EXPECT_EQ(icon.childAt(1), skill.clip.get());
    EXPECT_EQ(icon.childAt(2), &skill.dialLayer());

    EXPECT_EQ(skill.button->buttonWidth(), 30);
    EXPECT_EQ(skill.button->buttonHeight(), 30);
    // Half of the 30 pixel size, which puts the centre of the button on the icon's origin; the
    // clip gets there through its pivot of 15.
    EXPECT_EQ(skill.button->x(), -15);
    EXPECT_EQ(skill.button->y(), -15);
    EXPECT_TRUE(skill.button->isEnabled());

    ASSERT_EQ(skill.clip->numFrames(), 2);
    // Frames are counted from 0 here, so 1 is the second picture, the one for ready.
    EXPECT_EQ(skill.clip->currentFrame(), 1);
    EXPECT_EQ(skill.clip->pivotX(), 15);
    EXPECT_EQ(skill.clip->pivotY(), 15);
    EXPECT_FALSE(skill.clip->touchable());
    EXPECT_FALSE(skill.dialLayer().touchable());
    ASSERT_TRUE(skill.dialLayer().clipRect().has_value());
    const qp::Rect square = *skill.dialLayer().clipRect();
    EXPECT_EQ(square.x, -10);
    EXPECT_EQ(square.y, -10);
    EXPECT_EQ(square.width, 20);
    EXPECT_EQ(square.height, 20);
    EXPECT_FALSE(skill.dialShown());

    // A touch on the icon reaches the button, not the clip or the dial.
    EXPECT_EQ(icon.hitTest({0, 0}), skill.button.get());
    // The button reaches 15 pixels from the origin each way, so (14, -14) still hits it in the
    // corner and (16, 0) misses.
    EXPECT_EQ(icon.hitTest({14, -14}), skill.button.get());
    EXPECT_EQ(icon.hitTest({16, 0}), nullptr);
}

// Frame 2 while ready and running (and in the frame the run ends, with a
// full dial), frame 1 while cooling down; the dial empties toward 3 o'clock.
TEST_F(ActiveSkillIconTest, FrameAndDialFollowTheSkill) {
    // A single skill is taken through a full cycle, so each step depends on the time added by
    // those before it.
    auto skill = placed(AS4A);
    struct Step {
        const char* what;
        int elapsed;
        int frame;
        bool dial;
        int percentage;  // last drawn
        bool enabled;
    };
    // An elapsed of -1 activates the skill and runs no frame, which is why the button is still
    // enabled in that step. The dial shows the share that is left: 7500 of 30000 leaves 75, and
    // 29970 leaves 0.1%, drawn as 0. The final 225000 completes 900000; the dial is hidden without
    // being redrawn, so 25 stays the last percentage.
    const Step steps[] = {
        {"ready", 16, 1, false, 0, true},
        {"started", -1, 1, true, 0, true},
        {"running, a quarter gone", 7500, 1, true, 75, false},
        {"running, 99.9% gone", 22470, 1, true, 0, false},
        {"the run ends", 30, 1, true, 100, false},
        {"cooling, a quarter gone", 225000, 0, true, 75, false},
        {"cooling, three quarters gone", 450000, 0, true, 25, false},
        {"ready again", 225000, 1, false, 25, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.elapsed < 0)
            ASSERT_TRUE(skill->activate());
        else
            frame(s.elapsed);
        EXPECT_EQ(skill->clip->currentFrame(), s.frame);
        EXPECT_EQ(skill->dialShown(), s.dial);
        EXPECT_EQ(skill->lastDrawnPercentage(), s.percentage);
        EXPECT_EQ(skill->button->isEnabled(), s.enabled);
    }
}

// The covered part of the 20 x 20 square starts at 3 o'clock and runs
// clockwise over the share of a turn; nothing of the sector shows outside it.
TEST_F(ActiveSkillIconTest, DialCoversItsShareClockwiseFromThreeOClock) {
    auto skill = placed(AS4A);
    ASSERT_TRUE(skill->activate());
    // Activated but not yet advanced: the dial is visible with an empty sector, so the plain
    // picture must show through.
    Picture picture = draw(*skill);
    EXPECT_TRUE(near(picture.at(0, 0), READY)) << "a dial at 0% covers nothing";

    frame(7500);  // 75% of the run left
    picture = draw(*skill);
    const uint32_t dial = under(READY);
    // y grows downward, so the four sample points lie at 45, 135, 225 and 315 degrees clockwise
    // from 3 o'clock. 75% reaches 270 degrees and covers the first three.
    EXPECT_TRUE(near(picture.at(5, 5), dial)) << "3 to 6 o'clock";
    EXPECT_TRUE(near(picture.at(-5, 5), dial)) << "6 to 9 o'clock";
    EXPECT_TRUE(near(picture.at(-5, -5), dial)) << "9 to 12 o'clock";
    EXPECT_TRUE(near(picture.at(5, -5), READY)) << "12 to 3 o'clock stays uncovered";
    // Inside the 30 pixel picture but beyond the 10 pixels the clip square reaches, so a sector
    // drawn without clipping would colour this point.
    EXPECT_TRUE(near(picture.at(13, 5), READY)) << "outside the dial's square";
    EXPECT_TRUE(near(picture.at(-5, 13), READY));

    frame(22500);  // the run ends: full dial
    // 450000 of 900000 leaves 50%, a sector of 180 degrees, so just the two lower sample points
    // are covered. The picture has also changed to the cooling one.
    frame(450000);  // the cool-down half gone
    picture = draw(*skill);
    EXPECT_TRUE(near(picture.at(5, 5), under(COOLING)));
    EXPECT_TRUE(near(picture.at(-5, 5), under(COOLING)));
    EXPECT_TRUE(near(picture.at(-5, -5), COOLING));
    EXPECT_TRUE(near(picture.at(5, -5), COOLING));
    EXPECT_TRUE(near(picture.at(13, 13), COOLING));
}

// The sector is a round pie of radius 50 from angle 0 through the share of a
// turn, closed at the centre.
TEST_F(ActiveSkillIconTest, DialSectorIsRoundAndSpansItsShare) {
    ZL_ActiveSkill skill(skillRecord(AS4A));
    qp::Shape& shape = skill.dial();
    // Turns an angle and a radius into a point; with y pointing down, growing angles run
    // clockwise, as the sector does.
    auto at = [](double degrees, double radius) {
        const double a = degrees * std::numbers::pi / 180;
        return qp::Point{radius * std::cos(a), radius * std::sin(a)};
    };
    for (int percentage : {100, 75, 50, 25, 10, 1}) {
        SCOPED_TRACE(percentage);
        skill.drawCircle(percentage);
        const double end = 360.0 * percentage / 100;
        // Samples start half a degree in, to stay off the edge. At 1% the sector spans 3.6 degrees
        // and is tested at 0.5 and 3.
        for (double d = 0.5; d < end; d += 2.5) {
            // A radius of 49 against 50 also limits how coarsely the rim may be approximated: a
            // straight edge spanning more than about 23 degrees would dip below 49 in its middle.
            EXPECT_NE(shape.hitTest(at(d, 49)), nullptr) << d << " degrees inside";
            EXPECT_EQ(shape.hitTest(at(d, 51.5)), nullptr) << d << " degrees beyond the rim";
        }
        // A full circle has no uncovered part to test. A percentage above 97 added to the list
        // would fail here, because -10 degrees is the same as 350 and would lie within the sector.
        if (percentage < 100) {
            EXPECT_EQ(shape.hitTest(at(end + 10, 30)), nullptr) << "past the sector's end";
            EXPECT_EQ(shape.hitTest(at(-10, 30)), nullptr) << "before 3 o'clock";
        }
    }
}

TEST_F(ActiveSkillIconTest, DialRedrawsOnlyWhenThePercentageChanges) {
    ZL_ActiveSkill skill(skillRecord(AS4A));
    qp::Graphics& g = skill.dial().graphics();
    skill.drawCircle(0);
    // The version goes up when the graphics are edited, so an unchanged number proves that the
    // call returned without drawing.
    EXPECT_EQ(g.version(), 0u) << "0 is the last drawn percentage at first";
    skill.drawCircle(40);
    const uint64_t drawn = g.version();
    EXPECT_GT(drawn, 0u);
    skill.drawCircle(40);
    EXPECT_EQ(g.version(), drawn);
    // Going back to 0 has to clear the old sector and not be skipped like the first call, as the
    // last percentage is now 40.
    skill.drawCircle(0);
    EXPECT_EQ(skill.lastDrawnPercentage(), 0);
    // The point lies about 14 degrees from 3 o'clock, well inside the 144 degrees that 40%
    // covered, so a sector left in place would be hit.
    EXPECT_EQ(skill.dial().hitTest({20, 5}), nullptr) << "0% clears the dial";
}

}  // namespace
