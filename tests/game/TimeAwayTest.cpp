// Time away credited on the play screen: the placed workers' turns, the
// layers their damage breaks, the ground rebuilt once and the message; and
// the restarts the portal and the options screen lead to.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PlacedWorkersFixture.h"
#include "p_gameState/ZL_TimeAwayCredit.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_ground/ZL_Grounds.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/anim/Juggler.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/TextField.h"
#include "qp/storage/DataDir.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

constexpr int64_t MINUTE = 60000, HOUR = 60 * MINUTE, DAY = 24 * HOUR;

ZL_WarningTextMenuBar& dialog() { return *ZL_Static::warningTextMenuBar; }
bool messageShown() { return dialog().sprite()->visible(); }
std::string messageText() { return dialog().descriptionLabel()->text(); }

// The saved game's main or backup copy, as it is on the disk.
nlohmann::json storeOnDisk(const std::string& name) {
    ZL_Status::finishSaves();
    std::ifstream in(std::filesystem::path(qp::storesDir()) / (name + ".json"));
    if (!in) return {};
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
}

// The play screen over four workers with 10-minute, 20-minute and 40-day
// shifts: a (dps 100, gold 50/s, sack 7, a cooling skill) boosts its
// neighbour b (dps 10, gold 10/s, sack 3) by "dpsMult" 1; c digs 1 a
// second; d digs 1e9 a second, enough to reach the run's pass limit in a
// month.
class TimeAway : public placedworkers::PlacedWorkersTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadWorkers(
            {"<id>s1</id><price>10</price><activeSkill>as1</activeSkill>"},
            {"<id>as1</id><duration>30000</duration><coolDown>900000</coolDown>"
             "<dpsIncreaseMult>1</dpsIncreaseMult>"},
            {"<id>a</id><textureName>B01MoleRats</textureName><pivot>0,6</pivot><dps>100</dps><gps>50</gps>"
             "<bonusGoldAfter>7</bonusGoldAfter><activeTime>600000</activeTime>"
             "<adjacentBoosterBuildingId>b</adjacentBoosterBuildingId><adjacentBoosterName>dpsMult</adjacentBoosterName>"
             "<adjacentBoosterValue>1</adjacentBoosterValue><skills><skill requirement=\"1\">s1</skill></skills>",
             "<id>b</id><textureName>B02Digger</textureName><pivot>0,6</pivot><dps>10</dps><gps>10</gps>"
             "<bonusGoldAfter>3</bonusGoldAfter><activeTime>1200000</activeTime>",
             "<id>c</id><textureName>B03Dog</textureName><pivot>0,6</pivot><dps>1</dps><gps>1</gps>"
             "<activeTime>3456000000</activeTime>",
             "<id>d</id><textureName>B03Dog</textureName><pivot>0,6</pivot><dps>1000000000</dps><gps>1</gps>"
             "<activeTime>3456000000</activeTime>"}));
        a = ZL_Static::upgrades.find("a");
        b = ZL_Static::upgrades.find("b");
        c = ZL_Static::upgrades.find("c");
        d = ZL_Static::upgrades.find("d");
        ASSERT_TRUE(a && b && c && d);
        ZL_Status::tutorialCounter = 100;
        ZL_Static::markHelpShown(ZL_Static::HELP_COMBO);
        ZL_Status::hpCounter = 3;
        ZL_Status::calculateNewHp(false);
        dialog().hide();
    }
    void TearDown() override {
        ZL_Static::premiumMenuBar.reset();
        PlacedWorkersTest::TearDown();
    }

    // The workers' turns alone, with what the play screen does between them.
    ZL_TimeAwayCredit::Totals workersTurns(int64_t t) {
        ZL_TimeAwayCredit::Screen screen;
        screen.recalc = [this] { play()->recalcUpgrades(); };
        screen.endShift = [this](int32_t i) {
            slot(i).createBagOfCoin();
            play()->destroyBuildingIndex(i);
        };
        return ZL_TimeAwayCredit::creditWorkers(t, screen);
    }

    std::shared_ptr<ZL_Upgrade> a, b, c, d;
};

