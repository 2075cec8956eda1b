// Workers placed on the play screen's slots through its commands: the rate
// totals, the combo labels and pairs, the highlight, the slot panel, and the
// workers found on their slots after a restart.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlacedWorkersFixture.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_ground/ZL_Grounds.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_gameState/ZL_ActiveSkillRow.h"
#include "p_menuBar/ZL_BuyUpgradeSkillBar.h"
#include "p_menuBar/ZL_ComboListBar.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_NewItemFoundBar.h"
#include "p_menuBar/ZL_ToolTip.h"
#include "qp/display/NineSliceImage.h"
#include "p_menuBar/ZL_ShowBuildMenuBar.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_singleton/ZL_BuildingSlot.h"
#include "p_static/ZL_TutorialTargets.h"
#include "qp/display/MovieClip.h"
#include "qp/ui/Button.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/display/TextField.h"
#include "qp/runtime/Keys.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/ui/Label.h"
#include "p_util/ZL_AnalyticManager.h"
#include "WorkerScreensFixture.h"

namespace {

// The play screen over three small workers: u1 taps (dpc 2) and boosts u2
// ("dpsMult" 0.5, "dpc" 3); u2 digs (dps 10); u3 boosts u1. The skills of u1
// and u3 both grant the active skill as1 (DPS +100%), u2's grants as2
// (DPC +50%); all start locked.
class WorkersOnSlots : public placedworkers::PlacedWorkersTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadWorkers(
            {"<id>s1</id><price>10</price><dpcIncreaseMultByDps>0.1</dpcIncreaseMultByDps>"
             "<activeSkill>as1</activeSkill>",
             "<id>s2</id><price>10</price><activeSkill>as1</activeSkill>",
             "<id>s3</id><price>10</price><activeSkill>as2</activeSkill>"},
            {"<id>as1</id><duration>30000</duration><coolDown>900000</coolDown>"
             "<dpsIncreaseMult>1</dpsIncreaseMult>",
             "<id>as2</id><duration>20000</duration><coolDown>60000</coolDown>"
             "<dpcIncreaseMult>0.5</dpcIncreaseMult>"},
            {"<id>u1</id><textureName>B01MoleRats</textureName><pivot>0,6</pivot><dpc>2</dpc><dpcMult>0.5</dpcMult>"
             "<activeTime>600000</activeTime><adjacentBoosterBuildingId>u2,u2</adjacentBoosterBuildingId>"
             "<adjacentBoosterName>dpsMult,dpc</adjacentBoosterName>"
             "<adjacentBoosterValue>0.5,3</adjacentBoosterValue><skills><skill requirement=\"1\">s1</skill></skills>",
             "<id>u2</id><textureName>B02Digger</textureName><pivot>0,6</pivot><dps>10</dps><dpsMult>0.1</dpsMult>"
             "<activeTime>600000</activeTime><skills><skill requirement=\"1\">s3</skill></skills>",
             "<id>u3</id><textureName>B03Dog</textureName><pivot>0,6</pivot><dps>1</dps><activeTime>600000</activeTime>"
             "<adjacentBoosterBuildingId>u1</adjacentBoosterBuildingId><adjacentBoosterName>dps</adjacentBoosterName>"
             "<adjacentBoosterValue>1</adjacentBoosterValue><skills><skill requirement=\"1\">s2</skill></skills>"}));
        ZL_Status::comboFound.clear();
        play()->upgradesMenuBar()->refreshContent();
        u1 = ZL_Static::upgrades.find("u1");
        u2 = ZL_Static::upgrades.find("u2");
        u3 = ZL_Static::upgrades.find("u3");
        ASSERT_TRUE(u1 && u2 && u3);
        ZL_Status::tutorialCounter = 3;
        // The help card is the subject of its own test.
        ZL_Static::markHelpShown(ZL_Static::HELP_COMBO);
    }
    // The combo labels with `text` whose centre lies over slot i's cell.
    int labelsOver(int i, const std::string& text) {
        const double cell = 64 * ZL_World::S();
        const double x0 = (i % 5) * cell, y0 = (i / 5) * cell;
        int n = 0;
        for (const auto& child : play()->buildingLayer()->children()) {
            auto* t = dynamic_cast<const qp::TextField*>(child.get());
            if (!t || t->text() != text) continue;
            const double cx = t->x() + t->width() / 2;
            if (cx >= x0 && cx < x0 + cell && t->y() < y0 + cell && t->y() > y0 - cell) ++n;
        }
        return n;
    }
    void tapSlot(int i) {
        const qp::Rect r = play()->grounds()->groundSlot()->getSlots()[static_cast<size_t>(i)]->bounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }

    std::shared_ptr<ZL_Upgrade> u1, u2, u3;
};

TEST(SlotNeighbours, RightLeftAboveBelowWithoutWrappingTheRows) {
    using N = std::array<int32_t, 4>;
    const std::pair<int32_t, N> rows[] = {
        {0, {1, -1, -1, 5}}, {4, {-1, 3, -1, 9}}, {5, {6, -1, 0, -1}}, {9, {-1, 8, 4, -1}},
        {2, {3, 1, -1, 7}},  {-1, {-1, -1, -1, -1}}, {10, {-1, -1, -1, -1}},
    };
    for (const auto& [slot, expected] : rows) EXPECT_EQ(ZL_BuildingSlot::neighboursOf(slot), expected) << slot;
}

