// The worker list: prices by multiple, purchases and builds in their exact
// orders, reveals and the portal, the tutorial's hold on it, the stat boxes
// and the place of the row buttons.
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_menuBar/ZL_BuyUpgradeSkillBar.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "qp/display/Image.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_util/ZL_TimeFormat.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;

// Puts a new worker list on the menu layer for each test, wired to the fixture's recording play
// state. Tests call the list's handlers directly or tap its buttons, then read texts, gold and
// logs.
class WorkerList : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        list = ZL_MenuBar::create<ZL_UpgradesMenuBar>(ZL_Static::layerMenuBar, play);
        // A step past those at which the tutorial holds the list open or the list sends tutorial
        // commands; tests about the tutorial set their own step.
        ZL_Status::tutorialCounter = 5;
        list->hide();
        // Drops whatever creating and hiding the list has logged, so each test starts from empty
        // logs.
        clearLogs();
    }
    void TearDown() override {
        // The list goes first, while the layers and play state it was made with are still in
        // place.
        list->destroy();
        list.reset();
        Fixture::TearDown();
    }
    // The row is a position in the list, not a worker id, and it must exist: the button and label
    // pointers are used unchecked.
    std::string buyText(int row, const char* label) const { return list->buttonBuy(row)->label(label)->text(); }
    std::string buildText(int row, const char* label) const { return list->buttonBuild(row)->label(label)->text(); }
    // Presses the multiple button until the wanted method comes round. The methods cycle through 0
    // to 3 (x1, x10, x100, x1000), so any other number would loop for ever.
    void setMultiple(int method) {
        while (list->currentBuyMethod() != method) list->onBuyMultiplePressed();
    }
    bool shown() const { return list->sprite()->visible(); }
    std::shared_ptr<ZL_UpgradesMenuBar> list;
};