struct MessageRow {
    const char* name;
    int64_t away;
    bool inactive;
    bool premiumShown;
    bool credited;
    bool message;
};

// The credit runs for any time away while the idle-equipment penalty is
// off; its message only past one minute and never over the premium screen.
TEST_F(TimeAway, TheMessageNeedsMoreThanAMinuteAndNoPremiumScreen) {
    const MessageRow rows[] = {
        {"exactly a minute", MINUTE, false, false, true, false},
        {"a minute and a millisecond", MINUTE + 1, false, false, true, true},
        {"an hour under the premium screen", HOUR, false, true, true, false},
        {"an hour of the idle penalty", HOUR, true, false, false, false},
        {"no time", 0, false, false, false, false},
        {"a clock set back", -5000, false, false, false, false},
    };
    auto premium = ZL_MenuBar::create<ZL_PremiumMenuBar>(ZL_Static::layerMenuBar, play());
    ZL_Static::premiumMenuBar = premium;
    for (const MessageRow& row : rows) {
        SCOPED_TRACE(row.name);
        dialog().hide();
        build(2, c);
        premium->sprite()->setVisible(row.premiumShown);
        ZL_Status::inactive = row.inactive;
        ZL_Status::hp = 1;
        const double gold = ZL_Status::gold();
        const int rebuilds = play()->groundRebuilds();

        play()->simulate(row.away);
        ZL_Status::inactive = false;

        EXPECT_EQ(slot(2).activeTimeCounter, row.credited ? row.away : 0);
        EXPECT_EQ(ZL_Status::gold() > gold, row.credited);
        EXPECT_EQ(play()->groundRebuilds(), rebuilds + (row.credited ? 1 : 0));
        if (!row.credited) {
            EXPECT_EQ(ZL_Status::hp, 1) << "nothing touches the layer";
        }
        EXPECT_EQ(messageShown(), row.message);
        if (row.message) {
            EXPECT_EQ(messageText().rfind("While you away, you've earned ", 0), 0u) << messageText();
            EXPECT_EQ(dialog().okButton()->label(qp::ui::Button::DEFAULT_LABEL_NAME)->text(), "NICE!");
            EXPECT_FALSE(dialog().cancelButton()->parent()) << "no Cancel button";
        }
    }
}

// a (slot 1) boosts b (slot 0); both shifts end while away. a goes first,
// its shift being shorter, and the totals are rebuilt before b's turn, so
// b digs without a's boost: 100 x 600 s + 10 x 1200 s, not 20 x 1200 s.
TEST_F(TimeAway, ShiftsEndingAwayGoShortestFirstAndEarnOnlyTheirRest) {
    build(1, a);
    build(0, b);
    ASSERT_DOUBLE_EQ(slot(0).boosterDPSMult, 1) << "a boosts b before the credit";
    ZL_ActiveSkill& skill = *a->activeSkills.at(0);
    skill.coolingDown = true;
    skill.coolDownCounter = 0;
    const double gold = ZL_Status::gold();

    const ZL_TimeAwayCredit::Totals totals = workersTurns(30 * MINUTE);

    EXPECT_DOUBLE_EQ(totals.damage, 100.0 * 600 + 10.0 * 1200);
    EXPECT_DOUBLE_EQ(totals.gold, 50 * 600 * 0.2 + 10 * 1200 * 0.2) << "only the rest of each shift earns";
    EXPECT_DOUBLE_EQ(ZL_Status::gold() - gold, totals.gold) << "the sacks wait on their slots";
    for (const auto& [i, sack] : {std::pair{1, 7.0}, std::pair{0, 3.0}}) {
        EXPECT_EQ(slot(i).upgrade, nullptr) << "slot " << i << " is free";
        ASSERT_TRUE(slot(i).hasBagOfCoin()) << "slot " << i;
        EXPECT_DOUBLE_EQ(slot(i).bagOfCoinGold(), sack);
    }
    EXPECT_EQ(a->numOfBuilding, 0);
    EXPECT_DOUBLE_EQ(ZL_Status::dps, 0) << "the totals were rebuilt after the last worker";
    // The skill cooled for all 30 minutes, not the 10 its worker stayed,
    // and stops at its 15-minute cool-down.
    EXPECT_EQ(skill.coolDownCounter, 900000);
}