TEST_F(WorkersOnSlots, TheWorkedExampleThroughTheBuildCommand) {
    u1->level = 2;
    u1->skills.at(0)->locked = false;
    ASSERT_EQ(u1->activeSkills.size(), 1u);
    u1->activeSkills[0]->active = true;
    u2->level = 3;
    build(0, u1);
    build(1, u2);

    EXPECT_DOUBLE_EQ(ZL_Status::dpc, 10.6);
    EXPECT_DOUBLE_EQ(ZL_Status::dps, 36);
    EXPECT_DOUBLE_EQ(ZL_Status::dpm, 0.036);
    EXPECT_EQ(labelsOver(1, "COMBO"), 1);
    EXPECT_EQ(labelsOver(0, "COMBO"), 0);
    EXPECT_EQ(ZL_Status::comboFound, (std::vector<ZL_ComboPair>{{"u1", "u2"}}));
    EXPECT_EQ(u2->numOfBuilding, 1);
    ASSERT_NE(slot(1).sprite, nullptr);
    EXPECT_NE(slot(1).sprite->getChildByName("upgradeClip"), nullptr);
    EXPECT_DOUBLE_EQ(slot(1).sprite->x(), 64 * ZL_World::S());
    EXPECT_DOUBLE_EQ(slot(1).sprite->y(), 2);

    // The last build left slot 1 selected: it and the slot that boosts it.
    const auto& boxes = play()->comboSprite()->children();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(std::make_pair(boxes[0]->x(), boxes[0]->y()), std::make_pair(64.0, 0.0));
    EXPECT_EQ(std::make_pair(boxes[1]->x(), boxes[1]->y()), std::make_pair(0.0, 0.0));

    // Found again: the label shows, the pair is not recorded twice.
    build(1, u2);
    EXPECT_EQ(labelsOver(1, "COMBO"), 2);
    EXPECT_EQ(ZL_Status::comboFound.size(), 1u);

    // The inactive penalty through the command.
    ZL_Status::dpsMultiplier = 0;
    play()->doSomething("recalcUpgrades");
    EXPECT_DOUBLE_EQ(ZL_Status::dps, 0);
    EXPECT_DOUBLE_EQ(ZL_Status::dpm, 0);
    EXPECT_DOUBLE_EQ(ZL_Status::dpc, 7);
    ZL_Status::dpsMultiplier = 1;
}

// u3 (slot 0) boosts u1; u1 (slot 1) boosts u2 (slot 2).
TEST_F(WorkersOnSlots, AWorkerBetweenItsBoosterAndTheOneItBoosts) {
    auto combolist = ZL_MenuBar::create<ZL_ComboListBar>(ZL_Static::layerMenuBar, play());
    ZL_Static::combolistBar = combolist;
    build(0, u3);
    build(2, u2);
    build(1, u1);
    EXPECT_EQ(labelsOver(1, "COMBO"), 1);
    EXPECT_EQ(labelsOver(2, "COMBO"), 1);
    EXPECT_EQ(labelsOver(0, "COMBO"), 0);
    // In the neighbours' order: the right one first.
    const std::vector<ZL_ComboPair> pairs{{"u1", "u2"}, {"u3", "u1"}};
    EXPECT_EQ(ZL_Status::comboFound, pairs);
    EXPECT_EQ(combolist->comboList, pairs);

    ZL_InGameState::selectedSlotIndex = 1;
    play()->doSomething("destroyBuilding");
    EXPECT_EQ(labelsOver(2, "COMBO BREAK"), 1);
    EXPECT_EQ(labelsOver(0, "COMBO BREAK"), 0) << "a neighbour that boosted the leaver gets no label";
    EXPECT_EQ(u1->numOfBuilding, 0);
    EXPECT_EQ(slot(1).upgrade, nullptr);
    EXPECT_NE(slot(1).sprite, nullptr) << "the container stays for a sack";
    EXPECT_EQ(slot(1).sprite->getChildByName("upgradeClip"), nullptr);
    EXPECT_DOUBLE_EQ(slot(2).boosterDPC, 0);

    // No selection: nothing is removed, the rates are rebuilt all the same.
    ZL_InGameState::selectedSlotIndex = -1;
    ZL_Status::dps = -1;
    play()->doSomething("destroyBuilding");
    EXPECT_EQ(slot(0).upgrade, u3);
    EXPECT_EQ(slot(2).upgrade, u2);
    EXPECT_GT(ZL_Status::dps, 0);
    ZL_Static::combolistBar.reset();
}

