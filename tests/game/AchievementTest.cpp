// Achievements: the condition and reward texts, and the per-frame checker:
// its test order (not the text's), progress, completion, the unlock-all
// achievement, the tap window, the pending queue and its hand-over to the
// pop-up one at a time (against a pop-up that keeps the real one's timing).
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_AchievementPopUpMenuBar.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_AnalyticManager.h"
#include "platform/ServicesTestFixture.h"
#include "qp/services/CloudBackendService.h"
#include "support/GameReset.h"

namespace {

using Fields = std::map<std::string, std::string>;
using Condition = ZL_Achievement::Condition;

// Builds the record a table row would give, one child per field. Fields is a sorted map, so the
// children come in alphabetical order however a test writes them, and the order of the goals in a
// test's braces has no effect.
std::shared_ptr<ZL_Achievement> achievement(const Fields& fields) {
    ZL_XmlRecord record("achievement", "");
    for (const auto& [k, v] : fields) record.addChild(ZL_XmlRecord(k, v));
    return std::make_shared<ZL_Achievement>(record);
}

// The small tables with names the texts can show: worker w1 "Mole Rats",
// artifact c1 "Rusty Pick"; c1 to c7 are grades F to S.
std::map<std::string, std::string> namedTables() {
    auto t = tablefixture::validTables();
    // Puts a name element straight after the first match of the id tag, so "<id>w1</id>" becomes
    // "<id>w1</id><name>Mole Rats</name>". The tag must be in the table: if find fails, replace
    // throws std::out_of_range.
    auto name = [&t](const std::string& table, const std::string& idTag, const std::string& value) {
        std::string& text = t[table];
        text.replace(text.find(idTag), idTag.size(), idTag + "<name>" + value + "</name>");
    };
    name("upgrades", "<id>w1</id>", "Mole Rats");
    name("upgrades", "<id>w2</id>", "Digger");
    name("collectibles", "<id>c1</id>", "Rusty Pick");
    return t;
}

// Records the analytics events that reach the cloud backend's log.
class CloudLog final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    // Keeps the texts in the order they arrive, which lets a test compare the whole sequence.
    void logInfo(const std::string& text) override { infos.push_back(text); }
    void logEvent(const std::string&) override {}
    std::vector<std::string> infos;
};

// A pop-up with the real one's timing: it slides in for 0.5 s, stays 4 s and
// slides out for 1 s, invisible only at the end; close() starts the slide-out
// at once. It pays through the real bar's showPopUp.
class TimedPopUp : public ZL_AchievementPopUpMenuBar {
public:
    using ZL_AchievementPopUpMenuBar::ZL_AchievementPopUpMenuBar;
    struct Shown {
        std::string id;
        // Time on the pop-up's own clock, which advance() moves, not real time.
        int64_t atMs;
    };

    // The base call does the paying; the rest only plays the timing. Turning the sprite visible is
    // what makes the handler hold back the next achievement.
    void showPopUp(const std::shared_ptr<ZL_Achievement>& a) override {
        ZL_AchievementPopUpMenuBar::showPopUp(a);
        shown.push_back({a->id, m_now});
        m_sprite->setVisible(true);
        m_shownFor = 0;
        // 500 ms of sliding in plus 4000 ms of staying. It has to be set again for each
        // achievement, because close() may have lowered it for the one before.
        m_slideOutAt = 4500;
    }
    // The clock runs on while the pop-up is hidden, but the time shown counts only while it is
    // visible. Left alone, it turns invisible at 4500 + 1000 = 5500 ms.
    void advance(int ms) {
        m_now += ms;
        if (!m_sprite->visible()) return;
        m_shownFor += ms;
        if (m_shownFor >= m_slideOutAt + 1000) m_sprite->setVisible(false);
    }
    void close() {
        // Taking the smaller value means a close during the slide-out can't start it over. Closed
        // at 2000 ms, the pop-up is gone at 3000; closed at 5000, it still goes at 5500.
        if (m_sprite->visible()) m_slideOutAt = std::min(m_slideOutAt, m_shownFor);
    }
    int64_t now() const { return m_now; }

    std::vector<Shown> shown;

private:
    int64_t m_now = 0;
    int64_t m_shownFor = 0;
    int64_t m_slideOutAt = 4500;
};

