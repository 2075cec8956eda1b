// The artifact screen and its Equip tab: the tab switch under the tutorial's
// gates, opening and closing, the start-up's choice of the Equip tab, the
// equip slots and their bookkeeping, and the way on that the screen keeps
// after the back key during the artifact lessons.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArtifactSceneFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardSlot.h"
#include "p_menuBar/ZL_CardTile.h"
#include "p_menuBar/ZL_CollectibleMenuBar.h"
#include "p_menuBar/ZL_CombineCollectibleMenuBar.h"
#include "p_menuBar/ZL_EnchanceCollectibleMenuBar.h"
#include "p_menuBar/ZL_EquipCollectibleMenuBar.h"
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_static/ZL_TutorialTargets.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/display/Quad.h"
#include "qp/display/TextField.h"
#include "qp/ui/Label.h"
#include "qp/ui/Button.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;
using namespace artifactscene;
using Screen = ZL_CollectibleMenuBar;
using Tab = ZL_CollectibleMenuBar::Tab;

// Two artifacts of each grade ("cf1", the tutorial's gift, among them): the
// F ones give damage per tap, the D ones damage per second, the others both.
std::string collectiblesTable() {
    // Only grade F combines into something, "cd1"; the empty string leaves the other grades
    // without a result. Splitting the bonuses lets a test tell which artifact a total came from:
    // "cf1" moves the tap total alone, "cd1" the per-second total alone, "cb1" both.
    return twoOfEachGrade([](const std::string& grade) { return grade == "F" ? "cd1" : ""; },
                          [](const std::string& grade) {
                              return grade == "F"   ? "<dpcIncrease>3</dpcIncrease>"
                                     : grade == "D" ? "<dpsIncrease>40</dpsIncrease>"
                                                    : "<dpsIncrease>70</dpsIncrease><dpcIncrease>9</dpcIncrease>";
                          });
}

// Puts the screen in the state it has after start-up: hidden, Equip tab chosen, tutorial step 0,
// no combine running. Tests then set the step, drive the screen by taps or direct calls, and read
// the results from the slots, the ZL_Status record, the commands sent to the play state, the
// sounds and the reported screen names.
class ArtifactScreen : public Scene {
protected:
    ArtifactScreen() : Scene(collectiblesTable()) {}
    void SetUp() override {
        // A fatal assertion inside Scene::SetUp returns from that function alone; the wrapper
        // stops this one as well, before it builds on a half-made scene.
        ASSERT_NO_FATAL_FAILURE(Scene::SetUp());
        ZL_Status::tutorialCounter = 0;
        ZL_Static::combiningCards = false;
        // Installed before the bars are made, so that the reports sent while the screen is created
        // and refreshed are counted too.
        screens = std::make_shared<AnalyticsCloud>();
        qp::services::CloudBackendService::install(screens);
        makePopUp();
        // As the play state makes it: hidden at once, then the Equip tab chosen.
        screen = ZL_MenuBar::create<Screen>(ZL_Static::layerMenuBar, play);
        screen->hide();
        screen->refreshEquipped();
    }
    void TearDown() override {
        // A copy is walked, from the last bar to the first: the loop stays valid even if destroy()
        // changes play->menuBars, and the copy keeps every bar alive until it ends.
        std::vector<std::shared_ptr<ZL_MenuBar>> bars = *play->menuBars;
        for (auto it = bars.rbegin(); it != bars.rend(); ++it) (*it)->destroy();
        screen.reset();
        popUp.reset();
        // The flag is static and outlives the test, and the gates test ends with it set; left on,
        // it would block the tab buttons of a later screen.
        ZL_Static::combiningCards = false;
        Scene::TearDown();
    }