// The slot panel: up for a tapped worker, down for a ground tap, refilled
// by a recalculation only while up; the highlight back after a ground tap.
TEST_F(WorkersOnSlots, TheSlotPanelFollowsTapsAndRecalculations) {
    const auto& panel = play()->showBuildMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->hiding());
    build(0, u1);
    build(1, u2);
    tapSlot(1);
    EXPECT_FALSE(panel->hiding());
    ASSERT_NE(panel->m_prevSlotVar, nullptr);
    EXPECT_EQ(panel->m_prevSlotVar->buildingIndex, 1);
    EXPECT_EQ(panel->prevUpgrade(), u2);

    tap(groundX(), groundY());
    EXPECT_TRUE(panel->hiding());
    EXPECT_FALSE(play()->comboSprite()->visible());
    play()->doSomething("recalcUpgrades");
    EXPECT_TRUE(panel->hiding()) << "a parked panel stays parked";
    EXPECT_TRUE(play()->comboSprite()->visible()) << "the recalculation relights the highlight";

    // Up on slot 1, the selection moves to slot 0: the recalculation refills
    // the panel for the selected slot.
    tapSlot(1);
    ZL_InGameState::selectedSlotIndex = 0;
    play()->doSomething("recalcUpgrades");
    EXPECT_FALSE(panel->hiding());
    EXPECT_EQ(panel->prevUpgrade(), u1);

    // The shift of the shown slot ends: the panel turns to its empty form.
    slot(0).activeTimeCounter = static_cast<int64_t>(slot(0).activeTime) - 1;
    frame(16);
    EXPECT_EQ(slot(0).upgrade, nullptr);
    EXPECT_NE(slot(0).bagOfCoin(), nullptr);
    EXPECT_EQ(panel->m_prevSlotVar, nullptr);
    EXPECT_FALSE(panel->hiding());

    // An empty slot opens the worker list with BUILD; the list's hide
    // sends the panel down.
    tapSlot(3);
    EXPECT_TRUE(play()->upgradesMenuBar()->sprite()->visible());
    EXPECT_TRUE(play()->upgradesMenuBar()->showButtonBuild());
    play()->upgradesMenuBar()->hide();
    EXPECT_TRUE(panel->hiding());
}

// A parked panel stays parked when the shift of the slot it last showed
// ends: the recalculation that follows fills only a panel that is up.
TEST_F(WorkersOnSlots, AShiftEndingUnderAParkedPanelLeavesItParked) {
    const auto& panel = play()->showBuildMenu();
    build(0, u1);
    tapSlot(0);
    ASSERT_FALSE(panel->hiding());
    tap(groundX(), groundY());
    frames(70);
    ASSERT_TRUE(panel->hiding());
    ASSERT_DOUBLE_EQ(panel->sprite()->y(), ZL_World::GAME_HEIGHT);

    slot(0).activeTimeCounter = static_cast<int64_t>(slot(0).activeTime) - 1;
    frame(16);
    ASSERT_EQ(slot(0).upgrade, nullptr);
    frames(40);
    EXPECT_TRUE(panel->hiding());
    EXPECT_DOUBLE_EQ(panel->sprite()->y(), ZL_World::GAME_HEIGHT);
    EXPECT_FALSE(panel->buttonBuild()->visible()) << "not turned to the empty form";
}

// The row shows the unlocked active skills of the placed workers, one per
// id; a tap starts the skill once, names its effect and keeps its icon.
TEST_F(WorkersOnSlots, TheActiveSkillRow) {
    ZL_ActiveSkillRow& row = *play()->activeSkillRow();
    const auto& layer = play()->activeSkillLayer();
    play()->doSomething("recalcUpgrades");
    EXPECT_TRUE(row.shown().empty());
    EXPECT_DOUBLE_EQ(layer->x(), ZL_World::GAME_WIDTH / 2 + 15 * ZL_World::S()) << "empty, centred";

    build(0, u1);
    EXPECT_TRUE(row.shown().empty()) << "its skill is still locked";
    u1->skills.at(0)->locked = false;
    u1->activeSkills.at(0)->locked = false;
    u3->skills.at(0)->locked = false;
    u3->activeSkills.at(0)->locked = false;
    build(1, u3);
    ASSERT_EQ(row.shown().size(), 1u) << "two workers, one skill id: one icon";
    const std::shared_ptr<ZL_ActiveSkill> skill = row.shown()[0];
    EXPECT_EQ(skill, ZL_Status::findActiveSkill("as1")) << "the instance the game ticks";
    EXPECT_EQ(skill->sprite->parent(), layer.get());

    // Pressed: it starts, names its effect, and its icon is back in the row.
    const size_t labelsBefore = play()->foregroundLayer()->children().size();
    row.onActiveSkillPressed(*skill);
    EXPECT_TRUE(skill->active);
    EXPECT_TRUE(row.isIconInRow(*skill));
    EXPECT_EQ(skill->sprite->parent(), layer.get());
    EXPECT_EQ(play()->foregroundLayer()->children().size(), labelsBefore + 1);
    EXPECT_DOUBLE_EQ(ZL_Status::allDPSMult, 1) << "its start reached the totals";
    // Running: a second press starts nothing and adds no label.
    row.onActiveSkillPressed(*skill);
    EXPECT_EQ(play()->foregroundLayer()->children().size(), labelsBefore + 1);

    // Its workers leave: the icon goes and the skill stands still.
    ZL_InGameState::selectedSlotIndex = 0;
    play()->doSomething("destroyBuilding");
    ZL_InGameState::selectedSlotIndex = 1;
    play()->doSomething("destroyBuilding");
    EXPECT_FALSE(row.isIconInRow(*skill));
    const int64_t counter = skill->durationCounter;
    frames(10);
    EXPECT_EQ(skill->durationCounter, counter);
    build(1, u3);
    frames(10);
    EXPECT_GT(skill->durationCounter, counter) << "back on a slot, it goes on";
}