// Through the play screen: the layer starts full, the damage breaks the
// layers it can, the ground is rebuilt once with the slots' containers on
// top, and the message names the gold paid (the sacks are not in it).
TEST_F(TimeAway, TheCreditBreaksLayersRebuildsOnceAndSaysWhatItPaid) {
    build(1, a);
    build(0, b);
    build(2, c);
    // The bands a ground view lays down past its first layer.
    play()->destroyGrounds();
    play()->initGrounds();
    const double bandsAhead = ZL_Status::depthCounter - ZL_Status::hpCounter;
    const double layer = ZL_Status::hpCounter, gold = ZL_Status::gold();
    const int rebuilds = play()->groundRebuilds();
    ZL_Status::hp = 1;

    play()->simulate(30 * MINUTE);

    // 73,800 damage (72,000 of a and b, 1,800 of c) breaks layers 3 to 16.
    EXPECT_GE(ZL_Status::hpCounter, layer + 10);
    EXPECT_GT(ZL_Status::hp, 0) << "the layer the damage ran out in is not broken";
    EXPECT_LT(ZL_Status::hp, ZL_Status::hpMax);
    EXPECT_EQ(play()->groundRebuilds(), rebuilds + 1);
    EXPECT_EQ(ZL_Status::depthCounter - ZL_Status::hpCounter, bandsAhead) << "the ground is the reached layer's";
    const auto& layerChildren = play()->buildingLayer()->children();
    ASSERT_GE(layerChildren.size(), 3u);
    EXPECT_EQ(layerChildren.back(), slot(2).sprite) << "the containers stand above the bar and the highlight";
    EXPECT_EQ(slot(2).activeTimeCounter, 30 * MINUTE);
    ASSERT_TRUE(messageShown());
    EXPECT_EQ(messageText().rfind("While you away, you've earned " + ZL_Static::convertNum(ZL_Status::gold() - gold) +
                                      " Gold",
                                  0),
              0u)
        << messageText();
}

// Whatever damage the layer had taken, the credit starts it again from full
// and then takes its own damage off: c's 5 damage in 5 s.
TEST_F(TimeAway, TheLayerIsFullAgainBeforeTheCreditDigsIt) {
    build(2, c);
    ZL_Status::hp = 1;
    const double layer = ZL_Status::hpCounter;
    play()->simulate(5000);
    EXPECT_EQ(ZL_Status::hpCounter, layer);
    EXPECT_DOUBLE_EQ(ZL_Status::hp, ZL_Status::hpMax - 5);
    EXPECT_FALSE(messageShown());
}

// A month of four workers: each paid its share for what it worked, and the
// run stopped at its 5000th layer, each paying its gold.
TEST_F(TimeAway, AMonthPaysEachWorkerItsShareAndStopsAtThePassLimit) {
    build(0, a);
    build(1, b);
    build(2, c);
    build(5, d);
    const double firstLayer = ZL_Status::hpCounter;
    const double gold = ZL_Status::gold();
    const int64_t month = 30 * DAY;

    ZL_TimeAwayCredit::Totals totals = workersTurns(month);
    const double workersGold = totals.gold;
    ZL_TimeAwayCredit::creditLayers(totals, play()->breakCycle());

    // Per slot: gold a second x the time worked x 0.2.
    const double ms = static_cast<double>(month);
    EXPECT_DOUBLE_EQ(workersGold, 50 * 600000.0 / 1000 * 0.2 + 10 * 1200000.0 / 1000 * 0.2 + 1 * ms / 1000 * 0.2 +
                                      1 * ms / 1000 * 0.2);
    EXPECT_EQ(slot(2).activeTimeCounter, month);
    EXPECT_EQ(slot(5).activeTimeCounter, month);
    EXPECT_EQ(ZL_Status::hpCounter, firstLayer + ZL_BreakCycle::MAX_RUN_PASSES);
    double layersGold = 0;
    for (double n = firstLayer + 1; n <= firstLayer + ZL_BreakCycle::MAX_RUN_PASSES; ++n) layersGold += 20 + 40 * n * n;
    EXPECT_NEAR(totals.gold - workersGold, layersGold, layersGold * 1e-12);
    EXPECT_NEAR(ZL_Status::gold() - gold, totals.gold, totals.gold * 1e-12);
    EXPECT_GT(totals.diamonds + totals.chests, 0) << "every 15th layer rolls a find";
}

