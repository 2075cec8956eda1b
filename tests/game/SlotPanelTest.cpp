// The slot panel: its slides and their sounds, the stat rules with the
// slot's boosts, the combo line, LVL UP, DESTROY, BUILD and the per-frame
// work.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_BuyUpgradeSkillBar.h"
#include "p_menuBar/ZL_ShowBuildMenuBar.h"
#include "p_menuBar/ZL_StatGrid.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_util/ZL_CustomClip.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;

// Each test starts with a parked panel and a slot that has no worker run behind it. showWorker()
// fills the panel and brings it up; tests then change the slot, gold or worker and watch what the
// panel reads again.
class SlotPanel : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        panel = ZL_MenuBar::create<ZL_ShowBuildMenuBar>(ZL_Static::layerMenuBar, play);
        slot = std::make_shared<ZL_SlotVariable>();
        // An index unlike the 2 that the destroy test selects, so that it can tell the shown slot
        // from the selected one.
        slot->buildingIndex = 7;
        // Set by hand because the slot itself is not updated in these tests. The duration box
        // shows this text as it stands.
        slot->stringTime = "00:04:59";
    }
    void TearDown() override {
        panel->destroy();
        panel.reset();
        Fixture::TearDown();
    }
    // What the play state does for a tap on a slot with a worker.
    void showWorker(const std::string& id) {
        auto w = workerPtr(id);
        // Raises a worker without a level to 1 and keeps a higher level that the test has already
        // set.
        unlockAt(*w, std::max(1.0, w->level));
        // The panel is filled and switched to its worker buttons before it slides up. Half a
        // second is enough for the slide to end, so callers find it at PANEL_TOP.
        panel->createClip(w, slot);
        panel->setMenu(false);
        panel->show();
        advance(0.5);
    }
    std::string stat(ZL_StatGrid::Box box) const { return panel->stats().value(box); }
    std::shared_ptr<ZL_ShowBuildMenuBar> panel;
    std::shared_ptr<ZL_SlotVariable> slot;
};

// Up: on the whole pixel at or below where its height puts it.
const double PANEL_TOP = std::ceil(SCREEN_H - ZL_ShowBuildMenuBar::PANEL_HEIGHT * S);

// A parked panel is still visible, so visibility cannot tell up from down; hiding() and the height
// do. The back key closes a raised panel with one click and does nothing audible to a parked one.
TEST_F(SlotPanel, ParkedAtFirstAndTheBackKeyLeavesItSilent) {
    EXPECT_TRUE(panel->hiding());
    EXPECT_EQ(panel->sprite()->y(), SCREEN_H);
    EXPECT_TRUE(panel->sprite()->visible());
    EXPECT_EQ(panel->toY(), PANEL_TOP);
    play->backButtonPressed();
    EXPECT_EQ(soundText(), "");

    showWorker("w1");
    EXPECT_EQ(panel->sprite()->y(), PANEL_TOP);
    EXPECT_FALSE(panel->hiding());
    play->backButtonPressed();
    EXPECT_EQ(soundText(), "click");
    // Longer than the slide down. Its end drops the picture but not the worker, which
    // prevUpgrade() still returns.
    advance(1);
    EXPECT_EQ(panel->sprite()->y(), SCREEN_H);
    // Parked, still visible, its picture gone, the worker remembered.
    EXPECT_TRUE(panel->sprite()->visible());
    EXPECT_EQ(panel->buildingClip(), nullptr);
    EXPECT_EQ(panel->prevUpgrade(), workerPtr("w1"));
}

// A tap on the arrow clicks by itself and then calls for the slide down, which clicks again if the
// panel was up. While it is already going down the second click is missing.
TEST_F(SlotPanel, TheArrowClicksOnceMoreThanTheSlide) {
    showWorker("w1");
    tap(*panel->arrow());
    EXPECT_EQ(soundText(), "click click");
    EXPECT_TRUE(panel->hiding());
    // Sliding down already: only the arrow's own click.
    advance(0.2);
    clearLogs();
    tap(*panel->arrow());
    EXPECT_EQ(soundText(), "click");
    // The press tint is gone again once the touch has ended.
    EXPECT_EQ(panel->arrow()->color(), 0xFFFFFFu);
}