// A finger on the icon shows the skill's effect in the tooltip; lifted, the
// tip goes and the tap starts the skill, whose row is rebuilt from within the
// icon's own handler.
TEST_F(WorkersOnSlots, TheIconsTooltipAndItsTap) {
    u1->skills.at(0)->locked = false;
    u1->activeSkills.at(0)->locked = false;
    build(0, u1);
    ZL_ActiveSkillRow& row = *play()->activeSkillRow();
    ASSERT_EQ(row.shown().size(), 1u);
    const std::shared_ptr<ZL_ActiveSkill> skill = row.shown()[0];
    ASSERT_NE(ZL_Static::toolTip, nullptr);
    frames(2);
    const qp::Rect r = skill->button->bounds(nullptr);
    ASSERT_FALSE(r.empty());
    m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Began), r.x + r.width / 2, r.y + r.height / 2);
    frame(16);
    EXPECT_TRUE(ZL_Static::toolTip->sprite->visible());
    EXPECT_FALSE(skill->active);
    m_runtime->injectTouch(1, static_cast<int>(qp::TouchPhase::Ended), r.x + r.width / 2, r.y + r.height / 2);
    frame(16);
    EXPECT_FALSE(ZL_Static::toolTip->sprite->visible());
    EXPECT_TRUE(skill->active);
    EXPECT_TRUE(row.isIconInRow(*skill));
    EXPECT_EQ(skill->sprite->parent(), play()->activeSkillLayer().get());
}

TEST_F(WorkersOnSlots, TheFirstEffectOfAStartedSkillNamesIt) {
    ZL_ActiveSkill& s = *u1->activeSkills.at(0);
    s.dpsIncreaseMult = 0;
    const auto text = [&s] { return ZL_ActiveSkillRow::startedText(s).value_or(ZL_ActiveSkillRow::Started{"-", "-"}); };
    EXPECT_EQ(text().label, "-");
    s.refreshCoolDown = true;
    EXPECT_EQ(text().label, "REFRESH ALL COOL DOWN");
    s.critChanceClick = 0.29;
    EXPECT_EQ(text().label, "CRIT CHANCE +29%");
    EXPECT_EQ(text().event, "Crit Chance UP");
    s.dpcIncreaseMult = 0.5;
    EXPECT_EQ(text().label, "DPC +50%");
    s.dpsIncreaseMult = 0.25;
    EXPECT_EQ(text().label, "DPS & DPC +25%") << "the DPS figure only";
    EXPECT_EQ(text().event, "DPS & DPC UP");
    s.autoClick = true;
    EXPECT_EQ(text().label, "AUTO CLICK ACTIVATED");
    EXPECT_EQ(text().event, "Auto Click Used");
}

// Every effect a started skill can name, alone, with its figure cut to a
// whole percentage; a product just off a whole number in binary still counts
// as that number.
TEST_F(WorkersOnSlots, EachEffectAloneNamesItselfWithItsFigureCut) {
    struct Case {
        double ZL_ActiveSkill::*field;
        double value;
        const char* label;
        const char* event;
    };
    const Case cases[] = {
        {&ZL_ActiveSkill::dpsIncreaseMult, 0.29, "DPS +29%", "DPS UP"},
        {&ZL_ActiveSkill::dpcIncreaseMult, 1.15, "DPC +115%", "DPC UP"},
        {&ZL_ActiveSkill::critChanceClick, 0.333, "CRIT CHANCE +33%", "Crit Chance UP"},
        {&ZL_ActiveSkill::goldGainedMult, 0.57, "GOLD GAINED +57%", "Gold Gained UP"},
        {&ZL_ActiveSkill::treasureChance, 0.07, "FIND ITEM CHANCE +7%", "Find Item Chance UP"},
        {&ZL_ActiveSkill::gpcIncreaseMult, 0.4, "CLICK TO FIND\nGOLD CHANCE +40%", "Click To Find Gold Chance UP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ZL_ActiveSkill& s = *u1->activeSkills.at(0);
        for (const Case& other : cases) s.*other.field = 0;
        s.*c.field = c.value;
        const auto started = ZL_ActiveSkillRow::startedText(s);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(started->label, c.label);
        EXPECT_EQ(started->event, c.event);
    }
}

// The combo card at the first COMBO while help pictures are on, never again.
TEST_F(WorkersOnSlots, TheComboCardShowsOnce) {
    ZL_Static::helpTutorialArray.assign(ZL_Static::helpTutorialArray.size(), std::nullopt);
    ZL_Status::showTutorialImages = true;
    build(0, u1);
    build(1, u2);
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_COMBO));
    ASSERT_NE(ZL_Static::tutorialPicBar, nullptr);
    EXPECT_TRUE(ZL_Static::tutorialPicBar->sprite()->visible());
    ZL_Static::tutorialPicBar->hide();
    build(1, u2);
    EXPECT_FALSE(ZL_Static::tutorialPicBar->sprite()->visible()) << "once";
}

}  // namespace

