// The tutorial overlay on the play screen: every step's text and the
// control its hand points at, the box below the hand or above the controls
// at the bottom of the screen and always on it, a missing control, the step
// that frees the artifacts, and the overlay across a restart, the found-item
// notice and the back key.
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_gameState/ZL_TutorialOverlay.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_ground/ZL_Grounds.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_NewItemFoundBar.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "p_static/ZL_TutorialTargets.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/TextField.h"
#include "qp/runtime/Keys.h"
#include "qp/ui/Button.h"

namespace {

using T = ZL_TutorialTargets;

class TutorialOverlay : public playscreen::PlayScreenTest {
protected:
    const std::string& text() const { return play()->tutorialOverlay().label()->text(); }
    const qp::MovieClip& hand() const { return *play()->handTap(); }
    qp::Rect handBounds() const { return play()->handTap()->bounds(nullptr); }
    qp::Rect boxBounds() const { return play()->tutorialBox()->bounds(nullptr); }
    bool shown() const { return play()->handTap()->visible() && play()->tutorialBox()->visible(); }
    bool hidden() const { return !play()->handTap()->visible() && !play()->tutorialBox()->visible(); }

    // Where the hand's picture has its fingertip: 0.3 of its width in from
    // its left edge, at its top.
    qp::Point fingertip() const { return {hand().x() + hand().width() * 0.3, hand().y()}; }