TEST_F(SlotPanel, ShowDuringTheSlideDownJumpsToTheBottomFirst) {
    showWorker("w1");
    panel->hide();
    // The slide down takes longer than half a second. The two checks make sure the panel really is
    // between its ends, since otherwise the jump below would prove nothing.
    advance(0.5);
    ASSERT_GT(panel->sprite()->y(), PANEL_TOP);
    ASSERT_LT(panel->sprite()->y(), SCREEN_H);
    panel->show();
    // Checked before time moves on: show() itself puts the panel at the bottom, and the new slide
    // starts from there.
    EXPECT_EQ(panel->sprite()->y(), SCREEN_H);
    advance(0.5);
    EXPECT_EQ(panel->sprite()->y(), PANEL_TOP);
    // The old slide's end never runs: the picture stays.
    advance(1);
    EXPECT_NE(panel->buildingClip(), nullptr);
    EXPECT_EQ(panel->sprite()->y(), PANEL_TOP);
    // A show while up does not move it.
    panel->show();
    EXPECT_EQ(panel->sprite()->y(), PANEL_TOP);
}

TEST_F(SlotPanel, EveryRefreshStartsTheWorkersPictureAgainAndAnotherWorkerBringsItsOwn) {
    showWorker("w1");
    // Held here so that the old clip can still be examined after the panel has replaced it.
    const std::shared_ptr<qp::MovieClip> clip = panel->buildingClip();
    ASSERT_NE(clip, nullptr);
    // With more than two frames, frame 1 is neither the first nor the last, so reaching it shows a
    // clip that runs on from its start.
    ASSERT_GT(clip->numFrames(), 2);
    const std::vector<qp::TexturePtr> w1Frames = clip->frames();
    const qp::DisplayObjectContainer* tileLayer = clip->parent();
    // Asks the panel for its clip on each call, because createClip may have put another object in
    // place. The clip must be at frame 0, playing and in the same layer.
    const auto startsAgainAndRuns = [&](const char* after) {
        SCOPED_TRACE(after);
        const qp::MovieClip& now = *panel->buildingClip();
        EXPECT_EQ(now.currentFrame(), 0);
        EXPECT_TRUE(now.isPlaying());
        EXPECT_EQ(now.parent(), tileLayer);
        // Frame 1 lasts from 1 to 2 frame times after the start. 1.5 lands in its middle, clear of
        // rounding at either edge.
        advance(1.5 / ZL_ShowBuildMenuBar::CLIP_FPS);
        EXPECT_EQ(now.currentFrame(), 1);
    };
    // The clip has to be away from frame 0 first, or a restart could not be seen. The count bounds
    // the loop in case the clip stands still, and the check after it then fails.
    for (int i = 0; i < clip->numFrames() && clip->currentFrame() == 0; ++i) advance(1 / ZL_ShowBuildMenuBar::CLIP_FPS);
    ASSERT_NE(clip->currentFrame(), 0);
    panel->refreshDesc();
    startsAgainAndRuns("refresh");
    panel->createClip(workerPtr("w1"), slot);
    startsAgainAndRuns("the same worker filled in again");
    EXPECT_EQ(panel->buildingClip()->frames(), w1Frames);

    unlockAt(worker("w2"), 1);
    panel->createClip(workerPtr("w2"), slot);
    ASSERT_NE(panel->buildingClip(), nullptr);
    EXPECT_NE(panel->buildingClip()->frames(), w1Frames);
    startsAgainAndRuns("another worker");
    // The first worker's clip has been taken out of the display tree and does not stay behind the
    // new one.
    EXPECT_EQ(clip->parent(), nullptr);

    panel->createClip(nullptr, nullptr);
    EXPECT_EQ(panel->buildingClip(), nullptr);
}

TEST_F(SlotPanel, StatsCountTheSlotsBoosts) {
    ZL_Upgrade& w2 = worker("w2");
    // The flat boost is added before the fraction is applied: (100 + 10) * 1.5 = 165. The other
    // order would give 160.
    slot->boosterDPS = 10;
    slot->boosterDPSMult = 0.5;
    showWorker("w2");
    // Pins the worker's own value, on which the 165 below rests.
    ASSERT_EQ(w2.calculateDPS(0), 100);
    EXPECT_EQ(stat(ZL_StatGrid::DPS), "165");
    EXPECT_EQ(stat(ZL_StatGrid::DURATION), "00:04:59");
    EXPECT_EQ(stat(ZL_StatGrid::CHANCE), "29%");
    // Changed after the panel was filled: refreshDesc() reads the slot again and adds its share to
    // the worker's, 0.29 + 0.28 = 57%.
    slot->boosterTreasureChance = 0.28;
    panel->refreshDesc();
    EXPECT_EQ(stat(ZL_StatGrid::CHANCE), "57%");
    EXPECT_EQ(panel->labelName()->text(), "Old Prospector");
    EXPECT_EQ(panel->labelLevel()->text(), "LVL 1");
}