class Achievements : public qtest::ServicesTest {
protected:
    // The tables are loaded after clearAll(), which empties the registry they go into. The
    // recording backend must be in place before a test shows an achievement, or its event would be
    // missed.
    void SetUp() override {
        qtest::ServicesTest::SetUp();
        qtest::resetGameSingletons();
        clearAll();
        qp::services::CloudBackendService::install(m_cloud);
        tablefixture::Tables tables(namedTables());
        ASSERT_EQ(ZL_Static::initTables(tables.assets()), "");
        // The game state gets the workers of the loaded tables, and the tests then change their
        // levels and locks through ZL_Static::upgrades.
        ZL_Status::upgrades = ZL_Static::upgrades.list();
    }
    // The backend is uninstalled here so that the global service does not keep this test's log
    // after the test ends.
    void TearDown() override {
        clearAll();
        qp::services::CloudBackendService::install(nullptr);
        qtest::resetGameSingletons();
        qtest::ServicesTest::TearDown();
    }
    // Nearly everything these tests touch is static and outlives the fixture, so this runs both
    // before and after each test. A queue, pop-up or counter left behind would otherwise complete
    // goals in the next one.
    static void clearAll() {
        ZL_AnalyticManager::reset();
        ZL_AchievementHandler::getInstance().reset();
        ZL_Static::achievementPopUp.reset();
        ZL_Status::achievements.clear();
        ZL_Status::upgrades.clear();
        ZL_Status::reset();
        ZL_Status::dps = 0;
        // One damage per tap is the starting value here, not 0.
        ZL_Status::dpc = 1;
        tablefixture::clearRegistry();
    }

    static ZL_AchievementHandler& handler() { return ZL_AchievementHandler::getInstance(); }

    // The list is keyed by id, so fields needs an "id" of its own for every achievement a test
    // adds.
    static std::shared_ptr<ZL_Achievement> add(const Fields& fields) {
        auto a = achievement(fields);
        ZL_Status::achievements.add(a->id, a);
        return a;
    }
    // Makes an owned artifact from the table entry with this id. The table must have that id; the
    // level belongs to the new object, so two cards can stand at different levels.
    static std::shared_ptr<ZL_Collectible> card(const std::string& id, double level) {
        auto c = std::make_shared<ZL_Collectible>(ZL_Static::collectibles.find(id));
        c->level = level;
        return c;
    }
    static std::vector<std::string> pendingIds() { return handler().pendingAchievementIds(); }

    // Registering the pop-up in ZL_Static is what lets the handler find it. Until a test calls
    // this, completed achievements only pile up in the queue.
    std::shared_ptr<TimedPopUp> makePopUp() {
        auto popUp = ZL_MenuBar::create<TimedPopUp>(nullptr, nullptr);
        ZL_Static::achievementPopUp = popUp;
        return popUp;
    }
    // One frame as the game runs it: the pop-up's tweens, then the checker.
    void frame(TimedPopUp& popUp, int ms) {
        // The order matters: a pop-up that turns invisible in this frame is already free when the
        // checker runs, so the next achievement shows in the same frame rather than one later.
        popUp.advance(ms);
        handler().update(ms);
    }

    // The fixture keeps its own pointer to the installed backend so that a test can read the
    // recorded texts.
    std::shared_ptr<CloudLog> m_cloud = std::make_shared<CloudLog>();
};

// ------------------------------------------------------------ texts