namespace {

// The same play screen with the analytics hub writing into a recording cloud
// and the mixer's log read for sounds; every worker's skill is bought.
class SkillRow : public WorkersOnSlots {
protected:
    void SetUp() override {
        cloud = std::make_shared<workerscreens::RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);
        ZL_AnalyticManager::reset();
        WorkersOnSlots::SetUp();
        for (const auto& w : {u1, u2, u3}) {
            w->skills.at(0)->locked = false;
            w->activeSkills.at(0)->locked = false;
        }
    }
    void TearDown() override {
        WorkersOnSlots::TearDown();
        ZL_AnalyticManager::reset();
        qp::services::CloudBackendService::install(nullptr);
    }
    ZL_ActiveSkillRow& row() { return *play()->activeSkillRow(); }
    std::vector<std::string> shownIds() {
        std::vector<std::string> ids;
        for (const auto& skill : row().shown()) ids.push_back(skill->id);
        return ids;
    }
    static int clicks() {
        int n = 0;
        if (auto* mixer = dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current()))
            for (const auto& e : mixer->log()) n += e.name.rfind("click", 0) == 0;
        return n;
    }
    static void clearSounds() {
        if (auto* mixer = dynamic_cast<qp::VirtualSoundSystem*>(qp::SoundSystem::current())) mixer->clearLog();
    }
    std::vector<std::string> skillEvents() const {
        std::vector<std::string> events;
        for (const auto& e : cloud->infos)
            if (e.rfind("Active Skill::", 0) == 0) events.push_back(e);
        return events;
    }
    int labelsReading(const std::string& text) {
        int n = 0;
        for (const auto& child : play()->foregroundLayer()->children()) {
            auto* t = dynamic_cast<const qp::TextField*>(child.get());
            n += t && t->text() == text;
        }
        return n;
    }
    std::shared_ptr<workerscreens::RecordingCloud> cloud;
};

// In slot order, one icon per id, each two row units after the one before;
// the row is centred on the screen; a locked skill has no icon.
TEST_F(SkillRow, IconsStandInSlotOrderTwoUnitsApartAndTheRowIsCentred) {
    build(0, u3);
    build(1, u2);
    build(3, u1);
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"as1", "as2"}));
    const auto& first = *row().shown()[0]->sprite;
    const auto& second = *row().shown()[1]->sprite;
    EXPECT_DOUBLE_EQ(first.x(), 0);
    EXPECT_DOUBLE_EQ(second.x(), first.x() + first.width() + 2);
    const double left = row().shown()[0]->button->bounds(nullptr).x;
    const qp::Rect last = row().shown()[1]->button->bounds(nullptr);
    EXPECT_NEAR((left + last.x + last.width) / 2, ZL_World::GAME_WIDTH / 2, 1e-9);

    // u3 leaves: as1 now comes from slot 3, after slot 1's as2.
    ZL_InGameState::selectedSlotIndex = 0;
    play()->doSomething("destroyBuilding");
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"as2", "as1"}));
    EXPECT_DOUBLE_EQ(row().shown()[0]->sprite->x(), 0);

    // A skill locked again (a new game's reset) leaves the row at the next recalculation.
    u2->activeSkills.at(0)->locked = true;
    play()->doSomething("recalcUpgrades");
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"as1"}));
    EXPECT_EQ(u2->activeSkills.at(0)->sprite->parent(), nullptr);
}

// A press on a ready skill starts it, names it, reports it and clicks; a
// press on a running or cooling skill does none of these.
TEST_F(SkillRow, APressOnAReadySkillStartsItAndAnyOtherPressIsSilent) {
    build(0, u1);
    const std::shared_ptr<ZL_ActiveSkill> skill = row().shown().at(0);
    enum State { READY, RUNNING, COOLING };
    struct Step {
        const char* what;
        int elapsedBefore;  // ms of play before the press
        State state;
    };
    const Step steps[] = {
        {"ready", 0, READY},
        {"running", 1000, RUNNING},
        {"cooling down", 30000, COOLING},
        {"ready again", 900000, READY},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        // In frames shorter than the worker's shift, which starts over each
        // time, so that the worker stays and its skill keeps time.
        for (int left = st.elapsedBefore; left > 0; left -= 300000) {
            slot(0).activeTimeCounter = 0;
            frame(std::min(left, 300000));
        }
        ASSERT_EQ(skill->active, st.state == RUNNING);
        ASSERT_EQ(skill->coolingDown, st.state == COOLING);
        const bool starts = st.state == READY;
        const int64_t duration = skill->durationCounter, coolDown = skill->coolDownCounter;
        const int labels = labelsReading("DPS +100%");
        clearSounds();
        cloud->infos.clear();
        row().onActiveSkillPressed(*skill);
        EXPECT_EQ(labelsReading("DPS +100%"), labels + (starts ? 1 : 0));
        EXPECT_EQ(clicks(), starts ? 1 : 0);
        EXPECT_EQ(skillEvents(), starts ? std::vector<std::string>{"Active Skill::DPS UP"} : std::vector<std::string>{});
        if (starts) {
            EXPECT_TRUE(skill->active);
            EXPECT_EQ(skill->durationCounter, 0);
        } else {
            EXPECT_EQ(skill->active, st.state == RUNNING);
            EXPECT_EQ(skill->durationCounter, duration);
            EXPECT_EQ(skill->coolDownCounter, coolDown);
        }
    }
}

// A started skill's label: centred, its top 270 units down, it rises in 1 s
// to 50 units above the middle of the screen, stays 1 s and goes.
TEST_F(SkillRow, TheStartedSkillsLabelRisesAboveTheMiddleAndGoes) {
    build(0, u1);
    row().onActiveSkillPressed(*row().shown().at(0));
    const qp::TextField* label = nullptr;
    for (const auto& child : play()->foregroundLayer()->children())
        if (auto* t = dynamic_cast<const qp::TextField*>(child.get()); t && t->text() == "DPS +100%") label = t;
    ASSERT_NE(label, nullptr);
    const double s = ZL_World::S();
    EXPECT_DOUBLE_EQ(label->y(), 270 * s);
    EXPECT_NEAR(label->x() + label->width() / 2, ZL_World::GAME_WIDTH / 2, 1e-9);
    frames(66);  // a little over 1 s
    EXPECT_DOUBLE_EQ(label->y(), (ZL_World::GAME_HEIGHT - label->height()) / 2 - 50 * s);
    EXPECT_EQ(labelsReading("DPS +100%"), 1);
    frames(66);
    EXPECT_EQ(labelsReading("DPS +100%"), 0);
}