    // Counts the reports of one screen name since the recorder's list was last emptied. Tests
    // empty that list themselves, apart from clearLogs().
    int reported(const std::string& name) const {
        return static_cast<int>(std::count(screens->screens.begin(), screens->screens.end(), name));
    }
    // Counts the recalculations asked of the play state since the last clearLogs().
    int recalcs() const {
        return static_cast<int>(std::count(play->commands.begin(), play->commands.end(), "recalcUpgrades"));
    }
    ZL_EquipCollectibleMenuBar& equip() const { return *screen->equipTab(); }
    ZL_InventoryCollectibleMenuBar& picker() const { return *equip().picker(); }
    // The picker's tile of that artifact.
    ZL_CustomSprite* pickerTileOf(const std::shared_ptr<ZL_Collectible>& c) const {
        // Tiles are matched by the artifact object and not by its id, so two artifacts of one id
        // stay distinct. The result is null when the picker holds no tile for it.
        for (ZL_CustomSprite* t : picker().gridChildren())
            if (ZL_CardTile::collectibleOf(*t) == c) return t;
        return nullptr;
    }
    // A tap on the slot, then EQUIP on the artifact's tile in the picker.
    void equipInto(int slot, const std::shared_ptr<ZL_Collectible>& c) {
        // The slot has to be empty and the step has to allow slot taps: a filled slot queues its
        // artifact on the pop-up instead and the picker stays shut. A failed assertion here leaves
        // this helper but not the calling test.
        tap(equip().slot(slot).buttonCard());
        ASSERT_TRUE(equip().pickerOpen());
        ZL_CustomSprite* tile = pickerTileOf(c);
        ASSERT_NE(tile, nullptr);
        // The tile's first child takes the tap that picks the artifact, so this comes before the
        // button that equips it.
        tap(*tile->childAt(0));
        tap(*picker().buttonUse());
    }
    // Reads what the tab's slots hold, null for an empty one, and not the record in ZL_Status, so
    // a test can check the two against each other.
    std::vector<std::shared_ptr<ZL_Collectible>> slots() const {
        std::vector<std::shared_ptr<ZL_Collectible>> out;
        for (int i = 0; i < ZL_EquipCollectibleMenuBar::NUM_SLOTS; ++i) out.push_back(equip().slot(i).collectible());
        return out;
    }

    std::shared_ptr<Screen> screen;
    // The recorder installed as the cloud service, kept here so tests can read it; its own
    // `screens` list holds the reported names.
    std::shared_ptr<AnalyticsCloud> screens;
};

// ------------------------------------------------------------ gates

TEST_F(ArtifactScreen, TabButtonsAndTheCloseFollowTheTutorialsGates) {
    // Which of Stash, Equip, Enhance, Combine and the close work at a step.
    struct Row {
        int32_t step;
        bool stash, equip, enhance, combine, close;
    };
    // Steps 0, 25 and 100 leave everything open. At the steps listed between them the close is
    // refused and at most one tab button works: Equip at 6, 22 and 24, Combine at 12, none at 8,
    // 13 and 20.
    const Row rows[] = {
        {0, true, true, true, true, true},         {6, false, true, false, false, false},
        {8, false, false, false, false, false},    {12, false, false, false, true, false},
        {13, false, false, false, false, false},   {20, false, false, false, false, false},
        {22, false, true, false, false, false},    {24, false, true, false, false, false},
        {25, true, true, true, true, true},        {100, true, true, true, true, true},
    };
    for (const Row& row : rows) {
        const std::pair<Tab, bool> tabs[] = {
            {Tab::Stash, row.stash}, {Tab::Equip, row.equip}, {Tab::Enhance, row.enhance}, {Tab::Combine, row.combine}};
        for (const auto& [tab, works] : tabs) {
            // From another tab, one whose own hide is never refused.
            const Tab from = tab == Tab::Enhance ? Tab::Equip : Tab::Enhance;
            // The starting tab is reached at step 100, where nothing is refused; the row's step is
            // set only afterwards, so the press under test is the only one its gate judges.
            ZL_Status::tutorialCounter = 100;
            screen->show();
            screen->pressTab(from);
            ASSERT_EQ(screen->currentTab(), from);
            ZL_Status::tutorialCounter = row.step;
            clearLogs();
            screen->pressTab(tab);
            const std::string where = "step " + std::to_string(row.step) + ", tab " + std::to_string(int(tab));
            EXPECT_EQ(screen->currentTab(), works ? tab : from) << where;
            // The current tab's button is the disabled one, so after a switch the pressed button
            // is disabled, and after a refusal it is still enabled.
            EXPECT_EQ(screen->tabButton(tab)->isEnabled(), !works) << where;
            if (!works) {
                EXPECT_EQ(soundText(), "") << where << ": refusals are silent";
            }
            // Combine at step 12 is the one press in the table that moves the lesson: the counter
            // goes to 13 and the matching placement is sent. Every other press leaves the step
            // alone.
            if (works && tab == Tab::Combine && row.step == 12) {
                EXPECT_EQ(ZL_Status::tutorialCounter, 13);
                EXPECT_EQ(play->commands.back(), "putTutorial13");
            } else {
                EXPECT_EQ(ZL_Status::tutorialCounter, row.step) << where;
            }
        }
        // Set again because the presses above can move it: in row 12 the Combine press left 13,
        // and the close is to be tried at 12.
        ZL_Status::tutorialCounter = row.step;
        screen->show();
        clearLogs();
        screen->hide();
        EXPECT_EQ(screen->sprite()->visible(), !row.close) << "close at step " << row.step;
        EXPECT_EQ(soundText(), row.close ? "click" : "");
    }

    // An enhance or combine running blocks every button and the close.
    ZL_Status::tutorialCounter = 100;
    screen->show();
    screen->pressTab(Tab::Enhance);
    // Raised after Enhance is chosen, since it would refuse that press too. At step 100 the
    // tutorial refuses nothing, so the refusals below come from this flag alone.
    ZL_Static::combiningCards = true;
    clearLogs();
    for (Tab tab : {Tab::Stash, Tab::Equip, Tab::Combine}) screen->pressTab(tab);
    screen->hide();
    EXPECT_EQ(screen->currentTab(), Tab::Enhance);
    EXPECT_TRUE(screen->sprite()->visible());
    EXPECT_EQ(soundText(), "");
}