TEST_F(Achievements, DescriptionNamesTheGoal) {
    // Amounts are shortened (2500 reads "2.5K") and a fractional tap count loses its fraction
    // (12.7 reads "12"). Reward fields add nothing to the text, and a record with rewards only has
    // none.
    const std::pair<Fields, const char*> cases[] = {
        {{{"arriveAt", "1000"}, {"rewardDiamond", "1"}}, "Achieve 1K m"},
        {{{"collectGold", "1000000"}}, "Collect 1M Gold"},
        {{{"collectDiamond", "50"}}, "Collect 50 Diamond"},
        {{{"arriveAt", "1000000"}}, "Achieve 1M m"},
        {{{"reachDPS", "2500"}}, "Reach 2.5K DPS"},
        {{{"reachDPC", "100"}}, "Reach 100 DPC"},
        {{{"clickTime", "500"}}, "Click 500 times"},
        {{{"clickTimeInOneSecond", "12.7"}}, "Get 12 Clicks in 1 second"},
        {{{"criticalClickTime", "100"}}, "Get Critical Click 100 times"},
        {{{"getCollectible", "10"}}, "Get 10 Artifacts"},
        {{{"enhanceTime", "5"}}, "Enhance 5 times"},
        {{{"combineTime", "3"}}, "Combine 3 times"},
        {{{"likeOnFB", "1"}}, "Like Zelo on Facebook"},
        {{{"likeOnTwitter", "1"}}, "Follow Zelo on Twitter"},
        {{{"likeOnFBPublisher", "1"}}, "Like HN on Facebook"},
        {{{"likeOnTwitterPublisher", "1"}}, "Follow HN on Twitter"},
        {{{"unlockAllUpgrades", "1"}}, "Unlock all Upgrades"},
        {{{"criticalClickDamage", "1000000000"}}, "Reach 1B critical damage"},
        {{{"levelUpUpgradeID", "w1"}, {"levelUpUpgradeUntil", "50"}}, "Level Up Mole Rats to Level 50"},
        {{{"levelUpUpgradeUntil", "100"}}, "Level Up any upgrade to Level 100"},
        {{{"getCollectibleID", "c1"}}, "Get Rusty Pick Card"},
        {{{"getCollectibleClass", "S"}}, "Get any card in S Class"},
        {{{"levelUpCollectibleID", "c1"}, {"levelUpCollectibleUntil", "5"}}, "Level Up Rusty Pick Card to Level 5"},
        {{{"levelUpCollectibleUntil", "3"}}, "Level Up any Card to Level 3"},
        {{{"finishedGame", "3"}}, "Go through the portal 3 time"},
        {{{"finishedGame", "1"}}, "Go through the portal 1 time"},
        // Ids the tables lack show as themselves.
        {{{"levelUpUpgradeID", "u99"}, {"levelUpUpgradeUntil", "10"}}, "Level Up u99 to Level 10"},
        {{{"getCollectibleID", "zz"}}, "Get zz Card"},
        // A level goal needs its level.
        {{{"levelUpUpgradeID", "w1"}}, ""},
        {{{"levelUpCollectibleID", "c1"}}, ""},
        {{}, ""},
        {{{"rewardGold", "100"}, {"rewardChest", "bronze"}}, ""},
    };
    for (const auto& [fields, text] : cases) {
        const auto a = achievement(fields);
        // The first field in alphabetical order labels a failure. An empty map has no first
        // element to read, hence the test before it.
        EXPECT_EQ(a->desc(), text) << (fields.empty() ? "no fields" : fields.begin()->first);
    }
}

TEST_F(Achievements, RewardTextPrefersGold) {
    // Only the text leaves out the diamonds when there is gold too; the pop-up pays both, as
    // BarePopUpStartsFreeAndPaysBothRewards checks. Chests and artifacts have no reward text.
    const std::pair<Fields, const char*> cases[] = {
        {{{"rewardDiamond", "1"}}, "1 Diamond"},
        {{{"rewardDiamond", "10"}}, "10 Diamond"},
        {{{"rewardGold", "5000"}}, "5K Gold"},
        {{{"rewardGold", "5000"}, {"rewardDiamond", "2"}}, "5K Gold"},
        {{{"rewardChest", "gold"}, {"rewardCollectible", "c1"}}, ""},
        {{}, ""},
    };
    for (const auto& [fields, text] : cases) {
        const auto a = achievement(fields);
        EXPECT_EQ(a->reward(), text);
    }
}