TEST_F(SlotPanel, ComboLine) {
    struct Case {
        double dps, dpc, dpsMult, dpcMult, crit, treasure, gold, pay;
        const char* text;
    };
    // Flat boosts are cut to whole numbers, 12.7 to 12, and fractions become percent, 1.5 to 150%.
    // Boosts of zero are left out, and with none set the line is empty, without its "Combo"
    // heading.
    const Case cases[] = {
        {12.7, 0, 0, 0, 0, 0, 0.25, 0, "Combo : DPS +12, Gold Gained +25%"},
        {0, 0, 0, 0, 0, 0, 0, 0, ""},
        {0, 3, 0, 0.29, 0.05, 0, 0, 0, "Combo : DPC +3, DPC +29%, Critical Click +5%"},
        {1, 0, 0.1, 0, 0, 0.07, 0, 1.5, "Combo : DPS +1, DPS +10%, Find Item +7%, Pay Time +150%"},
    };
    for (const Case& c : cases) {
        // A new slot for each case, so no boost carries over from the one before.
        ZL_SlotVariable s;
        s.boosterDPS = c.dps;
        s.boosterDPC = c.dpc;
        s.boosterDPSMult = c.dpsMult;
        s.boosterDPCMult = c.dpcMult;
        s.boosterCritClickChance = c.crit;
        s.boosterTreasureChance = c.treasure;
        s.boosterGoldGainedMult = c.gold;
        s.boosterBonusGoldAfterMult = c.pay;
        EXPECT_EQ(ZL_ShowBuildMenuBar::getBoosterDesc(s), c.text);
    }
    // The same boosts as the first case, this time through the panel, to show that it uses this
    // text for the slot it was given.
    slot->boosterDPS = 12.7;
    slot->boosterGoldGainedMult = 0.25;
    showWorker("w1");
    EXPECT_EQ(panel->labelCombo()->text(), "Combo : DPS +12, Gold Gained +25%");
    // Two units under the description.
    EXPECT_EQ(panel->labelCombo()->y(), panel->labelDesc()->y() + panel->labelDesc()->height() + 2);
}

TEST_F(SlotPanel, LevelUpBuysOneLevelAtTheSinglePrice) {
    ZL_Upgrade& w1 = worker("w1");
    unlockAt(w1, 1);
    // Whatever multiple the worker list is set to.
    auto list = ZL_MenuBar::create<ZL_UpgradesMenuBar>(ZL_Static::layerMenuBar, play);
    while (list->currentBuyMethod() != 3) list->onBuyMultiplePressed();
    // Out of sight, the list takes no tap meant for the panel below.
    list->sprite()->setVisible(false);
    showWorker("w1");
    // The price of one level, although the list stands at another buying multiple. 100 - 34 leaves
    // the 66 checked below.
    EXPECT_EQ(panel->labelPrice()->text(), "34 G");
    setGold(100);
    clearLogs();
    tap(*panel->buttonUpgrade());
    EXPECT_EQ(w1.level, 2);
    EXPECT_EQ(ZL_Status::gold(), 66);
    EXPECT_EQ(commandLog, Log{"recalcUpgrades @"});
    EXPECT_EQ(soundText(), "buy");
    // Refilled for the new level and the next price.
    EXPECT_EQ(panel->labelLevel()->text(), "LVL 2");
    EXPECT_EQ(panel->labelPrice()->text(), "48 G");

    // Short of gold: the denied sound and nothing else.
    clearLogs();
    // One gold under the price of 48.
    setGold(47);
    tap(*panel->buttonUpgrade());
    EXPECT_EQ(w1.level, 2);
    EXPECT_EQ(ZL_Status::gold(), 47);
    EXPECT_EQ(soundText(), "denied");
    EXPECT_TRUE(play->commands.empty());

    // The frame's pass follows the gold, parked as well.
    panel->hide();
    advance(1);
    // The 47 gold set above is still there, so the button goes off. At exactly 48 it comes back,
    // with the panel down the whole time.
    panel->update(16);
    EXPECT_FALSE(panel->buttonUpgrade()->isEnabled());
    setGold(48);
    panel->update(16);
    EXPECT_TRUE(panel->buttonUpgrade()->isEnabled());
    // The slot's time text is copied to the box in update(), so no refreshDesc() is needed for it
    // to follow.
    slot->stringTime = "00:01:00";
    panel->update(16);
    EXPECT_EQ(stat(ZL_StatGrid::DURATION), "00:01:00");
    // No ground yet: no per-frame work.
    ZL_Status::levels.clear();
    // The box must keep the older 00:01:00, which shows that update() stopped before reading the
    // slot.
    slot->stringTime = "00:00:30";
    panel->update(16);
    EXPECT_EQ(stat(ZL_StatGrid::DURATION), "00:01:00");
    list->destroy();
}