// Three centuries away: the counters and totals stay finite, and the save
// written after it holds no number that JSON could not keep.
TEST_F(TimeAway, AHugeSpanStaysFiniteInTheSave) {
    build(0, a);
    build(2, c);
    build(5, d);
    a->activeSkills.at(0)->coolingDown = true;
    play()->simulate(10'000'000'000'000);
    EXPECT_TRUE(std::isfinite(ZL_Status::gold()));
    EXPECT_TRUE(std::isfinite(ZL_Status::hp));
    EXPECT_EQ(a->activeSkills.at(0)->coolDownCounter, 900000);
    ZL_Status::saveGame();
    const nlohmann::json saved = storeOnDisk(ZL_Status::MAIN_STORE);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.dump().find("null"), std::string::npos);
    EXPECT_DOUBLE_EQ(saved["allData"]["statistic"]["gold"].get<double>(), ZL_Status::gold());
}

// Back from the background while a break's ground is on its way down or
// up: nothing is credited or rebuilt under the moving ground; the credit
// runs on the frame the rise ends, once.
TEST_F(TimeAway, AReturnDuringABreakIsCreditedWhenTheRiseHasEnded) {
    build(2, c);
    ZL_Status::clickTime = 1;
    ZL_Status::hp = 0;
    for (int i = 0; i < 200 && !play()->groundIsGoingUp(); ++i) frame(16);
    ASSERT_TRUE(play()->groundIsGoingUp());
    const int64_t worked = slot(2).activeTimeCounter;
    // The way out saves; an hour passes on the wall clock, with no frame and
    // the frame clock paused.
    ZL_Status::saveGame();
    ZL_Status::finishSaves();
    m_clock->setWall(m_clock->wallMillis() + HOUR);
    const int rebuilds = play()->groundRebuilds();

    play()->doSomething("simulateAll");
    EXPECT_EQ(slot(2).activeTimeCounter, worked);
    EXPECT_EQ(play()->groundRebuilds(), rebuilds);
    EXPECT_FALSE(messageShown());

    int framesToRest = 0;
    while (play()->groundIsGoingUp() && framesToRest < 400) {
        frame(16);
        ++framesToRest;
    }
    ASSERT_FALSE(play()->groundIsGoingUp());
    // The frames of the rise are played; the hour is credited on top.
    EXPECT_EQ(slot(2).activeTimeCounter, worked + HOUR + 16 * framesToRest);
    EXPECT_EQ(play()->groundRebuilds(), rebuilds + 1);
    EXPECT_TRUE(messageShown());
    frames(5);
    EXPECT_EQ(slot(2).activeTimeCounter, worked + HOUR + 16 * (framesToRest + 5)) << "credited once";
}

// Two returns with no save between them: the second credits only the time
// after the first, not the span from the old saved date again.
TEST_F(TimeAway, ASecondReturnFromTheSameSaveCreditsOnlyTheNewTime) {
    build(2, c);
    ZL_Status::saveGame();
    ZL_Status::finishSaves();
    m_clock->setWall(m_clock->wallMillis() + HOUR);
    play()->doSomething("simulateAll");
    EXPECT_EQ(slot(2).activeTimeCounter, HOUR);
    // Saving failed on the way out again: the store still holds the old date.
    m_clock->setWall(m_clock->wallMillis() + 2 * MINUTE);
    play()->doSomething("simulateAll");
    EXPECT_EQ(slot(2).activeTimeCounter, HOUR + 2 * MINUTE);
    play()->doSomething("simulateAll");
    EXPECT_EQ(slot(2).activeTimeCounter, HOUR + 2 * MINUTE) << "no time, no credit";
    EXPECT_EQ(play()->creditedUpTo(), m_clock->wallMillis());
}