// With several goals in one record the text and the checker each take the
// first present one in their own order.
TEST_F(Achievements, TextAndCheckerTakeTheFirstGoalInTheirOwnOrders) {
    struct Case {
        Fields fields;
        const char* text;
        Condition checked;
    };
    // In the first case the text names the 10 artifacts while the checker tests the critical
    // damage. Unlocking all upgrades gives way to any other goal listed here in the checker, and
    // alone it yields None, because its completion comes from a separate call.
    const Case cases[] = {
        {{{"getCollectible", "10"}, {"criticalClickDamage", "1000"}}, "Get 10 Artifacts", Condition::CriticalClickDamage},
        {{{"enhanceTime", "2"}, {"levelUpUpgradeUntil", "10"}}, "Enhance 2 times", Condition::LevelUpAnyUpgrade},
        {{{"likeOnFB", "1"}, {"getCollectibleClass", "S"}}, "Like Zelo on Facebook", Condition::GetCollectibleClass},
        {{{"unlockAllUpgrades", "1"}, {"clickTime", "100"}}, "Click 100 times", Condition::ClickTime},
        {{{"unlockAllUpgrades", "1"}, {"combineTime", "4"}}, "Combine 4 times", Condition::CombineTime},
        {{{"unlockAllUpgrades", "1"}, {"finishedGame", "1"}}, "Unlock all Upgrades", Condition::FinishedGame},
        {{{"unlockAllUpgrades", "1"}}, "Unlock all Upgrades", Condition::None},
        {{{"collectGold", "5"}, {"arriveAt", "50"}}, "Collect 5 Gold", Condition::CollectGold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto a = achievement(c.fields);
        EXPECT_EQ(a->desc(), c.text);
        EXPECT_EQ(a->checkCondition(), c.checked);
    }
}

// ------------------------------------------------------------ checking

// Each goal kind: below its goal the progress is the share of the goal that
// its ZL_Status counter has reached (0 for the goals met all at once), at its
// goal it completes in the next frame's test and is queued once.
TEST_F(Achievements, EachGoalReportsProgressAndCompletesAtItsGoal) {
    struct Case {
        const char* situation;
        Fields fields;
        // Writes the value the goal is measured by. As a plain function pointer it can't capture,
        // so the lambdas reach only static state and the fixture's static card().
        void (*set)(double);
        // The values below and goal are both passed to set; progress is the percentage expected at
        // below, for instance 250 / 1000 = 0.25.
        double below, goal, progress;
    };
    // Where the goal is owning something or a page like, the value is just a switch between 0 and
    // 1. Some cases add a decoy: c4 at level 9 must not satisfy a goal of level 5 for c1, and a
    // worker at 19 of 20 still reports 0 when any worker will do.
    const Case cases[] = {
        {"gold gained", {{"collectGold", "1000"}}, [](double v) { ZL_Status::goldCollected = v; }, 250, 1000, 0.25},
        {"diamonds gained", {{"collectDiamond", "10"}}, [](double v) { ZL_Status::diamondCollected = v; }, 5, 10, 0.5},
        {"depth", {{"arriveAt", "1000"}}, [](double v) { ZL_Status::arriveAt = v; }, 500, 1000, 0.5},
        {"damage per second", {{"reachDPS", "100"}}, [](double v) { ZL_Status::dps = v; }, 25, 100, 0.25},
        {"damage per tap", {{"reachDPC", "100"}}, [](double v) { ZL_Status::dpc = v; }, 50, 100, 0.5},
        {"250 of 500 taps", {{"clickTime", "500"}}, [](double v) { ZL_Status::clickTime = v; }, 250, 500, 0.5},
        {"taps in one second",
         {{"clickTimeInOneSecond", "12"}},
         [](double v) { ZL_Status::clickTimeInOneSecondBest = static_cast<int32_t>(v); },
         6, 12, 0.5},
        {"critical taps", {{"criticalClickTime", "100"}}, [](double v) { ZL_Status::criticalClickTime = v; }, 10, 100,
         0.1},
        {"critical damage", {{"criticalClickDamage", "1000"}}, [](double v) { ZL_Status::criticalClickDamage = v; },
         500, 1000, 0.5},
        {"a named worker's level",
         {{"levelUpUpgradeID", "w1"}, {"levelUpUpgradeUntil", "10"}},
         [](double v) { ZL_Static::upgrades.find("w1")->level = v; },
         5, 10, 0.5},
        {"any worker's level",
         {{"levelUpUpgradeUntil", "20"}},
         [](double v) { ZL_Static::upgrades.find("w2")->level = v; },
         19, 20, 0},
        {"a named artifact",
         {{"getCollectibleID", "c3"}},
         [](double v) { ZL_Status::collectibles = {card(v > 0 ? "c3" : "c2", 1)}; },
         0, 1, 0},
        {"an artifact of a grade",
         {{"getCollectibleClass", "E"}},
         [](double v) { ZL_Status::collectibles = {card("c1", 1), card(v > 0 ? "c2" : "c3", 1)}; },
         0, 1, 0},
        {"a named artifact's level",
         {{"levelUpCollectibleID", "c1"}, {"levelUpCollectibleUntil", "5"}},
         [](double v) { ZL_Status::collectibles = {card("c4", 9), card("c1", v)}; },
         4, 5, 0},
        {"any artifact's level",
         {{"levelUpCollectibleUntil", "3"}},
         [](double v) { ZL_Status::collectibles = {card("c4", 1), card("c5", v)}; },
         2, 3, 0},
        {"artifacts obtained", {{"getCollectible", "10"}}, [](double v) { ZL_Status::cardCollected = v; }, 5, 10, 0.5},
        {"enhances", {{"enhanceTime", "4"}}, [](double v) { ZL_Status::enhanceTime = v; }, 1, 4, 0.25},
        {"combinations", {{"combineTime", "4"}}, [](double v) { ZL_Status::combineTime = v; }, 2, 4, 0.5},
        {"studio's Facebook page", {{"likeOnFB", "1"}}, [](double v) { ZL_Status::likeOnFB = v > 0; }, 0, 1, 0},
        {"studio's Twitter page", {{"likeOnTwitter", "1"}}, [](double v) { ZL_Status::likeOnTwitter = v > 0; }, 0, 1,
         0},
        {"publisher's Facebook page",
         {{"likeOnFBPublisher", "1"}},
         [](double v) { ZL_Status::likeOnFBPublisher = v > 0; },
         0, 1, 0},
        {"publisher's Twitter page",
         {{"likeOnTwitterPublisher", "1"}},
         [](double v) { ZL_Status::likeOnTwitterPublisher = v > 0; },
         0, 1, 0},
        {"passes through the portal",
         {{"finishedGame", "2"}},
         [](double v) { ZL_Status::finishedGame = static_cast<int32_t>(v); },
         1, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        ZL_Status::achievements.clear();
        // Empties the queue, which would otherwise still hold the a0 of the case before.
        handler().reset();
        Fields fields = c.fields;
        fields["id"] = "a0";
        const auto a = add(fields);
        c.set(c.below);
        handler().update(16);
        EXPECT_FALSE(a->achieved);
        EXPECT_EQ(a->percentage, c.progress);
        EXPECT_TRUE(pendingIds().empty());

        c.set(c.goal);
        handler().update(16);
        EXPECT_TRUE(a->achieved);
        EXPECT_EQ(a->percentage, 1);
        // The goal is still met in this frame, so a checker that took no notice of what is already
        // achieved would queue a0 twice.
        handler().update(16);
        EXPECT_EQ(pendingIds(), std::vector<std::string>{"a0"}) << "queued once";
        // The counters are shared by all cases, so this one is put back below its goal before the
        // next begins.
        c.set(c.below);
    }
}

TEST_F(Achievements, GoalsThatCanNeverBeMetStayAtZero) {
    // The worker u99 is in no table, so there is no level to compare, even with a goal of only 1.
    const auto missingWorker = add({{"id", "a0"}, {"levelUpUpgradeID", "u99"}, {"levelUpUpgradeUntil", "1"}});
    const auto noGoal = add({{"id", "a1"}, {"rewardGold", "100"}});
    const auto unlockAll = add({{"id", "a2"}, {"unlockAllUpgrades", "1"}});
    // Every worker is unlocked and far past any goal, which leaves the missing id, the missing
    // goal and the separate unlock check as the only reasons for staying at 0.
    for (const auto& w : ZL_Static::upgrades) {
        w->level = 5000;
        w->locked = false;
    }
    for (int i = 0; i < 3; ++i) handler().update(16);
    for (const auto& a : {missingWorker, noGoal, unlockAll}) {
        EXPECT_FALSE(a->achieved) << a->id;
        EXPECT_EQ(a->percentage, 0) << a->id;
    }
    EXPECT_TRUE(pendingIds().empty());
}

// The checker tests in its own order: a record whose text names one goal is
// completed by another one.
TEST_F(Achievements, CheckerOrderDecidesWhichGoalCompletes) {
    // Critical damage is tested ahead of the artifact count. Ten artifacts therefore leave the
    // percentage at 0 of 1000, and only the damage completes the record.
    const auto a = add({{"id", "a0"}, {"getCollectible", "10"}, {"criticalClickDamage", "1000"}});
    ZL_Status::cardCollected = 10;
    handler().update(16);
    EXPECT_FALSE(a->achieved) << "the artifact count is not the goal tested";
    EXPECT_EQ(a->percentage, 0);
    ZL_Status::criticalClickDamage = 1000;
    handler().update(16);
    EXPECT_TRUE(a->achieved);
}

TEST_F(Achievements, AchievementsAreTestedAndQueuedInListOrder) {
    add({{"id", "a0"}, {"clickTime", "100"}});
    add({{"id", "a1"}, {"arriveAt", "50"}});
    add({{"id", "a2"}, {"clickTime", "10"}});
    add({{"id", "a3"}, {"clickTime", "1000"}});
    // One frame completes three at once: a0 at exactly 100, a1 at exactly 50 and a2 well past 10.
    // The last, a3, stands at 100 / 1000 = 0.1.
    ZL_Status::clickTime = 100;
    ZL_Status::arriveAt = 50;
    handler().update(16);
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"a0", "a1", "a2"}));
    EXPECT_EQ(ZL_Status::achievements.find("a3")->percentage, 0.1);
}