TEST_F(WorkerList, PricesForEachMultiple) {
    worker("w2").shown = true;
    // A newly shown worker needs refreshContent to get its row; a change to a worker that already
    // has one needs only refreshScrollContainer.
    list->refreshContent();
    ASSERT_EQ(list->numRows(), 2);
    struct Case {
        int method;
        const char* label;
        const char* lockedPrice;  // w1, locked: always the unlock
        const char* w2Price;      // w2 at level 1
    };
    unlockAt(worker("w2"), 1);
    list->refreshScrollContainer();
    // The w2 prices follow 3 * initialPrice * (1 + priceMult * level²), summed over the levels
    // bought. At level 1 that is 3.45, shown as 3. Levels 1 to 10 sum to 30 + 0.45 * 385 = 203.25,
    // and levels 1 to 100 to 152557.5, cut to 152.55K.
    const Case cases[] = {
        {0, "x1", "30 G", "3 G"},
        {1, "x10", "30 G", "203.25 G"},
        {2, "x100", "30 G", "152.55K G"},
        {3, "x1000", "30 G", "150.22M G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        setMultiple(c.method);
        EXPECT_EQ(list->frame().labelXTimes()->text(), c.label);
        EXPECT_EQ(buyText(0, "labelName"), "UNLOCK");
        EXPECT_EQ(buyText(0, "labelPrice"), c.lockedPrice);
        EXPECT_EQ(buyText(1, "labelName"), "LVL UP");
        EXPECT_EQ(buyText(1, "labelPrice"), c.w2Price);
    }
    // Four steps come back to x1.
    list->onBuyMultiplePressed();
    EXPECT_EQ(list->frame().labelXTimes()->text(), "x1");
    EXPECT_EQ(list->currentBuyMethod(), 0);
}

TEST_F(WorkerList, ThePriceShownIsThePriceTaken) {
    worker("w2").shown = true;
    list->refreshContent();
    unlockAt(worker("w2"), 1);
    // Ten levels at once carry the fraction of the unfloored sum...
    setMultiple(1);
    setGold(1000);
    list->onBuyPressed(1);
    EXPECT_EQ(worker("w2").level, 11);
    // 203.25 has an exact binary form, so the gold can be compared without a tolerance.
    EXPECT_EQ(ZL_Status::gold(), 1000 - 203.25);
    // ...where ten single levels take 200.
    worker("w2").level = 1;
    setMultiple(0);
    setGold(1000);
    // Each single price loses its own fraction: 3 + 4 + 7 + 10 + 14 + 19 + 25 + 31 + 39 + 48 =
    // 200, against 203.25 for the same levels in one purchase.
    for (int i = 0; i < 10; ++i) list->onBuyPressed(1);
    EXPECT_EQ(worker("w2").level, 11);
    EXPECT_EQ(ZL_Status::gold(), 800);

    // A locked worker in x1000 is unlocked at level 1 for its unlock price.
    setMultiple(3);
    // Exactly the unlock price: an equal amount of gold is enough.
    setGold(30);
    list->onBuyPressed(0);
    EXPECT_FALSE(worker("w1").locked);
    EXPECT_EQ(worker("w1").level, 1);
    EXPECT_EQ(ZL_Status::gold(), 0);
    // And from now on the row shows its level and x1000 price.
    EXPECT_EQ(list->rowText(0, "labelLevel"), "LVL 1");
    EXPECT_EQ(buyText(0, "labelName"), "LVL UP");
}

TEST_F(WorkerList, APurchaseInItsOrder) {
    setGold(100);
    // At step 1 the purchase also moves the tutorial on, which adds putTutorial2 to the log.
    ZL_Status::tutorialCounter = 1;
    list->onBuyPressed(0);
    EXPECT_EQ(ZL_Status::gold(), 70);
    // The totals are rebuilt before the sound, the tutorial moves on after it.
    EXPECT_EQ(commandLog, (Log{"recalcUpgrades @", "putTutorial2 @buy"}));
    EXPECT_EQ(ZL_Status::tutorialCounter, 2);
    EXPECT_EQ(cloud->infos, Log{"Unlocked Building::Unlock Mole Digger"});
    // The next worker is revealed, locked.
    ASSERT_EQ(list->numRows(), 2);
    EXPECT_TRUE(worker("w2").shown);
    EXPECT_EQ(list->rowText(1, "labelLevel"), "LOCKED");
    EXPECT_EQ(buyText(1, "labelName"), "UNLOCK");
    // A locked worker cannot be built, so its row has no BUILD button yet.
    EXPECT_FALSE(list->buttonBuild(1)->visible());

    // A level-up of an earlier worker reveals nothing more.
    clearLogs();
    list->onBuyPressed(0);
    EXPECT_EQ(cloud->infos, Log{"Upgraded Building::Upgrade Mole Digger"});
    EXPECT_EQ(list->numRows(), 2);
    EXPECT_EQ(worker("w1").level, 2);
    // 30 * 1.15 = 34.5, cut to 34.
    EXPECT_EQ(ZL_Status::gold(), 70 - 34) << "the first level after the unlock";

    // Short of gold: denied, nothing else.
    clearLogs();
    setGold(1);
    list->onBuyPressed(0);
    EXPECT_EQ(soundText(), "denied");
    // Not even a recalculation is sent when the purchase is refused.
    EXPECT_TRUE(play->commands.empty());
    EXPECT_EQ(worker("w1").level, 2);
    EXPECT_EQ(ZL_Status::gold(), 1);
}

TEST_F(WorkerList, TheLastWorkerOffersThePortalWhenEverySkillIsOpen) {
    // With every worker shown, row 2 is w3, the last of the table.
    for (const char* id : {"w2", "w3"}) worker(id).shown = true;
    list->refreshContent();
    setGold(1e6);
    // This press unlocks w3, but skills are still locked, so the portal stays away.
    list->onBuyPressed(2);
    EXPECT_FALSE(ZL_Status::showPortal);
    // Opens the skills by their flags alone, with no purchase that could log events or take gold.
    for (const auto& w : ZL_Status::upgrades)
        for (const auto& s : w->skills) s->locked = false;
    // Twice, because the portal event is logged at each purchase that meets the condition, also
    // when showPortal is already set.
    for (int i = 0; i < 2; ++i) {
        clearLogs();
        list->onBuyPressed(2);
        EXPECT_TRUE(ZL_Status::showPortal);
        EXPECT_EQ(cloud->infos, (Log{"Upgraded Building::Upgrade Drill Rig", "Portal::Portal Shown"}));
    }
    // No worker follows w3, so its purchases add no row.
    EXPECT_EQ(list->numRows(), 3);
}

TEST_F(WorkerList, UnlockingTheLastLockedWorkerCompletesTheUnlockAllAchievement) {
    ZL_XmlRecord record("achievement", "");
    record.addChild(ZL_XmlRecord("id", "all"));
    record.addChild(ZL_XmlRecord("unlockAllUpgrades", "1"));
    ZL_AchievementHandler& handler = ZL_AchievementHandler::getInstance();
    // The handler is a singleton: it is emptied here and again at the end, so that this
    // achievement neither meets leftovers nor stays behind for other tests.
    handler.reset();
    handler.achievementUnlockAllUpgrade = std::make_shared<ZL_Achievement>(record);
    for (const char* id : {"w2", "w3"}) worker(id).shown = true;
    list->refreshContent();
    setGold(1e6);
    // Unlocks w3 and w1 before w2: what counts is that no worker is left locked, not that the last
    // one in the table was bought.
    list->onBuyPressed(2);
    list->onBuyPressed(0);
    EXPECT_FALSE(handler.achievementUnlockAllUpgrade->achieved);
    list->onBuyPressed(1);
    EXPECT_TRUE(handler.achievementUnlockAllUpgrade->achieved);
    EXPECT_EQ(handler.pendingAchievement.size(), 1u);
    handler.reset();
}

TEST_F(WorkerList, BuildFromTheBarOrFromASlot) {
    ZL_Upgrade& w1 = worker("w1");
    unlockAt(w1, 1);
    setGold(1000);
    // From the in-game bar: shown, but off whatever the gold.
    list->showUpgrade(false);
    list->update(16);
    EXPECT_TRUE(list->buttonBuild(0)->visible());
    EXPECT_FALSE(list->buttonBuild(0)->isEnabled());
    EXPECT_EQ(buildText(0, "labelName"), "BUILD");
    // The buildingPrice of 2 comes to 6 here, as the initialPrice of 10 comes to an unlock price
    // of 30.
    EXPECT_EQ(buildText(0, "labelPrice"), "6 G");
    // A stale press builds nothing.
    clearLogs();
    // Called directly, past the disabled button: the handler has to refuse by itself. It still
    // clicks.
    list->onBuildPressed(0);
    EXPECT_EQ(soundText(), "click");
    EXPECT_TRUE(play->commands.empty());
    EXPECT_EQ(ZL_Status::gold(), 1000);

    // From an empty slot: on as soon as the gold covers it.
    setGold(5);
    list->showUpgrade(true);
    // Changing the gold does not touch the buttons; update() compares it with the price and
    // switches them on or off.
    list->update(16);
    EXPECT_FALSE(list->buttonBuild(0)->isEnabled());
    setGold(6);
    list->update(16);
    EXPECT_TRUE(list->buttonBuild(0)->isEnabled());
    clearLogs();
    // Takes the place of the fixture's callback, so it has to write commandLog itself. Without the
    // numOfBuilding it sets, the row could not turn to BUILT, since the recording state carries
    // out no command.
    play->onCommand = [this, &w1](const std::string& c) {
        commandLog.push_back(c + " @" + soundText());
        if (c == "destroyAndBuildBuilding") w1.numOfBuilding = 1;  // what the play state does
    };
    // A real tap through the touch processor, so the button must be enabled and within reach,
    // unlike with the direct handler calls above.
    tap(*list->buttonBuild(0));
    EXPECT_EQ(ZL_Status::gold(), 0);
    // The build command carries no argument; the chosen worker reaches the play state through
    // selectedUpgrade.
    EXPECT_EQ(ZL_Static::selectedUpgrade, workerPtr("w1"));
    // The build command goes out before any sound; by the time the description is hidden, both
    // "build" and "click" have played.
    EXPECT_EQ(commandLog, (Log{"destroyAndBuildBuilding @", "hideBuildDesc @build click"}));
    EXPECT_EQ(cloud->infos, Log{"Build Building::Build Mole Digger"});
    EXPECT_FALSE(shown());
    // Built: no price, off, until it leaves its slot.
    EXPECT_EQ(buildText(0, "labelName"), "BUILT");
    EXPECT_EQ(buildText(0, "labelPrice"), "");
    list->showUpgrade(true);
    setGold(1000);
    list->update(16);
    EXPECT_FALSE(list->buttonBuild(0)->isEnabled());
    w1.numOfBuilding = 0;
    list->refreshScrollContainer();
    EXPECT_EQ(buildText(0, "labelName"), "BUILD");
}

TEST_F(WorkerList, TheStepTwoBuildEndsTheTutorialsHoldAndShowsTheHelpOnce) {
    unlockAt(worker("w1"), 1);
    setGold(100);
    ZL_Status::tutorialCounter = 2;
    list->showUpgrade(true);
    // Opening the list at step 2 asks for the hint again, since the build is still to be done.
    EXPECT_EQ(play->commands, Log{"putTutorial2"});
    // Held open at step 2.
    play->backButtonPressed();
    EXPECT_TRUE(shown());
    clearLogs();
    list->onBuildPressed(0);
    EXPECT_EQ(ZL_Status::tutorialCounter, 3);
    EXPECT_EQ(play->commands, (Log{"destroyAndBuildBuilding", "makeTutorialInvisible", "hideBuildDesc"}));
    EXPECT_FALSE(shown());
    // SetUp emptied the help marks, so this one comes from the build.
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_BUILD));
}