// What the player sees of an object and everything it holds, one line each:
// its kind, place, scale and look, an image's picture, a clip's frame and
// whether the clock runs it, a text's words and format.
void describe(const qp::DisplayObject& o, int depth, std::ostringstream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.kind() << " '" << o.name() << "' at " << o.x()
        << "," << o.y() << " scale " << o.scaleX() << "," << o.scaleY() << " turn " << o.rotation() << " pivot "
        << o.pivotX() << "," << o.pivotY() << " alpha " << o.alpha() << (o.visible() ? "" : " hidden")
        << (o.touchable() ? " touchable" : "");
    if (const auto* image = dynamic_cast<const qp::Image*>(&o))
        out << " picture " << image->texture().get() << " tint " << image->color();
    if (const auto* clip = dynamic_cast<const qp::MovieClip*>(&o))
        out << " frame " << clip->currentFrame() << (clip->isPlaying() ? " playing" : "")
            << (qp::defaultJuggler().contains(clip) ? " on the clock" : "");
    if (const auto* text = dynamic_cast<const qp::TextField*>(&o))
        out << " '" << text->text() << "' " << text->format().font << " " << text->format().size << " "
            << text->format().color << " box " << text->width() << "x" << text->height();
    out << "\n";
    if (const qp::DisplayObjectContainer* c = o.asContainer())
        for (const auto& child : c->children()) describe(*child, depth + 1, out);
}

std::string describe(const qp::DisplayObject& o) {
    std::ostringstream out;
    describe(o, 0, out);
    return out.str();
}

// The sacks, the combination labels and the highlight's boxes are made
// again from those that have gone, not built anew: whatever the first
// credit left (a sack collected, one left waiting, labels that rose and
// went, a clock that ran on), the next one shows what the first showed.
TEST_F(TimeAway, ALaterCreditShowsWhatTheFirstShowed) {
    struct Seen {
        std::string placed, credited;
        size_t moving;
    };
    auto credit = [this] {
        Seen seen;
        // b's COMBO, the highlight over b and a, then a's COMBO BREAK over b
        // and both sacks.
        build(1, a);
        build(0, b);
        seen.placed = describe(*play()->buildingLayer());
        workersTurns(30 * MINUTE);
        seen.credited = describe(*play()->buildingLayer());
        seen.moving = qp::defaultJuggler().numObjects();
        return seen;
    };
    const auto settle = [] {
        qp::defaultJuggler().advanceTime(1.0);
        qp::defaultJuggler().advanceTime(1.3);
    };
    // What the screen's start set moving has ended.
    settle();
    const Seen first = credit();
    ASSERT_NE(first.credited.find("'COMBO BREAK'"), std::string::npos) << first.credited;
    ASSERT_NE(first.placed.find("'COMBO'"), std::string::npos) << first.placed;
    ASSERT_NE(first.placed.find("quad"), std::string::npos) << "the highlight's boxes\n" << first.placed;
    ASSERT_NE(first.credited.find("playing on the clock"), std::string::npos) << "the sparkles\n" << first.credited;
    settle();
    EXPECT_EQ(describe(*play()->buildingLayer()).find("'COMBO"), std::string::npos) << "the labels went";
    slot(0).clicked();
    settle();

    const Seen second = credit();
    EXPECT_EQ(second.placed, first.placed);
    EXPECT_EQ(second.credited, first.credited);
    EXPECT_EQ(second.moving, first.moving);
    ASSERT_TRUE(slot(0).hasBagOfCoin() && slot(1).hasBagOfCoin());
    EXPECT_DOUBLE_EQ(slot(0).bagOfCoinGold(), 3);
    EXPECT_DOUBLE_EQ(slot(1).bagOfCoinGold(), 7);

    // A gone label of other words and colour serves as well as a new one.
    settle();
    auto& labels = play()->risingLabels();
    for (int i = 0; i < 3; ++i) labels.addCombinationVisual(slot(0), "COMBO BREAK", false);
    std::vector<std::string> shown;
    for (const auto& child : play()->buildingLayer()->children())
        if (dynamic_cast<const qp::TextField*>(child.get())) shown.push_back(describe(*child));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], shown[0]);
    EXPECT_EQ(shown[2], shown[0]);
}