// Unlocking workers completes the unlock-all achievement only through the
// worker list's call; the per-frame test holds it at 0.
TEST_F(Achievements, UnlockAllIsCompletedOnlyByItsOwnCheck) {
    add({{"id", "a0"}, {"clickTime", "100"}});
    const auto unlockAll = add({{"id", "a1"}, {"unlockAllUpgrades", "1"}});
    const auto second = add({{"id", "a2"}, {"unlockAllUpgrades", "1"}});
    auto& h = handler();
    h.checkUnlockAllUpgradeAchievement();  // not found yet: nothing
    EXPECT_EQ(unlockAll->percentage, 0);
    // A frame's pass over the list is what fills achievementUnlockAllUpgrade, so the separate
    // check has nothing to work on until one has run.
    h.update(16);
    ASSERT_EQ(h.achievementUnlockAllUpgrade, unlockAll);

    auto w1 = ZL_Static::upgrades.find("w1"), w2 = ZL_Static::upgrades.find("w2");
    // With two workers, w1 alone gives 1 of 2. Unlocking w2 while w1 is still locked gives 0, so
    // the progress is not a plain count of unlocked workers.
    const struct {
        bool w1Unlocked, w2Unlocked;
        double progress;
    } steps[] = {{false, false, 0}, {true, false, 0.5}, {false, true, 0}};
    for (const auto& s : steps) {
        w1->locked = !s.w1Unlocked;
        w2->locked = !s.w2Unlocked;
        h.checkUnlockAllUpgradeAchievement();
        EXPECT_EQ(unlockAll->percentage, s.progress);
        EXPECT_FALSE(unlockAll->achieved);
        h.update(16);
        EXPECT_EQ(unlockAll->percentage, 0) << "the next frame puts it back";
    }
    w1->locked = w2->locked = false;
    h.update(16);
    EXPECT_FALSE(unlockAll->achieved) << "unlocking alone completes nothing";
    h.checkUnlockAllUpgradeAchievement();
    EXPECT_TRUE(unlockAll->achieved);
    EXPECT_EQ(unlockAll->percentage, 1);
    // Once achieved, the percentage is no longer put back to 0 by a frame, and a repeated check
    // does not queue a1 again.
    h.update(16);
    h.checkUnlockAllUpgradeAchievement();
    EXPECT_EQ(unlockAll->percentage, 1);
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"a1"});
    EXPECT_FALSE(second->achieved) << "only the first one is ever checked";
}