TEST_F(SlotPanel, DestroyEmptiesTheSlotItShows) {
    showWorker("w1");
    ZL_Static::selectedSlotIndex = 2;  // the selection moved meanwhile
    setGold(10);
    clearLogs();
    tap(*panel->buttonDestroy());
    EXPECT_EQ(soundText(), "denied");
    // The command carries no slot number, so the panel first sets the selection back to the slot
    // it shows, 7 and not 2.
    EXPECT_EQ(ZL_Static::selectedSlotIndex, 7);
    EXPECT_EQ(play->commands, Log{"destroyBuilding"});
    // The worker is forgotten but the slot is kept, since the panel still stands for that place.
    // The gold does not change, so removing a worker neither costs nor refunds.
    EXPECT_EQ(panel->prevUpgrade(), nullptr);
    EXPECT_EQ(panel->m_prevSlotVar, slot);
    EXPECT_EQ(ZL_Status::gold(), 10);
}

TEST_F(SlotPanel, AnEmptySlotShowsBuildAndStaysUp) {
    showWorker("w1");
    // The shown worker ends its shift while the panel is up.
    panel->createClip(nullptr, nullptr);
    // No show() follows: refilling with nothing and switching to the build menu must leave the
    // panel where it is.
    panel->setMenu(true);
    EXPECT_FALSE(panel->hiding());
    EXPECT_EQ(panel->sprite()->y(), PANEL_TOP);
    EXPECT_TRUE(panel->buttonBuild()->visible());
    EXPECT_FALSE(panel->buttonDestroy()->visible());
    EXPECT_FALSE(panel->buttonUpgrade()->visible());
    EXPECT_FALSE(panel->labelSkill()->visible());
    EXPECT_TRUE(panel->skills().empty());
    EXPECT_EQ(panel->labelName()->text(), "");
    // Without a slot or worker the boxes are set to zeros and do not keep the last worker's
    // numbers.
    EXPECT_EQ(stat(ZL_StatGrid::DURATION), "0");
    EXPECT_EQ(stat(ZL_StatGrid::CHANCE), "0%");
    EXPECT_EQ(stat(ZL_StatGrid::DPC), "0");
    EXPECT_EQ(stat(ZL_StatGrid::DPS), "0");
    clearLogs();
    tap(*panel->buttonBuild());
    EXPECT_EQ(play->commands, Log{"showUpgradeMenuWithBuild"});
    EXPECT_EQ(soundText(), "click");
    // BUILD asks for the worker list and leaves the panel up.
    EXPECT_FALSE(panel->hiding());
}