struct ClauseRow {
    double gold;
    int32_t diamonds, chests;
    const char* text;
};

TEST(TimeAwayMessage, EachClauseOnlyWithSomethingInIt) {
    const ClauseRow rows[] = {
        {0, 0, 0, ""},
        {1500, 0, 0, "While you away, you've earned 1.5K Gold"},
        {1500, 2, 0, "While you away, you've earned 1.5K Gold and found 2 Diamond"},
        {1500, 2, 1, "While you away, you've earned 1.5K Gold, found 2 Diamond and dug 1 Chest"},
        {1500, 0, 3, "While you away, you've earned 1.5K Gold and dug 3 Chest"},
        {0, 1234, 0, "While you away, you've found 1234 Diamond"},
        {0, 2, 5, "While you away, you've found 2 Diamond and dug 5 Chest"},
        {0, 0, 1, "While you away, you've and dug 1 Chest"},
    };
    for (const ClauseRow& row : rows) {
        ZL_TimeAwayCredit::Totals totals;
        totals.gold = row.gold;
        totals.diamonds = row.diamonds;
        totals.chests = row.chests;
        EXPECT_EQ(ZL_TimeAwayCredit::message(totals), row.text);
    }
}

}  // namespace

namespace {

// The shipped tables, for what must survive a restart.
class TimeAwayRestart : public playscreen::PlayScreenTest {};

// A sack a credit leaves is saved with its gold and back after a restart.
TEST_F(TimeAwayRestart, ASackLeftAwaySurvivesARestart) {
    const std::shared_ptr<ZL_Upgrade> worker = ZL_Status::upgrades.at(0);
    worker->locked = false;
    worker->level = 1;
    worker->shown = true;
    ZL_Status::tutorialCounter = 100;
    ZL_InGameState::selectedSlotIndex = 4;
    ZL_InGameState::selectedUpgrade = worker;
    play()->doSomething("destroyAndBuildBuilding");
    auto& slots = ZL_InGameStateSlots::buildingSlots;
    slots[4]->activeTimeCounter = static_cast<int64_t>(slots[4]->activeTime) - 1000;
    play()->simulate(2 * MINUTE);
    ASSERT_TRUE(slots[4]->hasBagOfCoin());
    const double sack = slots[4]->bagOfCoinGold();
    ASSERT_GT(sack, 0);
    ZL_Status::saveGame();

    restart();
    ASSERT_NE(play(), nullptr);
    EXPECT_EQ(slots[4]->upgrade, nullptr);
    ASSERT_TRUE(slots[4]->hasBagOfCoin());
    EXPECT_DOUBLE_EQ(slots[4]->bagOfCoinGold(), sack);
}

// Past the tutorial with the portal in view (its "Hooray!" message closed).
class Portal : public playscreen::PlayScreenTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        ZL_Status::tutorialCounter = 100;
        ZL_Status::showPortal = true;
        frames(2);
        dialog().hide();
        frames(1);
    }
    void TearDown() override {
        for (int i = 0; i < ZL_BuildingSlot::NUM_SLOTS; ++i) play()->destroyBuildingIndex(i);
        PlayScreenTest::TearDown();
    }
    void press(const qp::DisplayObject& button) {
        const qp::Rect r = button.bounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    void build(int i) {
        const std::shared_ptr<ZL_Upgrade> worker = ZL_Status::upgrades.at(static_cast<size_t>(i % 2));
        worker->locked = false;
        worker->level = 1;
        worker->shown = true;
        ZL_InGameState::selectedSlotIndex = i;
        ZL_InGameState::selectedUpgrade = worker;
        play()->doSomething("destroyAndBuildBuilding");
    }
    bool anyWorker() const {
        for (const auto& slot : ZL_InGameStateSlots::buildingSlots)
            if (slot->upgrade) return true;
        return false;
    }
};