// ------------------------------------------------------------ tap window

TEST_F(Achievements, TapWindowClosesAfterAWholeSecondOfFrames) {
    // The window closes in the first frame that brings the sum to 1000 ms or more. At 17 ms, 58
    // frames make 986 and the 59th makes 1003; at 100 ms the tenth makes exactly 1000, which is
    // enough. A frame longer than a second closes a window by itself.
    const struct {
        int frame;
        int framesPerWindow;
    } cases[] = {{17, 59}, {16, 63}, {100, 10}, {33, 31}, {1000, 1}, {1200, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        handler().reset();
        // Repeating the window shows up a carried remainder. At 16 ms the first closes at 1008;
        // with those 8 ms kept, the second would reach 1000 after 62 frames instead of 63.
        for (int window = 0; window < 3; ++window) {
            ZL_Status::clickTimeInOneSecondCurrent = 5;
            // Stops one frame short of the window's end, where the count must still be untouched.
            for (int i = 1; i < c.framesPerWindow; ++i) handler().update(c.frame);
            EXPECT_EQ(ZL_Status::clickTimeInOneSecondCurrent, 5);
            handler().update(c.frame);
            EXPECT_EQ(ZL_Status::clickTimeInOneSecondCurrent, 0);
            // What passed the second is dropped, not carried into the next.
            EXPECT_EQ(handler().clickTimeCounter, 0);
        }
    }
}

TEST_F(Achievements, TapsAcrossAWindowBoundaryCountAsTwoWindows) {
    // Six taps in the last frames of the first window, six in the next one.
    for (int f = 0; f < 20; ++f) {
        // Frames 0 to 9 make the first window and 10 to 19 the second. Taps fall in frames 4 to
        // 15, six on each side, so twelve taps within 1.2 s still give a best of 6. The tap comes
        // before the update, so the one in frame 9 counts for the window closing there.
        if (f >= 4 && f < 16) ZL_Status::clickIncrease(1);
        handler().update(100);
    }
    EXPECT_EQ(ZL_Status::clickTimeInOneSecondBest, 6);
}

// ------------------------------------------------------------ hand-over

TEST_F(Achievements, PopUpsFollowOneAnotherInListOrderWhenThePopUpIsFree) {
    add({{"id", "a0"}, {"name", "First Steps"}, {"clickTime", "1"}, {"rewardGold", "100"}});
    add({{"id", "a1"}, {"name", "Tapper"}, {"clickTime", "1"}, {"rewardDiamond", "2"}});
    add({{"id", "a2"}, {"name", "Deep"}, {"arriveAt", "50"}, {"rewardGold", "5"}, {"rewardDiamond", "1"}});
    auto popUp = makePopUp();
    ZL_Status::clickTime = 1;
    const double gold = ZL_Status::gold(), diamonds = ZL_Status::diamond();
    // 200 frames make 20 s, enough for three runs of 5.5 s.
    for (int t = 0; t < 20000; t += 100) {
        // By now a0 is on show and a1 is waiting, so a2 joins the queue behind them.
        if (t == 1000) ZL_Status::arriveAt = 50;
        frame(*popUp, 100);
    }
    ASSERT_EQ(popUp->shown.size(), 3u);
    EXPECT_EQ(popUp->shown[0].id, "a0");
    EXPECT_EQ(popUp->shown[1].id, "a1");
    EXPECT_EQ(popUp->shown[2].id, "a2");
    EXPECT_EQ(popUp->shown[0].atMs, 100) << "shown in the frame it completed";
    for (size_t i = 1; i < 3; ++i) {
        const int64_t gap = popUp->shown[i].atMs - popUp->shown[i - 1].atMs;
        EXPECT_GE(gap, 5500);
        EXPECT_LE(gap, 5600) << "the next one follows in the frame the pop-up is free";
    }
    // 100 from a0 and 5 from a2; the diamonds are 2 from a1 and 1 from a2, so a2 was paid in both.
    EXPECT_EQ(ZL_Status::gold() - gold, 105);
    EXPECT_EQ(ZL_Status::diamond() - diamonds, 3);
    // One event for each achievement, carrying its name rather than its id.
    EXPECT_EQ(m_cloud->infos, (std::vector<std::string>{"Achievement::First Steps Unlocked",
                                                         "Achievement::Tapper Unlocked", "Achievement::Deep Unlocked"}));
}

TEST_F(Achievements, ClosingAPopUpEarlyLetsTheNextFollowASecondLater) {
    for (const char* id : {"a0", "a1", "a2"}) add({{"id", id}, {"name", id}, {"clickTime", "1"}});
    auto popUp = makePopUp();
    ZL_Status::clickTime = 1;
    // All three complete in this frame, and a0 is handed over at once while the others wait.
    frame(*popUp, 100);
    ASSERT_EQ(popUp->shown.size(), 1u);
    while (popUp->now() < popUp->shown[0].atMs + 2000) frame(*popUp, 100);
    popUp->close();
    const int64_t closedAt = popUp->now();
    while (popUp->shown.size() < 2) frame(*popUp, 100);
    // Closed after 2000 ms on show, the pop-up is invisible at 3000, and that same frame hands
    // over the next.
    EXPECT_EQ(popUp->shown[1].atMs - closedAt, 1000);
    // The second runs its full time.
    while (popUp->shown.size() < 3) frame(*popUp, 100);
    // The early close lowered the slide-out time of the first only; showPopUp sets it back to 4500
    // for the second.
    EXPECT_EQ(popUp->shown[2].atMs - popUp->shown[1].atMs, 5500);
}

TEST_F(Achievements, CompletedAchievementsWaitForThePopUp) {
    const auto a = add({{"id", "a0"}, {"name", "Saved"}, {"clickTime", "10"}, {"rewardGold", "7"}});
    // A loaded game already past the goal: completed in the first frame.
    ZL_Status::clickTime = 50;
    handler().update(16);
    EXPECT_TRUE(a->achieved);
    for (int i = 0; i < 100; ++i) handler().update(16);
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"a0"}) << "no pop-up yet";
    // A new game resets the achievements, not the queue.
    ZL_Status::reset();
    // The flag is cleared but the queue still holds the achievement, so the reward already earned
    // is not lost.
    EXPECT_FALSE(a->achieved);
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"a0"});

    auto popUp = makePopUp();
    // The handler judges whether the pop-up is free by the sprite's visibility, so setting it by
    // hand is enough to play a busy one.
    popUp->sprite()->setVisible(true);  // busy: nothing handed over
    frame(*popUp, 16);
    EXPECT_TRUE(popUp->shown.empty());
    popUp->sprite()->setVisible(false);
    // Read after the reset, so the difference is the reward alone.
    const double gold = ZL_Status::gold();
    frame(*popUp, 16);
    ASSERT_EQ(popUp->shown.size(), 1u);
    EXPECT_EQ(ZL_Status::gold() - gold, 7) << "the pop-up pays after the reset";
    EXPECT_TRUE(pendingIds().empty());
}