TEST_F(ArtifactScreen, TheTabButtonsSwitchOnATapAndTheCurrentOnesIsDisabled) {
    ZL_Status::tutorialCounter = 100;
    screen->show();
    ASSERT_EQ(screen->currentTab(), Tab::Equip);
    clearLogs();
    // Drops the start-up reports, one of which names the Stash tab, so the count of 1 below
    // belongs to this tap.
    screens->screens.clear();
    tap(*screen->tabButton(Tab::Stash));
    EXPECT_EQ(screen->currentTab(), Tab::Stash);
    EXPECT_FALSE(screen->tabButton(Tab::Stash)->isEnabled());
    EXPECT_EQ(reported(ZL_InventoryCollectibleMenuBar::SCREEN_NAME), 1);
    // The Equip tab's switch has no click of its own; the Stash tab's hide
    // clicks.
    clearLogs();
    tap(*screen->tabButton(Tab::Equip));
    EXPECT_EQ(screen->currentTab(), Tab::Equip);
    EXPECT_EQ(soundText(), "click");
    // The back button closes the screen; it reopens on the same tab.
    tap(*screen->frame().buttonClose());
    EXPECT_FALSE(screen->sprite()->visible());
    screen->show();
    EXPECT_EQ(screen->currentTab(), Tab::Equip);
    for (Tab tab : {Tab::Stash, Tab::Equip, Tab::Enhance, Tab::Combine}) {
        const qp::ui::Button& button = *screen->tabButton(tab);
        EXPECT_EQ(button.name(), Screen::TAB_BUTTON_NAME);
        ASSERT_NE(button.defaultLabel(), nullptr);
        // The label has to be at least 8 narrower than the button, so a longer caption or a wider
        // font fails here.
        EXPECT_LE(button.defaultLabel()->width(), Screen::TAB_WIDTH - 8) << button.defaultLabel()->text();
    }
}

TEST_F(ArtifactScreen, TheHeaderShowsTheCurrentValuesWhileOpen) {
    ZL_Status::tutorialCounter = 100;
    // Large amounts are shortened and fractions are cut, not rounded: 1150.7 reads "1.15K", and
    // 12.9 per second reads "12" where rounding would give "13".
    ZL_Status::goldIncrease(1150.7);
    ZL_Status::dps = 12.9;
    ZL_Status::dpc = 4;
    screen->show();
    screen->update(16);
    EXPECT_EQ(screen->frame().goldLabel()->text(), "1.15K");
    EXPECT_EQ(screen->frame().dpsLabel()->text(), "12");
    EXPECT_EQ(screen->frame().dpcLabel()->text(), "4");
    // Closed, it leaves them as they were.
    screen->hide();
    // Changes a value the header shows while the screen is closed; the label still reads "4" after
    // the update, so a hidden screen does not refresh its header.
    ZL_Status::dpc = 9;
    screen->update(16);
    EXPECT_EQ(screen->frame().dpcLabel()->text(), "4");
}