// A pointer or a finger resting on the icon shows the skill's effect 65
// units left of and 100 units above the touch; a pointer moving off hides it.
TEST_F(SkillRow, TheTooltipStandsAboveLeftOfTheTouchWhileItRestsOnTheIcon) {
    build(0, u1);
    const std::shared_ptr<ZL_ActiveSkill> skill = row().shown().at(0);
    frames(2);
    const qp::Rect r = skill->button->bounds(nullptr);
    const double s = ZL_World::S();
    const std::shared_ptr<ZL_ToolTip>& tip = ZL_Static::toolTip;
    ASSERT_NE(tip, nullptr);
    struct Touch {
        const char* what;
        int id;
        qp::TouchPhase phase;
        double dx;
    };
    const Touch touches[] = {{"a pointer hovering", 0, qp::TouchPhase::Hover, -4},
                             {"a finger going down", 1, qp::TouchPhase::Began, 6}};
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.what);
        const double x = r.x + r.width / 2 + t.dx, y = r.y + r.height / 2;
        m_runtime->injectTouch(t.id, static_cast<int>(t.phase), x, y);
        frame(16);
        ASSERT_TRUE(tip->sprite->visible());
        EXPECT_DOUBLE_EQ(tip->sprite->x(), x - 65 * s);
        EXPECT_DOUBLE_EQ(tip->sprite->y(), y - 100 * s);
        EXPECT_EQ(tip->labelDesc->text(), skill->getFunctionalDesc());
        if (t.phase == qp::TouchPhase::Hover) {
            m_runtime->injectTouch(t.id, static_cast<int>(qp::TouchPhase::Hover), x, r.y - 40);
            frame(16);
            EXPECT_FALSE(tip->sprite->visible()) << "the pointer left the icon";
        } else {
            m_runtime->injectTouch(t.id, static_cast<int>(qp::TouchPhase::Ended), x, y);
            frame(16);
            EXPECT_FALSE(tip->sprite->visible()) << "the finger was lifted";
        }
    }
    EXPECT_TRUE(skill->active) << "the finger's tap started it";
}

// New Game+ sends every registered skill back to locked and ready, placed or
// not, and the worker list keeps its multiple.
TEST_F(SkillRow, NewGamePlusResetsEverySkillAndTheListKeepsItsMultiple) {
    const auto& list = play()->upgradesMenuBar();
    list->onBuyMultiplePressed();
    list->onBuyMultiplePressed();
    ASSERT_EQ(list->currentBuyMethod(), 2);
    build(0, u1);
    const std::shared_ptr<ZL_ActiveSkill> placedSkill = row().shown().at(0);
    row().onActiveSkillPressed(*placedSkill);
    ASSERT_TRUE(placedSkill->active);
    frame(1000);
    const std::shared_ptr<ZL_ActiveSkill> unplaced = ZL_Status::findActiveSkill("as2");
    ASSERT_NE(unplaced, nullptr);
    unplaced->coolingDown = true;
    unplaced->coolDownCounter = 5000;

    play()->doSomething("newGamePre");
    play()->doSomething("newGamePlus");
    for (const auto& skill : {placedSkill, unplaced}) {
        SCOPED_TRACE(skill->id);
        EXPECT_TRUE(skill->locked);
        EXPECT_FALSE(skill->active);
        EXPECT_FALSE(skill->coolingDown);
        EXPECT_EQ(skill->durationCounter, 0);
        EXPECT_EQ(skill->coolDownCounter, 0);
        EXPECT_TRUE(skill->button->isEnabled());
    }
    play()->doSomething("recalcUpgrades");
    EXPECT_TRUE(row().shown().empty());
    EXPECT_EQ(list->currentBuyMethod(), 2);
    list->showUpgrade(false);
    EXPECT_EQ(list->frame().labelXTimes()->text(), "x100");
}

}  // namespace