TEST_F(Achievements, BarePopUpStartsFreeAndPaysBothRewards) {
    add({{"id", "a0"}, {"clickTime", "1"}, {"rewardGold", "5000"}, {"rewardDiamond", "2"}});
    // The real bar without the timing subclass. It must start invisible, or the handler would take
    // it for busy and nothing would be paid in the first frame.
    auto popUp = ZL_MenuBar::create<ZL_AchievementPopUpMenuBar>(nullptr, nullptr);
    ZL_Static::achievementPopUp = popUp;
    EXPECT_FALSE(popUp->sprite()->visible());
    ZL_Status::clickTime = 1;
    handler().update(16);
    EXPECT_EQ(ZL_Status::gold(), 5000);
    EXPECT_EQ(ZL_Status::diamond(), 2);
    // Reward gold also counts as gold collected, so a payment can move a goal of collecting gold
    // forward.
    EXPECT_EQ(ZL_Status::goldCollected, 5000);
}

// The save keeps the queue, so a reward earned but not yet shown survives
// the end of the game.
TEST_F(Achievements, PendingQueueRoundTripsThroughItsIds) {
    // All four share one goal, so a single frame queues them in list order.
    for (const char* id : {"a0", "a1", "a2", "a3"}) add({{"id", id}, {"clickTime", "100"}});
    ZL_Status::clickTime = 100;
    handler().update(16);
    const std::vector<std::string> saved = pendingIds();
    EXPECT_EQ(saved, (std::vector<std::string>{"a0", "a1", "a2", "a3"}));

    handler().reset();
    // Plays a fresh start before loading: flags cleared here and the tap count set to 0 below, so
    // that whatever is queued afterwards can only come from the restored ids.
    for (const auto& a : ZL_Status::achievements) a->achieved = false;
    ZL_Status::clickTime = 0;
    ZL_Status::achievements.find("a2")->achieved = true;
    // The unknown "zz" is skipped and the second "a2" dropped, while the order given is kept over
    // the list's order. Restoring also marks a0 achieved, though only a2 was marked beforehand.
    handler().restorePendingAchievements({"a2", "zz", "a0", "a2"});
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"a2", "a0"}));
    EXPECT_TRUE(ZL_Status::achievements.find("a0")->achieved);
    handler().update(16);
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"a2", "a0"})) << "not queued a second time";
}

}  // namespace