// ------------------------------------------------------------ start-up and opening

TEST_F(ArtifactScreen, StartUpReportsBothTabsOnceAndTheFirstOpeningShowsEquip) {
    // Both reports come from SetUp, before the test has done anything and while the screen is
    // hidden: one from the Stash tab and one from the Equip tab.
    EXPECT_EQ(reported(ZL_InventoryCollectibleMenuBar::SCREEN_NAME), 1);
    EXPECT_EQ(reported(ZL_EquipCollectibleMenuBar::SCREEN_NAME), 1);
    EXPECT_FALSE(screen->sprite()->visible());
    ZL_Status::tutorialCounter = 3;
    screen->show();
    EXPECT_TRUE(screen->sprite()->visible());
    EXPECT_EQ(screen->currentTab(), Tab::Equip);
    EXPECT_FALSE(screen->tabButton(Tab::Equip)->isEnabled());
    for (Tab tab : {Tab::Stash, Tab::Enhance, Tab::Combine}) EXPECT_TRUE(screen->tabButton(tab)->isEnabled());
    EXPECT_EQ(reported(ZL_EquipCollectibleMenuBar::SCREEN_NAME), 1) << "show() reports no screen";
}

TEST_F(ArtifactScreen, ShowClosesTheEquipPickerAndOpenEquipmentPassesTheGates) {
    add("cf1");
    ZL_Status::tutorialCounter = 100;
    screen->show();
    tap(equip().slot(0).buttonCard());
    ASSERT_TRUE(equip().pickerOpen());
    screen->hide();
    screen->show();
    EXPECT_FALSE(equip().pickerOpen()) << "the Equip tab reopens on its slots";

    // At step 12, where the Equip button is refused, the pop-up's EQUIP
    // still opens the Equip tab, and reports it though it was shown.
    screen->pressTab(Tab::Stash);
    // Set after the Stash press, because step 12 refuses Stash and the screen would have stayed on
    // Equip.
    ZL_Status::tutorialCounter = 12;
    screens->screens.clear();
    screen->showEquipment();
    EXPECT_EQ(screen->currentTab(), Tab::Equip);
    screen->showEquipment();
    EXPECT_EQ(reported(ZL_EquipCollectibleMenuBar::SCREEN_NAME), 2);
}

TEST_F(ArtifactScreen, OpenEquipmentPlacesAgainTheLessonThePopUpMovedTo) {
    // The pop-up's EQUIP sends the step's placement before the screen is
    // up; once it is, the hand is placed again over its control here.
    const std::pair<int32_t, Log> rows[] = {
        {6, {"putTutorial6"}}, {12, {"putTutorial12"}}, {22, {"putTutorial22"}}, {9, {}}, {100, {}}};
    // The rows share one screen, so from the second row on it is already open with Equip current,
    // and the placement is still sent once for each of the steps 6, 12 and 22.
    for (const auto& [step, commands] : rows) {
        ZL_Status::tutorialCounter = step;
        clearLogs();
        screen->showEquipment();
        Log placed;
        // Opening the tab also redraws the slots, which sends recalculations, so only commands
        // that begin with "putTutorial" are kept for the comparison.
        for (const std::string& c : play->commands)
            if (c.rfind("putTutorial", 0) == 0) placed.push_back(c);
        EXPECT_EQ(placed, commands) << "step " << step;
    }
}

// ------------------------------------------------------------ equip slots