TEST_F(WorkerList, TheBackKeyByStep) {
    struct Case {
        int step;
        bool closes;
        Log commands;
    };
    const Case cases[] = {
        {0, true, {"makeTutorialVisible", "hideBuildDesc"}},
        {1, false, {}},
        {2, false, {}},
        {3, true, {"hideBuildDesc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ZL_Status::tutorialCounter = c.step;
        // The back key sends the same commands and click whether the list is open or already
        // hidden; only visibility depends on the state before.
        for (bool wasShown : {true, false}) {
            list->sprite()->setVisible(wasShown);
            clearLogs();
            play->backButtonPressed();
            EXPECT_EQ(play->commands, c.commands);
            EXPECT_EQ(soundText(), c.closes ? "click" : "");
            // Still open only if it was open and the step holds it: steps 1 and 2.
            EXPECT_EQ(shown(), wasShown && !c.closes);
        }
    }
    // Showing by step.
    const std::pair<int, Log> shows[] = {{0, {"makeTutorialInvisible"}}, {1, {"putTutorial1b"}}, {4, {}}};
    // Steps 0 and 1 each send their own command on showing; step 4 stands for the time after the
    // tutorial, when nothing is sent.
    for (const auto& [step, commands] : shows) {
        ZL_Status::tutorialCounter = step;
        clearLogs();
        list->show();
        EXPECT_EQ(play->commands, commands) << step;
    }
}

TEST_F(WorkerList, TheMultipleLastsAsLongAsTheList) {
    setMultiple(2);
    // Hiding, reopening and rebuilding the rows must each leave the multiple alone.
    list->hide();
    list->showUpgrade(false);
    list->refreshContent();
    EXPECT_EQ(list->currentBuyMethod(), 2);
    EXPECT_EQ(list->frame().labelXTimes()->text(), "x100");
}

TEST_F(WorkerList, StatBoxes) {
    for (const char* id : {"w2", "w3"}) worker(id).shown = true;
    list->refreshContent();
    // Locked: the level-1 values.
    EXPECT_EQ(list->statText(0, "duration"), "00:05:00");
    EXPECT_EQ(list->statText(0, "dpc"), "1");
    // 0.29 * 100 falls just under 29 in binary, so a plain cut would show 28%.
    EXPECT_EQ(list->statText(1, "chance"), "29%");
    EXPECT_EQ(list->statText(1, "dps"), "100");
    // Level 11 is ten steps above level 1: 300000 ms * (1 + 0.15 * 10) = 750000 ms, or 12:30, and
    // a dpc of 1 * (1 + 0.1 * 10) = 2.
    unlockAt(worker("w1"), 11);
    // A 48-hour shift raised by a boost fraction of 2.
    worker("w3").statsMultiplier = 2;
    list->refreshScrollContainer();
    EXPECT_EQ(list->statText(0, "duration"), "00:12:30");
    EXPECT_EQ(list->statText(0, "dpc"), "2");
    // 48 h * (1 + 2) = 144 h; hours run on past 24 instead of turning into days. The dps grows
    // alike, 50 * 3 = 150.
    EXPECT_EQ(list->statText(2, "duration"), "144:00:00");
    EXPECT_EQ(list->statText(2, "dps"), "150");
}

TEST_F(WorkerList, TheRowButtonsStandWhereTheTutorialPoints) {
    list->showUpgrade(true);
    // Forces the layout now: no frame is drawn in this test, and the bounds below are read from
    // the placed rows.
    list->contentList()->validate();
    const qp::Rect buy = list->buttonBuy(0)->bounds(nullptr);
    const qp::Rect build = list->buttonBuild(0)->bounds(nullptr);
    // Design units down the screen, times the scale: BUY spans 105 to 147 and BUILD 152 to 194. A
    // change to the row layout that moves them also moves what the tutorial hand points at.
    EXPECT_NEAR(buy.y, 105 * S, 1e-9);
    EXPECT_NEAR(buy.y + buy.height, 147 * S, 1e-9);
    EXPECT_NEAR(build.y, 152 * S, 1e-9);
    EXPECT_NEAR(build.y + build.height, 194 * S, 1e-9);
    // The right margin is 20 screen pixels and, unlike the heights, is not scaled.
    EXPECT_NEAR(buy.x + buy.width, SCREEN_W - 20, 1e-9);
    EXPECT_NEAR(build.x + build.width, SCREEN_W - 20, 1e-9);
    // Rows 180 high, 1 apart.
    worker("w2").shown = true;
    list->refreshContent();
    list->contentList()->validate();
    EXPECT_NEAR(list->buttonBuy(1)->bounds(nullptr).y - buy.y, 181 * S, 1e-9);
}

// However long the level text, it stays on its plate, clear of the plate's
// slanted left end (8 design units wide as drawn).
TEST_F(WorkerList, TheLevelTextStaysOnItsPlate) {
    const std::pair<double, const char*> levels[] = {
        {0, "LOCKED"}, {3, "LVL 3"}, {1234, "LVL 1.23K"}, {2.5e6, "LVL 2.5M"}, {123456789, "LVL 123.45M"}};
    list->showUpgrade(false);
    for (const auto& [level, text] : levels) {
        SCOPED_TRACE(text);
        // Level 0 stands for the locked row and has to come first, since the later cases leave w1
        // unlocked.
        if (level > 0) unlockAt(worker("w1"), level);
        list->refreshScrollContainer();
        ASSERT_EQ(list->rowText(0, "labelLevel"), text);
        const qp::Rect label = list->row(0)->getChildByName("labelLevel")->bounds(nullptr);
        const qp::Rect plate = list->row(0)->getChildByName("levelBGImage")->bounds(nullptr);
        // The left limit allows for the slant, 8 * 1.125 = 9 pixels; the right limit is the
        // plate's own edge.
        EXPECT_GE(label.x, plate.x + 8 * S);
        EXPECT_LE(label.x + label.width, plate.x + plate.width);
        EXPECT_NEAR(plate.x + plate.width, SCREEN_W, 1e-9) << "the plate keeps to the right edge";
    }
}

TEST_F(WorkerList, APriceThatIsNoNumberShowsButIsNeverPaid) {
    ZL_Upgrade& w1 = worker("w1");
    unlockAt(w1, 1);
    // Set after the unlock and before the list is shown, so the rows are written with these
    // prices.
    w1.initialPrice = std::numeric_limits<double>::infinity();
    w1.buildingPrice = std::numeric_limits<double>::quiet_NaN();
    list->showUpgrade(true);
    EXPECT_EQ(buyText(0, "labelPrice"), "InfinityVg G");
    EXPECT_EQ(buildText(0, "labelPrice"), "NaN G");
    // The largest finite amount is still below infinity, and no comparison with NaN is true. A
    // check that only refused when gold is less than the price would let the NaN price through.
    setGold(std::numeric_limits<double>::max());
    list->update(16);
    EXPECT_FALSE(list->buttonBuy(0)->isEnabled());
    EXPECT_FALSE(list->buttonBuild(0)->isEnabled());
    clearLogs();
    list->onBuyPressed(0);
    list->onBuildPressed(0);
    // A refused purchase plays "denied", while a refused build only clicks.
    EXPECT_EQ(soundText(), "denied click");
    EXPECT_EQ(w1.level, 1);
    EXPECT_EQ(ZL_Status::gold(), std::numeric_limits<double>::max());
    EXPECT_TRUE(play->commands.empty());
}

TEST_F(WorkerList, ASkillIconOpensTheDialogInEveryState) {
    auto dialog = ZL_MenuBar::create<ZL_BuyUpgradeSkillBar>(ZL_Static::layerWarning, play);
    // Hidden first, so that its being visible later can only come from the icon.
    dialog->sprite()->setVisible(false);
    ZL_Static::buyUpgradeSkillBar = dialog;
    list->showUpgrade(false);
    auto* icon = dynamic_cast<qp::DisplayObject*>(list->row(0)->getChildByName("skillImage0"));
    ASSERT_NE(icon, nullptr);
    // Worked out once: the press and the release have to land on the same point.
    const qp::Point p = centreOf(*icon);
    touch(qp::TouchPhase::Began, p);
    // The icon is tinted only while the finger is down; white, checked after the release, means no
    // tint.
    EXPECT_EQ(static_cast<qp::Image*>(icon)->color(), ZL_UpgradesMenuBar::PRESSED_TINT);
    clearLogs();
    touch(qp::TouchPhase::Ended, p);
    EXPECT_EQ(static_cast<qp::Image*>(icon)->color(), 0xFFFFFFu);
    EXPECT_TRUE(dialog->sprite()->visible());
    EXPECT_EQ(dialog->upgradeSkill, worker("w1").skills[0]);
    // The worker is locked: the dialog shows the lock.
    EXPECT_EQ(dialog->title()->text(), "LOCKED");
    EXPECT_EQ(soundText(), "click");
    // The fixture's tear-down only lets go of the shared pointer, so the dialog is taken down
    // here.
    dialog->destroy();
}

TEST_F(WorkerList, AHiddenListWritesItsRowsWhenItShows) {
    // Reads the text field in the row's own display tree instead of asking rowText, so a level
    // that is known to the list but not yet written to the screen is caught.
    auto levelOnScreen = [this] {
        auto* rowSprite = dynamic_cast<qp::DisplayObjectContainer*>(list->contentList()->itemAt(0));
        return static_cast<qp::TextField*>(rowSprite->getChildByName("labelLevel"))->text();
    };
    unlockAt(worker("w1"), 4);
    list->refreshScrollContainer();
    list->show();
    EXPECT_EQ(levelOnScreen(), "LVL 4");
    // A level bought from the slot panel while the list is closed.
    list->sprite()->setVisible(false);
    worker("w1").level = 5;
    // Refreshed while hidden: the new level may wait, but show() has to bring it to the screen.
    list->refreshScrollContainer();
    list->show();
    EXPECT_EQ(levelOnScreen(), "LVL 5");
}

TEST_F(WorkerList, Looks) {
    ZL_Upgrade& w1 = worker("w1");
    // One row for each look: w1 built with one of its two skills open, w2 unlocked but not built,
    // w3 locked.
    unlockAt(w1, 12);
    w1.skills[0]->locked = false;
    w1.numOfBuilding = 1;
    worker("w2").shown = true;
    unlockAt(worker("w2"), 3);
    worker("w3").shown = true;
    setGold(123456);
    list->refreshContent();
    list->showUpgrade(true);
    // Sets the buttons on or off for the current gold before the picture is taken.
    list->update(16);
    qp::Bitmap frame;
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    // The stored picture is tied to the 360 x 640 screen; another screen size needs another
    // picture.
    qtest::expectMatchesGolden(frame, "worker_list_360x640");
}

TEST(TimeFormat, HoursMinutesSeconds) {
    // Whole seconds only, with the rest cut: 59999.9 ms is 59 s. Negative and NaN times read as
    // zero. 3e9 ms is 3000000 s, which is 833 h and 20 min.
    const std::pair<double, const char*> cases[] = {
        {300000, "00:05:00"},  {750000, "00:12:30"}, {518400000, "144:00:00"}, {999, "00:00:00"},
        {59999.9, "00:00:59"}, {-5, "00:00:00"},     {std::nan(""), "00:00:00"},
        // Past what 32 bits of milliseconds hold: about 596 hours and on.
        {3e9, "833:20:00"},
    };
    for (auto [ms, text] : cases) EXPECT_EQ(ZL_TimeFormat::hoursMinutesSeconds(ms), text) << ms;
}

}  // namespace