namespace {

using Restart = playscreen::PlayScreenTest;

bool boostsId(const ZL_Upgrade& source, const std::string& id) {
    return std::find(source.buildingBoosterId.begin(), source.buildingBoosterId.end(), id) !=
           source.buildingBoosterId.end();
}

// After a restart the workers stand on their slots with their shift, the
// last one selected, and a combo card not shown before shows at the rebuild.
TEST_F(Restart, TheWorkersStandOnTheirSlotsAgainAndTheComboCardComesThen) {
    std::shared_ptr<ZL_Upgrade> booster, boosted;
    for (const auto& a : ZL_Status::upgrades)
        for (const auto& b : ZL_Status::upgrades)
            if (!booster && a != b && boostsId(*a, b->id)) booster = a, boosted = b;
    ASSERT_TRUE(booster && boosted) << "the shipped table has a combo";
    for (const auto& w : {booster, boosted}) {
        w->locked = false;
        w->level = 1;
        w->shown = true;
    }
    ZL_Status::tutorialCounter = 3;
    ZL_Static::markHelpShown(ZL_Static::HELP_COMBO);
    ZL_InGameState::selectedSlotIndex = 7;
    ZL_InGameState::selectedUpgrade = booster;
    play()->doSomething("destroyAndBuildBuilding");
    ZL_InGameState::selectedSlotIndex = 8;
    ZL_InGameState::selectedUpgrade = boosted;
    play()->doSomething("destroyAndBuildBuilding");
    auto& slots = ZL_InGameStateSlots::buildingSlots;
    slots[7]->activeTimeCounter = 1234;
    const double dps = ZL_Status::dps;
    // Never shown as far as the save knows: the rebuild's COMBO brings it.
    ZL_Static::helpTutorialArray[ZL_Static::HELP_COMBO].reset();
    ZL_Status::saveGame();

    restart();
    ASSERT_NE(play(), nullptr);
    ASSERT_EQ(slots.size(), 10u);
    ASSERT_NE(slots[7]->upgrade, nullptr);
    EXPECT_EQ(slots[7]->upgrade->id, booster->id);
    ASSERT_NE(slots[8]->upgrade, nullptr);
    EXPECT_EQ(slots[8]->upgrade->id, boosted->id);
    EXPECT_EQ(slots[7]->activeTimeCounter, 1234) << "the saved shift goes on";
    ASSERT_NE(slots[7]->sprite, nullptr);
    EXPECT_NE(slots[7]->sprite->getChildByName("upgradeClip"), nullptr);
    EXPECT_EQ(slots[7]->sprite->parent(), play()->buildingLayer().get());
    EXPECT_EQ(ZL_InGameState::selectedSlotIndex, 8);
    EXPECT_FALSE(play()->comboSprite()->children().empty()) << "slot 8's booster is highlighted";
    EXPECT_DOUBLE_EQ(ZL_Status::dps, dps);
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_COMBO));
    EXPECT_TRUE(ZL_Static::tutorialPicBar->sprite()->visible());
}

}  // namespace