    static void publish(const std::string& target, qp::Rect r) {
        T::put(target, [r] { return std::optional(r); });
    }
};

std::string pt(const qp::Point& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

constexpr double EPS = 1e-9;

// Every placing operation: its text, the control it points at, and where
// its box stands. Each control sits somewhere else, so a step that points
// at the wrong one misses; the stash's use button and the Combine button
// lie at the bottom of the screen.
TEST_F(TutorialOverlay, EachStepShowsItsTextAndPointsAtItsControl) {
    const std::map<std::string, qp::Rect> controls = {
        {T::WORKER_LIST_FIRST_BUY, {230, 120, 80, 28}},  {T::WORKER_LIST_FIRST_BUILD, {230, 170, 80, 28}},
        {T::FOUND_ITEM_OPEN, {140, 300, 80, 30}},        {T::ARTIFACT_POPUP_USE, {60, 380, 90, 30}},
        {T::EQUIP_FIRST_SLOT, {80, 150, 60, 60}},        {T::COMBINE_TAB, {250, 90, 70, 30}},
        {T::COMBINE_SLOT_1, {70, 230, 64, 64}},          {T::COMBINE_SLOT_2, {226, 230, 64, 64}},
        {T::STASH_USE, {200, 590, 100, 36}},             {T::COMBINE_BUTTON, {110, 540, 100, 40}},
    };
    for (const auto& [name, r] : controls) publish(name, r);

    const struct {
        const char* command;
        const char* text;
        const std::string& control;
        bool boxAbove;
    } rows[] = {
        {"putTutorial1b", "UNLOCK & BUILD A WORKER", T::WORKER_LIST_FIRST_BUY, false},
        {"putTutorial2", "UNLOCK & BUILD A WORKER", T::WORKER_LIST_FIRST_BUILD, false},
        {"putTutorial3", "OPEN A CHEST", T::FOUND_ITEM_OPEN, false},
        {"putTutorial4", "EQUIP AN ARTIFACT", T::ARTIFACT_POPUP_USE, false},
        {"putTutorial6", "EQUIP AN ARTIFACT", T::EQUIP_FIRST_SLOT, false},
        {"putTutorial8", "EQUIP AN ARTIFACT", T::STASH_USE, true},
        {"putTutorial9", "OPEN A CHEST", T::FOUND_ITEM_OPEN, false},
        {"putTutorial10", "COMBINE ARTIFACTS", T::ARTIFACT_POPUP_USE, false},
        {"putTutorial12", "COMBINE ARTIFACTS", T::COMBINE_TAB, false},
        {"putTutorial13", "COMBINE ARTIFACTS", T::COMBINE_SLOT_1, false},
        {"putTutorial15", "COMBINE ARTIFACTS", T::STASH_USE, true},
        {"putTutorial16", "COMBINE ARTIFACTS", T::COMBINE_SLOT_2, false},
        {"putTutorial18", "COMBINE ARTIFACTS", T::STASH_USE, true},
        {"putTutorial19", "COMBINE ARTIFACTS", T::COMBINE_BUTTON, true},
        {"putTutorial20", "EQUIP AN ARTIFACT", T::ARTIFACT_POPUP_USE, false},
        {"putTutorial22", "EQUIP AN ARTIFACT", T::EQUIP_FIRST_SLOT, false},
        {"putTutorial24", "EQUIP AN ARTIFACT", T::STASH_USE, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        play()->doSomething("makeTutorialInvisible");
        play()->doSomething("putTutorial0");  // text and place of another step first
        play()->doSomething(row.command);
        EXPECT_EQ(text(), row.text);
        ASSERT_TRUE(shown());
        const qp::Rect r = controls.at(row.control);
        const qp::Point tip = fingertip();
        EXPECT_NEAR(tip.x, r.x + r.width / 2, EPS) << pt(tip);
        EXPECT_NEAR(tip.y, r.y + r.height / 2, EPS) << pt(tip);
        const qp::Rect box = boxBounds();
        EXPECT_NEAR(box.x + box.width / 2, tip.x, 0.01) << "the box is centred on the hand";
        if (row.boxAbove) {
            EXPECT_NEAR(box.bottom(), r.y, 0.01) << "just above the control";
        } else {
            EXPECT_NEAR(box.y, handBounds().bottom(), 0.01) << "just below the hand";
        }
    }
}

// The first two steps point at the play screen itself: the ground just
// below the grid, then the middle of the grid's lower row.
TEST_F(TutorialOverlay, TheFirstStepsPointAtTheGroundAndTheGrid) {
    const auto& tiles = play()->grounds()->groundSlot()->getSlots();
    const qp::Rect middleLow = tiles[7]->bounds(nullptr);
    play()->doSomething("putTutorial0");
    EXPECT_EQ(text(), "TAP THE GROUND UNTIL IT BREAKS");
    EXPECT_TRUE(shown());
    EXPECT_GT(fingertip().y, middleLow.bottom()) << "below the grid: " << pt(fingertip());
    EXPECT_LT(fingertip().y, middleLow.bottom() + 64 * ZL_World::S()) << "just below: " << pt(fingertip());
    EXPECT_NEAR(fingertip().x, ZL_World::GAME_WIDTH / 2, EPS);

    play()->doSomething("putTutorial1");
    EXPECT_EQ(text(), "UNLOCK & BUILD A WORKER");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(middleLow.contains(fingertip().x, fingertip().y)) << pt(fingertip());
}

// Near an edge the box slides back onto the screen; the hand stays on its
// control.
TEST_F(TutorialOverlay, TheBoxStaysOnTheScreenNearItsEdges) {
    const double w = ZL_World::GAME_WIDTH, h = ZL_World::GAME_HEIGHT;
    const struct {
        const char* name;
        const char* command;  // one below, one above
        qp::Rect control;
    } rows[] = {
        {"right edge", "putTutorial4", {w - 30, 300, 30, 30}},
        {"left edge", "putTutorial4", {0, 300, 20, 30}},
        {"bottom edge, box below", "putTutorial4", {150, h - 20, 60, 20}},
        {"top edge, box above", "putTutorial8", {150, 0, 60, 20}},
        {"bottom right corner, box above", "putTutorial8", {w - 24, h - 24, 24, 24}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        publish(T::ARTIFACT_POPUP_USE, row.control);
        publish(T::STASH_USE, row.control);
        play()->doSomething(row.command);
        ASSERT_TRUE(shown());
        const qp::Rect box = boxBounds();
        EXPECT_GE(box.x, -EPS);
        EXPECT_GE(box.y, -EPS);
        EXPECT_LE(box.right(), w + EPS);
        EXPECT_LE(box.bottom(), h + EPS);
        EXPECT_TRUE(row.control.contains(fingertip().x, fingertip().y)) << pt(fingertip());
    }
}

// A control that is not there: each step sets its text but shows neither
// hand nor box, and the missing control is named once in the log.
TEST_F(TutorialOverlay, AMissingControlShowsNothingAndIsLoggedOnce) {
    publish(T::EQUIP_FIRST_SLOT, {80, 150, 60, 60});
    play()->doSomething("putTutorial6");
    ASSERT_TRUE(shown());

    T::remove(T::ARTIFACT_POPUP_USE);
    ::testing::internal::CaptureStderr();
    const std::pair<const char*, const char*> rows[] = {
        {"putTutorial4", "EQUIP AN ARTIFACT"},
        {"putTutorial10", "COMBINE ARTIFACTS"},
        {"putTutorial20", "EQUIP AN ARTIFACT"},
        {"putTutorial4", "EQUIP AN ARTIFACT"},
    };
    for (const auto& [command, expected] : rows) {
        SCOPED_TRACE(command);
        play()->doSomething(command);
        EXPECT_EQ(text(), expected);
        EXPECT_TRUE(hidden());
    }
    const std::string log = ::testing::internal::GetCapturedStderr();
    size_t mentions = 0;
    for (size_t at = log.find(T::ARTIFACT_POPUP_USE); at != std::string::npos;
         at = log.find(T::ARTIFACT_POPUP_USE, at + 1))
        ++mentions;
    EXPECT_EQ(mentions, 1u) << log;

    // Once the control is there, the next placement points at it.
    publish(T::ARTIFACT_POPUP_USE, {60, 380, 90, 30});
    play()->doSomething("putTutorial4");
    EXPECT_TRUE(shown());
}

// The step before the combine tab frees every equipped artifact and the
// totals follow; an overlay not yet made does nothing at all, not even that.
TEST_F(TutorialOverlay, StepTwelveUnequipsEveryArtifactFirst) {
    publish(T::COMBINE_TAB, {250, 90, 70, 30});
    const double dpcBare = ZL_Status::dpc;
    auto card = std::make_shared<ZL_Collectible>(ZL_Static::collectibles.find("cf1"));
    ZL_Status::setEquippedCollectible(0, card);
    ZL_Status::calculateCollectibleStatus();
    play()->doSomething("recalcUpgrades");
    ASSERT_GT(ZL_Status::dpc, dpcBare) << "the artifact adds to the tap";

    ZL_TutorialOverlay notMade;
    EXPECT_TRUE(notMade.put("putTutorial12"));
    EXPECT_FALSE(notMade.put("putTutorial5")) << "no such step";
    EXPECT_EQ(ZL_Status::equippedCollectible(0), card) << "nothing before the overlay is made";

    play()->doSomething("putTutorial12");
    EXPECT_EQ(ZL_Status::equippedCollectible(0), nullptr);
    EXPECT_EQ(ZL_Status::collectibleDPCIncrease, 0);
    EXPECT_DOUBLE_EQ(ZL_Status::dpc, dpcBare) << "the rates were recalculated";
    EXPECT_EQ(text(), "COMBINE ARTIFACTS");
    EXPECT_TRUE(shown());
}

// A game saved at step 2 (the first worker unlocked, not yet built) comes
// back with no overlay; opening the worker list from an empty slot brings
// the hand to the first row's BUILD.
TEST_F(TutorialOverlay, SavedAtStepTwoItWaitsForTheWorkerList) {
    ZL_Status::tutorialCounter = 1;
    ZL_Status::goldIncrease(1000);
    auto centre = [](const qp::Rect& r) { return qp::Point{r.x + r.width / 2, r.y + r.height / 2}; };
    const qp::Point tile = centre(play()->grounds()->groundSlot()->getSlots()[2]->bounds(nullptr));
    tap(tile.x, tile.y);
    const qp::Point buy = centre(play()->upgradesMenuBar()->buttonBuy(0)->bounds(nullptr));
    tap(buy.x, buy.y);
    ASSERT_EQ(ZL_Status::tutorialCounter, 2);
    ZL_Status::saveGame();
    ZL_Status::backupSave();

    restart();
    ASSERT_EQ(ZL_Status::tutorialCounter, 2);
    frames(30);
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(play()->upgradesMenuBar()->sprite()->visible());

    tap(tile.x, tile.y);
    ASSERT_TRUE(play()->upgradesMenuBar()->sprite()->visible());
    EXPECT_EQ(text(), "UNLOCK & BUILD A WORKER");
    EXPECT_TRUE(shown());
    const qp::Rect build = play()->upgradesMenuBar()->buttonBuild(0)->bounds(nullptr);
    EXPECT_TRUE(build.contains(fingertip().x, fingertip().y)) << pt(fingertip());
}

// At step 3 the first find may be diamonds: their dialog comes without the
// overlay, which comes up on the bronze chest's dialog, pointing at its
// open button. Step 9 asks for the second chest the same way.
TEST_F(TutorialOverlay, TheChestStepsComeWithTheBronzeChestsDialog) {
    const qp::Rect open{140, 300, 80, 30};
    auto dialog = ZL_MenuBar::create<ZL_FoundItemMenuBar>(ZL_Static::layerMenuBar, play());
    dialog->hide();
    ZL_Static::foundItemMenuBar = dialog;
    T::put(T::FOUND_ITEM_OPEN, [dialog, open]() -> std::optional<qp::Rect> {
        if (!dialog->sprite()->visible()) return std::nullopt;
        return open;
    });
    const auto& notice = play()->newItemFoundBar();
    auto tapNotice = [&] {
        frames(40);
        ASSERT_TRUE(notice->sprite()->visible());
        const qp::Rect box = notice->bg()->bounds(nullptr);
        tap(box.x + box.width / 2, box.y + 8);
    };
    // What the dialog does with the head record once it is answered.
    auto answer = [&] {
        dialog->hide();
        ZL_Status::foundItems.erase(ZL_Status::foundItems.begin());
    };

    for (int step : {3, 9}) {
        SCOPED_TRACE(step);
        ZL_Status::tutorialCounter = step;
        play()->doSomething("makeTutorialInvisible");
        ZL_Status::foundItems.clear();
        ZL_Status::createGem(2);
        ZL_Status::createTreasureChest("bronze");
        ASSERT_EQ(ZL_Status::foundItems.back().okCommand, "openBronzeChest");

        tapNotice();
        ASSERT_TRUE(dialog->sprite()->visible());
        EXPECT_TRUE(hidden()) << "the diamonds' dialog";
        answer();

        tapNotice();
        ASSERT_TRUE(dialog->sprite()->visible());
        EXPECT_EQ(text(), "OPEN A CHEST");
        EXPECT_TRUE(shown());
        EXPECT_TRUE(open.contains(fingertip().x, fingertip().y)) << pt(fingertip());
        answer();
    }
    ZL_Static::foundItemMenuBar.reset();
}

// The back key hides the panels; at step 1 the worker list refuses to go,
// and no panel's hide takes the overlay away. The zoom view's hide places
// the step again, so with the list left open the hand is back over the grid.
TEST_F(TutorialOverlay, TheBackKeyAtStepOneLeavesTheOverlayUp) {
    ZL_Status::tutorialCounter = 1;
    play()->doSomething("putTutorial1");
    const qp::Point overGrid = fingertip();
    m_runtime->injectKey(qp::keys::BACK);
    frame(16);
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), "UNLOCK & BUILD A WORKER");
    EXPECT_NEAR(fingertip().x, overGrid.x, EPS);
    EXPECT_NEAR(fingertip().y, overGrid.y, EPS);

    const qp::Rect tile = play()->grounds()->groundSlot()->getSlots()[2]->bounds(nullptr);
    tap(tile.x + tile.width / 2, tile.y + tile.height / 2);
    ASSERT_TRUE(play()->upgradesMenuBar()->sprite()->visible());
    m_runtime->injectKey(qp::keys::BACK);
    frame(16);
    EXPECT_TRUE(play()->upgradesMenuBar()->sprite()->visible()) << "the list stays at step 1";
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), "UNLOCK & BUILD A WORKER");
    EXPECT_NEAR(fingertip().x, overGrid.x, EPS);
    EXPECT_NEAR(fingertip().y, overGrid.y, EPS);
}

}  // namespace