TEST_F(SlotPanel, SkillIconsShowTheirStateAndOpenTheDialogSilently) {
    auto dialog = ZL_MenuBar::create<ZL_BuyUpgradeSkillBar>(ZL_Static::layerWarning, play);
    // Hidden first, so that finding it visible later proves the icon opened it.
    dialog->sprite()->setVisible(false);
    // The panel is never handed the dialog and reaches it through this static.
    ZL_Static::buyUpgradeSkillBar = dialog;
    ZL_Upgrade& w1 = worker("w1");
    unlockAt(w1, 10);
    w1.skills[0]->locked = false;
    showWorker("w1");
    ASSERT_EQ(panel->skills().size(), 2u);
    // The frame tells the state. Level 10 is short of the 25 that the second skill needs.
    EXPECT_EQ(panel->skills()[0]->currentFrame(), 1);  // bought
    EXPECT_EQ(panel->skills()[1]->currentFrame(), 2);  // level 25 needed
    // The clip's name ends in the skill's index.
    EXPECT_EQ(panel->skills()[1]->name(), "skillImage1");
    // 2 below "SKILL", 5 apart.
    const ZL_CustomClip& first = *panel->skills()[0];
    EXPECT_EQ(first.y(), panel->labelSkill()->y() + panel->labelSkill()->height() + 2);
    EXPECT_EQ(panel->skills()[1]->x(), first.x() + first.width() + 5);

    const qp::Point p = centreOf(*panel->skills()[1]);
    touch(qp::TouchPhase::Began, p);
    EXPECT_EQ(panel->skills()[1]->color(), ZL_ShowBuildMenuBar::PRESSED_TINT);
    // Cleared between press and release: the opening happens on the release, and that is the part
    // that must be silent.
    clearLogs();
    touch(qp::TouchPhase::Ended, p);
    EXPECT_EQ(panel->skills()[1]->color(), 0xFFFFFFu);
    EXPECT_TRUE(dialog->sprite()->visible());
    EXPECT_EQ(dialog->upgradeSkill, w1.skills[1]);
    EXPECT_EQ(dialog->title()->text(), "LOCKED");
    EXPECT_EQ(soundText(), "");
    // TearDown destroys just the panel, so the test takes its own dialog down.
    dialog->destroy();
}

// However long the level text, it stays on its plate, clear of the plate's
// slanted left end (8 design units wide as drawn).
TEST_F(SlotPanel, TheLevelTextStaysOnItsPlate) {
    // From one digit to seven, which makes the widest text.
    for (double level : {1.0, 25.0, 1234.0, 1234567.0}) {
        SCOPED_TRACE(level);
        worker("w1").level = level;
        showWorker("w1");
        // The full number must be there, so the fit below cannot come from a shortened text.
        ASSERT_EQ(panel->labelLevel()->text(), "LVL " + qp::numberToString(level));
        // Both rectangles are in screen pixels, which is why the 8 design units are multiplied by
        // S and the plate's end is compared with SCREEN_W.
        const qp::Rect label = panel->labelLevel()->bounds(nullptr);
        const qp::Rect plate = panel->labelLevel()->parent()->getChildByName("levelBGImage")->bounds(nullptr);
        EXPECT_GE(label.x, plate.x + 8 * S);
        EXPECT_LE(label.x + label.width, plate.x + plate.width);
        EXPECT_NEAR(plate.x + plate.width, SCREEN_W, 1e-9);
    }
}

// Up, the panel's strip covers the screen down to its last row of pixels.
TEST_F(SlotPanel, UpItCoversTheScreenToItsLastRow) {
    showWorker("w1");
    EXPECT_EQ(panel->sprite()->y(), PANEL_TOP) << "on a whole pixel";
    const qp::Bitmap frame = qtest::renderStage(*backend, *stage);
    // Left edge, middle and right edge of the lowest row. The frame stores red, green, blue and
    // alpha from the high byte down, so the colour moves up by 8 bits and full opacity fills the
    // low byte.
    for (int x : {0, SCREEN_W / 2, SCREEN_W - 1})
        EXPECT_EQ(frame.pixel(x, SCREEN_H - 1), uint32_t{ZL_ShowBuildMenuBar::BACKGROUND_COLOR} << 8 | 0xFF) << x;
}

TEST_F(SlotPanel, Looks) {
    ZL_Upgrade& w1 = worker("w1");
    // Level 12 with the first skill bought puts two different skill icons into the picture, and
    // the boosts add the combo line.
    unlockAt(w1, 12);
    w1.skills[0]->locked = false;
    slot->boosterDPS = 12.7;
    slot->boosterGoldGainedMult = 0.25;
    setGold(1000);
    showWorker("w1");
    // Brings the button's state and the time text up to date with the gold and the slot before the
    // picture is taken.
    panel->update(16);
    // The worker stands still for the picture.
    qp::defaultJuggler().remove(panel->buildingClip().get());
    qp::Bitmap frame;
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "slot_panel_360x640");
}

}  // namespace