namespace {

using Tutorial = playscreen::PlayScreenTest;

// Where the hand's fingertip is: 0.3 of its width in from its left edge.
std::pair<double, double> fingertip(const qp::MovieClip& hand) { return {hand.x() + hand.width() * 0.3, hand.y()}; }

bool pointsInto(const qp::MovieClip& hand, const qp::Rect& r) {
    const auto [x, y] = fingertip(hand);
    return r.contains(x, y);
}

// Steps 1 to 3 as a new player plays them: an empty slot opens the list with
// the hand on the first row's unlock button, the unlock moves it to BUILD,
// the build ends the steps with the worker on the tapped slot.
TEST_F(Tutorial, TheFirstWorkerIsUnlockedAndBuiltWhereTheHandPoints) {
    ZL_Status::tutorialCounter = 1;
    ZL_Status::goldIncrease(1000);
    const qp::Rect tile = play()->grounds()->groundSlot()->getSlots()[2]->bounds(nullptr);
    tap(tile.x + tile.width / 2, tile.y + tile.height / 2);
    const auto& list = play()->upgradesMenuBar();
    ASSERT_TRUE(list->sprite()->visible());
    const auto& hand = *play()->handTap();
    auto* label = dynamic_cast<qp::TextField*>(play()->tutorialBox()->getChildByName("tutorialLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(hand.visible());
    EXPECT_EQ(label->text(), "UNLOCK & BUILD A WORKER");
    const qp::Rect buy = list->buttonBuy(0)->bounds(nullptr);
    EXPECT_TRUE(pointsInto(hand, buy));

    tap(buy.x + buy.width / 2, buy.y + buy.height / 2);
    EXPECT_EQ(ZL_Status::tutorialCounter, 2);
    const qp::Rect build = list->buttonBuild(0)->bounds(nullptr);
    EXPECT_TRUE(hand.visible());
    EXPECT_TRUE(pointsInto(hand, build));

    tap(build.x + build.width / 2, build.y + build.height / 2);
    EXPECT_EQ(ZL_Status::tutorialCounter, 3);
    EXPECT_FALSE(hand.visible());
    EXPECT_FALSE(list->sprite()->visible());
    ASSERT_NE(ZL_InGameStateSlots::buildingSlots[2]->upgrade, nullptr);
    EXPECT_EQ(ZL_InGameStateSlots::buildingSlots[2]->upgrade, ZL_Status::upgrades[0]);
    EXPECT_GT(ZL_Status::dps + ZL_Status::dpc, ZL_Status::dpcInitial);
}

// A step whose control is not there, or lies off the screen, shows its text
// but no hand pointing at nothing; the miss is logged once per target.
TEST_F(Tutorial, AMissingOrOffScreenTargetKeepsTheHandHidden) {
    auto* label = dynamic_cast<qp::TextField*>(play()->tutorialBox()->getChildByName("tutorialLabel"));
    ASSERT_NE(label, nullptr);
    const struct {
        const char* name;
        std::optional<qp::Rect> bounds;  // empty: not registered
    } rows[] = {
        {"missing", std::nullopt},
        {"below the screen", qp::Rect{10, ZL_World::GAME_HEIGHT + 5, 50, 20}},
        {"left of the screen", qp::Rect{-80, 100, 50, 20}},
        {"no size", qp::Rect{10, 10, 0, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        play()->doSomething("putTutorial0");
        ASSERT_TRUE(play()->handTap()->visible());
        if (row.bounds) {
            const qp::Rect r = *row.bounds;
            ZL_TutorialTargets::put(ZL_TutorialTargets::WORKER_LIST_FIRST_BUY, [r] { return std::optional(r); });
        } else {
            ZL_TutorialTargets::remove(ZL_TutorialTargets::WORKER_LIST_FIRST_BUY);
        }
        play()->doSomething("putTutorial1b");
        EXPECT_EQ(label->text(), "UNLOCK & BUILD A WORKER");
        EXPECT_FALSE(play()->handTap()->visible());
        EXPECT_FALSE(play()->tutorialBox()->visible());
    }
    // On the screen again: the hand points at it.
    ZL_TutorialTargets::put(ZL_TutorialTargets::WORKER_LIST_FIRST_BUY,
                            [] { return std::optional(qp::Rect{100, 200, 40, 20}); });
    play()->doSomething("putTutorial1b");
    EXPECT_TRUE(play()->handTap()->visible());
    EXPECT_TRUE(pointsInto(*play()->handTap(), qp::Rect{100, 200, 40, 20}));
}

}  // namespace

namespace {

using Notice = playscreen::PlayScreenTest;

// The play screen runs the new-item notice every frame and hands it the
// touches on its box and on TAKE ALL.
TEST_F(Notice, TheFrameShowsItAndTakeAllTakesEveryFind) {
    ZL_Status::tutorialCounter = 10;
    ZL_Status::foundItems.clear();
    const auto& notice = play()->newItemFoundBar();
    ASSERT_NE(notice, nullptr);
    frames(2);
    EXPECT_FALSE(notice->sprite()->visible());
    ZL_Status::createGem(2);
    ZL_Status::createGem(3);
    ASSERT_EQ(ZL_Status::foundItems.size(), 2u);
    frames(40);
    ASSERT_TRUE(notice->sprite()->visible());
    ASSERT_TRUE(notice->buttonTakeAll()->visible());
    const double diamonds = ZL_Status::diamond();
    const qp::Rect r = notice->buttonTakeAll()->bounds(nullptr);
    tap(r.x + r.width / 2, r.y + r.height / 2);
    EXPECT_TRUE(ZL_Status::foundItems.empty());
    EXPECT_DOUBLE_EQ(ZL_Status::diamond(), diamonds + 5);
    frames(80);
    EXPECT_FALSE(notice->sprite()->visible()) << "nothing waits: it slides out";

    // A tap on the box with no found-item dialog yet only clicks; the find stays.
    ZL_Status::createGem(1);
    frames(40);
    const qp::Rect box = notice->bg()->bounds(nullptr);
    tap(box.x + box.width / 2, box.y + 8);
    EXPECT_EQ(ZL_Status::foundItems.size(), 1u);
    ZL_Status::foundItems.clear();
}

}  // namespace

namespace {

using Panels = playscreen::PlayScreenTest;

// The worker screens are made once, in drawing order on the menu layer, and
// all but the bar start out of sight without a sound; the row rides on the
// slot panel's top edge; the back key sends the panel down.
TEST_F(Panels, TheWorkerScreensStartHiddenInDrawingOrder) {
    auto* s = play();
    std::vector<const qp::DisplayObject*> order;
    for (const auto& child : ZL_Static::layerMenuBar->children()) order.push_back(child.get());
    auto at = [&order](const std::shared_ptr<qp::Sprite>& root) {
        return std::find(order.begin(), order.end(), root.get()) - order.begin();
    };
    const auto bar = at(s->inGameMenuBar()->sprite()), notice = at(s->newItemFoundBar()->sprite()),
               panel = at(s->showBuildMenu()->sprite()), list = at(s->upgradesMenuBar()->sprite()),
               dialog = at(ZL_Static::buyUpgradeSkillBar->sprite());
    EXPECT_LT(bar, notice);
    EXPECT_LT(notice, panel);
    EXPECT_LT(panel, list);
    EXPECT_LT(list, dialog);
    EXPECT_LT(dialog, static_cast<std::ptrdiff_t>(order.size()));

    EXPECT_FALSE(s->newItemFoundBar()->sprite()->visible());
    EXPECT_DOUBLE_EQ(s->newItemFoundBar()->sprite()->y(), 240 * ZL_World::S());
    EXPECT_TRUE(s->showBuildMenu()->hiding());
    EXPECT_FALSE(s->upgradesMenuBar()->sprite()->visible());
    EXPECT_FALSE(ZL_Static::buyUpgradeSkillBar->sprite()->visible());
    EXPECT_EQ(s->activeSkillLayer()->parent(), s->showBuildMenu()->layerOther.get());
    EXPECT_DOUBLE_EQ(s->activeSkillLayer()->y(), -20 * ZL_World::S());
    EXPECT_TRUE(s->tutorialBox()->visible()) << "the list's set-up hide changed nothing";

    // Up on a command's request, down with the back key.
    ZL_InGameState::selectedSlotIndex = 4;
    s->showBuildMenuBar();
    EXPECT_FALSE(s->showBuildMenu()->hiding());
    EXPECT_TRUE(s->showBuildMenu()->buttonBuild()->visible()) << "an empty slot's form";
    m_runtime->injectKey(qp::keys::BACK);
    frame(16);
    EXPECT_TRUE(s->showBuildMenu()->hiding());
}

}  // namespace