TEST_F(Portal, TheQuestionNamesTheDereveviToGain) {
    for (const auto& [stored, gain] : {std::pair{0.0, "+1"}, std::pair{3.0, "+4"}}) {
        SCOPED_TRACE(gain);
        dialog().hide();
        ZL_Status::storedDerevevi = stored;
        press(*play()->inGameMenuBar()->buttonPortal());
        ASSERT_TRUE(messageShown());
        EXPECT_EQ(messageText(), std::string("Start from the beginning? You'll gain ") + gain +
                                     " Derevevi and you can keep all the artifacts and diamonds you have");
        EXPECT_EQ(dialog().okCommand(), "newGamePlus");
        EXPECT_EQ(dialog().cancelCommand(), "");
        EXPECT_EQ(dialog().okButton()->label(qp::ui::Button::DEFAULT_LABEL_NAME)->text(), "NEW GAME+");
        ASSERT_NE(dialog().cancelButton()->parent(), nullptr);
        EXPECT_EQ(dialog().cancelButton()->label(qp::ui::Button::DEFAULT_LABEL_NAME)->text(), "CANCEL");
    }
    press(*dialog().cancelButton());
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(ZL_Status::finishedGame, 0) << "CANCEL only closes the question";
}

// NEW GAME+: the sacks waiting on the slots are paid before the gold goes
// to 0, every worker leaves, the tutorial is over and stays hidden, and both
// copies of the save hold the new run.
TEST_F(Portal, NewGamePlusPaysTheSacksFirstAndSavesBothCopies) {
    build(3);
    auto& slots = ZL_InGameStateSlots::buildingSlots;
    slots[3]->createBagOfCoin();
    play()->destroyBuildingIndex(3);
    build(5);
    const double sack = slots[3]->bagOfCoinGold();
    ASSERT_GT(sack, 0);
    ZL_Status::goldIncrease(1000);
    const double collected = ZL_Status::goldCollected;
    ZL_Status::storedDerevevi = 3;

    press(*play()->inGameMenuBar()->buttonPortal());
    press(*dialog().okButton());

    EXPECT_FALSE(messageShown());
    EXPECT_EQ(ZL_Status::gold(), 0);
    EXPECT_DOUBLE_EQ(ZL_Status::goldCollected, collected + sack) << "the sack was paid first";
    EXPECT_FALSE(slots[3]->hasBagOfCoin());
    EXPECT_FALSE(anyWorker());
    EXPECT_EQ(ZL_Status::finishedGame, 1);
    EXPECT_EQ(ZL_Status::derevevi(), 4);
    EXPECT_EQ(ZL_Status::hpCounter, 0);
    EXPECT_EQ(ZL_Status::tutorialCounter, 100);
    EXPECT_FALSE(play()->tutorialBox()->visible());
    EXPECT_FALSE(play()->handTap()->visible());
    for (const std::string& store : {ZL_Status::MAIN_STORE, ZL_Status::BACKUP_STORE}) {
        SCOPED_TRACE(store);
        const nlohmann::json saved = storeOnDisk(store);
        ASSERT_TRUE(saved.is_object());
        EXPECT_EQ(saved["allData"]["statistic"]["finishedGame"], 1);
        EXPECT_EQ(saved["allData"]["statistic"]["tutorialCounter"], 100);
        EXPECT_EQ(saved["allData"]["statistic"]["gold"], 0);
    }
}

// RESET DATA: back at layer 0 with no worker, the tutorial at its first
// step with that step's text set, hand and box hidden until the journal
// closes.
TEST_F(Portal, AResetStartsAtTheFirstTutorialStepHidden) {
    build(2);
    ZL_Status::hpCounter = 12;
    dialog().showWarning("Sure?", "resetData", "", "YES", "CANCEL");
    press(*dialog().okButton());

    EXPECT_EQ(ZL_Status::hpCounter, 0);
    EXPECT_FALSE(anyWorker());
    EXPECT_EQ(ZL_Status::tutorialCounter, 0);
    auto* label = dynamic_cast<qp::TextField*>(play()->tutorialBox()->getChildByName("tutorialLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "TAP THE GROUND UNTIL IT BREAKS");
    EXPECT_FALSE(play()->tutorialBox()->visible());
    EXPECT_FALSE(play()->handTap()->visible());
    const nlohmann::json saved = storeOnDisk(ZL_Status::BACKUP_STORE);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["allData"]["statistic"]["hpCounter"], 0);
}

}  // namespace