TEST_F(ArtifactScreen, EquipMovesAnArtifactBetweenSlotsAndKeepsItOnce) {
    const auto pick = add("cf1"), anvil = add("cd1");
    ZL_Status::tutorialCounter = 100;
    screen->show();
    equipInto(0, pick);
    EXPECT_FALSE(equip().pickerOpen());
    EXPECT_EQ(slots(), (std::vector<std::shared_ptr<ZL_Collectible>>{pick, nullptr, nullptr, nullptr}));
    EXPECT_EQ(ZL_Status::equippedCollectible(0), pick);
    // The tap total is exactly this artifact's bonus, as it is the only one equipped.
    EXPECT_EQ(ZL_Status::collectibleDPCIncrease, pick->dpcIncrease);

    equipInto(2, anvil);
    // The artifact is already in slot 0, so this is a move: the slots go from pick, empty, anvil,
    // empty to empty, empty, anvil, pick. If slot 0 kept it, the record would hold it twice and
    // the tap total would double.
    equipInto(3, pick);
    EXPECT_EQ(slots(), (std::vector<std::shared_ptr<ZL_Collectible>>{nullptr, nullptr, anvil, pick}));
    EXPECT_EQ(std::count(ZL_Status::equippedCollectibles.begin(), ZL_Status::equippedCollectibles.end(), pick), 1);
    EXPECT_EQ(ZL_Status::collectibleDPCIncrease, pick->dpcIncrease);
    EXPECT_EQ(ZL_Status::collectibleDPSIncrease, anvil->dpsIncrease);

    // A tap on a filled slot queues its artifact on the pop-up, no picker.
    tap(equip().slot(2).buttonCard());
    EXPECT_FALSE(equip().pickerOpen());
    ASSERT_FALSE(popUp->pending().empty());
    EXPECT_EQ(popUp->pending().back(), anvil);

    // The delete button takes it off; it stays in the stash.
    tap(equip().slot(2).xButton());
    EXPECT_EQ(equip().slot(2).collectible(), nullptr);
    EXPECT_EQ(ZL_Status::equippedCollectible(2), nullptr);
    // The total falls to 0 because the artifact taken off was the only one giving damage per
    // second; the one left in slot 3 gives damage per tap.
    EXPECT_EQ(ZL_Status::collectibleDPSIncrease, 0);
    EXPECT_EQ(ZL_Status::collectibles.size(), 2u);
}

TEST_F(ArtifactScreen, TwoArtifactsOfOneIdBothCount) {
    // Two separate objects with the same id, at levels 1 and 3. Equipping compares objects: if it
    // went by id, the second would be taken for the first and pull it out of slot 0.
    const auto first = add("cf1"), second = add("cf1", 3);
    ZL_Status::tutorialCounter = 100;
    screen->show();
    equipInto(0, first);
    equipInto(1, second);
    EXPECT_EQ(slots(), (std::vector<std::shared_ptr<ZL_Collectible>>{first, second, nullptr, nullptr}));
    // Rules out a sum that matches only because the bonuses are zero.
    EXPECT_GT(first->dpcIncrease, 0);
    EXPECT_EQ(ZL_Status::collectibleDPCIncrease, first->dpcIncrease + second->dpcIncrease);
}

TEST_F(ArtifactScreen, EverySlotChangeRecomputesTheTotalsAnEmptyDeleteIncluded) {
    const auto lamp = add("cb1");
    // Written straight into the record, past the screen, so the slot can get it only from the
    // redraw that show() does.
    ZL_Status::setEquippedCollectible(1, lamp);
    ZL_Status::tutorialCounter = 100;
    clearLogs();
    // The redraw: four slots emptied and one filled (emptied first), each
    // followed by a recalculation; the totals match the record.
    screen->show();
    // Four for emptying the slots, then two for slot 1, which is emptied once more before it is
    // filled: 4 + 2 = 6.
    EXPECT_EQ(recalcs(), 6);
    EXPECT_EQ(equip().slot(1).collectible(), lamp);
    EXPECT_EQ(ZL_Status::collectibleDPSIncrease, lamp->dpsIncrease);

    // A deliberately false total. Deleting from the empty slot 3 changes no artifact, so the right
    // value returns only if the totals are worked out again from the record.
    ZL_Status::collectibleDPSIncrease = 999;
    clearLogs();
    tap(equip().slot(3).xButton());
    EXPECT_EQ(recalcs(), 1);
    EXPECT_EQ(ZL_Status::collectibleDPSIncrease, lamp->dpsIncrease);
    EXPECT_EQ(soundText(), "click");
}

TEST_F(ArtifactScreen, AtTheCombineLessonsStartSlotsIgnoreTapsAndDeletes) {
    const auto lamp = add("cb1");
    ZL_Status::tutorialCounter = 100;
    screen->show();
    // Equipped at step 100, because at step 12 the slot would ignore the tap and the helper would
    // fail.
    equipInto(0, lamp);
    ZL_Status::tutorialCounter = 12;
    clearLogs();
    tap(equip().slot(1).buttonCard());
    tap(equip().slot(0).xButton());
    EXPECT_FALSE(equip().pickerOpen());
    EXPECT_EQ(equip().slot(0).collectible(), lamp);
    EXPECT_TRUE(popUp->pending().empty());
    EXPECT_EQ(recalcs(), 0);
    EXPECT_EQ(soundText(), "");
}

TEST_F(ArtifactScreen, TheEquipLessonMovesOnFromTheSlotToEquipAndTheHelpCardComesOnce) {
    const auto gift = add("cf1");
    ZL_Status::showTutorialImages = true;
    ZL_Status::tutorialCounter = 6;
    screen->showEquipment();
    // The tutorial's target is looked up for the screen size and has to match the slot button's
    // bounds on the stage, so that the hand points at the control the lesson waits for.
    const auto firstSlot = ZL_TutorialTargets::find(ZL_TutorialTargets::EQUIP_FIRST_SLOT, SCREEN_W, SCREEN_H);
    ASSERT_TRUE(firstSlot.has_value());
    const qp::Rect card = equip().slot(0).buttonCard().bounds(nullptr);
    EXPECT_EQ(firstSlot->x, card.x);
    EXPECT_EQ(firstSlot->y, card.y);
    EXPECT_EQ(firstSlot->width, card.width);
    clearLogs();
    // The slot tap opens the picker and moves the lesson from 6 to 8; the picker's button then
    // equips and moves it to 9.
    tap(equip().slot(0).buttonCard());
    EXPECT_EQ(ZL_Status::tutorialCounter, 8);
    EXPECT_EQ(play->commands, (Log{"putTutorial8"}));
    // No tile is tapped first: during the lesson the button equips the gift, the one artifact in
    // the stash, straight away.
    tap(*picker().buttonUse());
    EXPECT_EQ(ZL_Status::tutorialCounter, 9);
    EXPECT_EQ(play->commands.back(), "makeTutorialInvisible");
    EXPECT_EQ(equip().slot(0).collectible(), gift);
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_EQUIP));
    // The tutorial is over: no more steps, the card is not asked for again.
    ZL_Status::tutorialCounter = 100;
    // Equipping the gift again moves it from slot 0 to slot 1 and, past the lessons, leaves the
    // counter alone.
    equipInto(1, gift);
    EXPECT_EQ(ZL_Status::tutorialCounter, 100);
    EXPECT_EQ(slots(), (std::vector<std::shared_ptr<ZL_Collectible>>{nullptr, gift, nullptr, nullptr}));
}

// ------------------------------------------------------------ the back key

TEST_F(ArtifactScreen, TheBackKeyAtTheEquipLessonGivesTheTabAndItsPickerBack) {
    const auto gift = add("cf1");
    ZL_Status::tutorialCounter = 6;
    screen->showEquipment();
    tap(equip().slot(0).buttonCard());
    ASSERT_EQ(ZL_Status::tutorialCounter, 8);
    // The back key hides the Equip tab but not the screen. The tab returns only at the next
    // update, so the hidden state has to be checked before that update runs.
    play->backButtonPressed();
    EXPECT_TRUE(screen->sprite()->visible()) << "the screen does not close during the lesson";
    EXPECT_FALSE(equip().sprite()->visible());
    play->update(16);
    EXPECT_EQ(screen->currentTab(), Tab::Equip);
    // The picker has to come back open with its button showing, because step 8 can be left only
    // through that button: every tab button and the close are refused there.
    ASSERT_TRUE(equip().pickerOpen());
    EXPECT_TRUE(picker().buttonUse()->visible());
    tap(*picker().buttonUse());
    EXPECT_EQ(ZL_Status::tutorialCounter, 9);
    EXPECT_EQ(equip().slot(0).collectible(), gift);
}

TEST_F(ArtifactScreen, TheBackKeyDuringTheCombineLessonRestartsItAtItsFirstSlot) {
    ZL_Status::tutorialCounter = 12;
    screen->showEquipment();
    screen->pressTab(Tab::Combine);
    ASSERT_EQ(ZL_Status::tutorialCounter, 13);
    // Set by hand to a step inside the combine lesson, without playing the steps from 13 on.
    ZL_Status::tutorialCounter = 16;
    play->backButtonPressed();
    // With its tab hidden by the back key the screen has no current tab, which is an empty
    // optional and not one of the four tabs.
    EXPECT_EQ(screen->currentTab(), std::nullopt);
    clearLogs();
    // The update brings Combine back and sets the lesson from 16 back to 13, with a single
    // placement of the hand; a second one would mean the restart ran twice.
    play->update(16);
    EXPECT_EQ(screen->currentTab(), Tab::Combine);
    EXPECT_EQ(ZL_Status::tutorialCounter, 13);
    EXPECT_EQ(std::count(play->commands.begin(), play->commands.end(), "putTutorial13"), 1);

    // After the tutorial the back key closes the screen, and it reopens bare
    // until a tab is pressed.
    ZL_Status::tutorialCounter = 100;
    play->backButtonPressed();
    EXPECT_FALSE(screen->sprite()->visible());
    screen->show();
    play->update(16);
    EXPECT_EQ(screen->currentTab(), std::nullopt);
    // The button stays disabled although no tab is current, so a disabled button does not prove
    // that its tab is showing.
    EXPECT_FALSE(screen->tabButton(Tab::Combine)->isEnabled());
    screen->pressTab(Tab::Stash);
    EXPECT_EQ(screen->currentTab(), Tab::Stash);
}

TEST_F(ArtifactScreen, TheBackKeyAfterTheCombineLeavesThePopUpsEquipAsTheWayOn) {
    // Step 20: the merge has ended, its artifact waits on the pop-up, which
    // cannot be closed before its EQUIP.
    ZL_Status::tutorialCounter = 12;
    screen->showEquipment();
    screen->pressTab(Tab::Combine);
    // The step is set by hand and no merge is run; the artifact queued next stands for its result.
    ZL_Status::tutorialCounter = 20;
    popUp->pendingCollectible(add("cd1"));
    // The queue is taken up in an update, so the pop-up is not expected to show before this one.
    play->update(16);
    ASSERT_TRUE(popUp->sprite()->visible());
    play->backButtonPressed();
    play->update(16);
    EXPECT_TRUE(screen->sprite()->visible());
    EXPECT_TRUE(popUp->sprite()->visible());
    EXPECT_EQ(screen->currentTab(), Tab::Combine) << "the tab the lesson stands on comes back";
    clearLogs();
    // EQUIP moves the lesson from 20 to 22 and sends the command that opens the Equip tab. The
    // test counts that command and then calls showEquipment() itself to follow the way on.
    tap(*popUp->buttonEquip());
    EXPECT_EQ(ZL_Status::tutorialCounter, 22);
    EXPECT_EQ(std::count(play->commands.begin(), play->commands.end(), "openEquipment"), 1);
    screen->showEquipment();
    EXPECT_EQ(screen->currentTab(), Tab::Equip);
}

// ------------------------------------------------------------ pictures

// The Equip tab with two artifacts equipped on the 360 x 640 window.
TEST_F(ArtifactScreen, Pictures) {
    // The first and last slots are filled and the middle two left empty, so one picture covers
    // both looks; the third artifact stays in the stash unequipped.
    const auto lamp = add("cb1", 4), pick = add("cf1", 2);
    add("cd1");
    ZL_Status::setEquippedCollectible(0, lamp);
    ZL_Status::setEquippedCollectible(3, pick);
    ZL_Status::tutorialCounter = 100;
    screen->show();
    // Brings the header's values up to date before the picture is taken.
    screen->update(16);
    qp::Bitmap shot;
    // The assignment sits inside the macro so that a fatal failure while rendering ends the test
    // here, before an empty bitmap is compared with the stored picture.
    ASSERT_NO_FATAL_FAILURE(shot = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(shot, "artifact_equip_360");
}

}  // namespace
