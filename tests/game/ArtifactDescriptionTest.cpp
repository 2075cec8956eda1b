// The artifact description panel under a stash and the new-artifact pop-up:
// the effect texts both write, the panel's empty states and buttons, the
// exp bar, and the pop-up's queue, tweens, buttons and tutorial steps.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardTile.h"
#include "p_menuBar/ZL_ShowCollectibleDescMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_static/ZL_TutorialTargets.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using Fields = std::map<std::string, std::string>;
using Lines = std::vector<std::string>;

// Builds an artifact from a record of defaults, with the given fields laid over them. The map
// holds one value per tag, so an override replaces its default instead of adding a second child:
// card({{"name", "First"}}) keeps id cf1 and grade F. The defaults carry no stats and no skill
// bonus, so a test sees just the effects it asks for.
std::shared_ptr<ZL_Collectible> card(const Fields& fields) {
    auto record = std::make_shared<ZL_XmlRecord>("collectible", "");
    Fields all = {{"id", "cf1"},        {"name", "Rusty Pickaxe"}, {"desc", "Every tap digs a little deeper."},
                  {"type", "F"},        {"textureName", "cardPickaxe01"}, {"initialExp", "20"},
                  {"nextExp", "50"},    {"nextExpMult", "0.2"}};
    for (const auto& [k, v] : fields) all[k] = v;
    for (const auto& [k, v] : all) record->addChild(ZL_XmlRecord(k, v));
    return std::make_shared<ZL_Collectible>(record);
}

// The views as the game makes them: the pop-up on the menu layer, the panel
// inside a stash's full-screen container; both on a recording play state.
// Besides the fixture's "as1" (Frenzy, eight taps a second, the first
// active skill), "as2" (Rush) raises damage per second.
class Descriptions : public workerscreens::Fixture {
protected:
    // The fixture's own skill has to be saved before "as2", because the test of an unknown skill
    // id expects the first saved one, Frenzy. Step 100 lies past the tutorial, so lesson rules
    // stay out of the way until a test sets another step.
    void SetUp() override {
        workerscreens::Fixture::SetUp();
        auto rush = std::make_shared<ZL_XmlRecord>("activeSkill", "");
        for (const auto& [k, v] : Fields{{"id", "as2"},
                                          {"name", "Rush"},
                                          {"textureName", "btn_ActiveSkill02_"},
                                          {"duration", "30000"},
                                          {"dpsIncreaseMult", "0.5"}})
            rush->addChild(ZL_XmlRecord(k, v));
        ZL_Status::saveActiveSkill(std::make_shared<ZL_ActiveSkill>(rush));
        ZL_Status::tutorialCounter = 100;

        // The panel takes this sprite as its parent, so it has to exist and be on the layer before
        // the panel is created.
        stash = std::make_shared<qp::Sprite>();
        ZL_Static::layerMenuBar->addChild(stash);
        panel = ZL_MenuBar::create<ZL_ShowCollectibleDescMenuBar>(stash, play);
        popUp = ZL_MenuBar::create<ZL_ShowCollectibleDescPopUpBar>(ZL_Static::layerMenuBar, play);
        // The pop-up starts hidden, as tests of the queue expect nothing on screen until a frame
        // has run.
        popUp->hide();
        ZL_Static::showCollectiblePopUp = popUp;
    }
    // The static pointer and the equipped list would outlive the fixture, so they are emptied
    // before the base class takes down what their objects were built on.
    void TearDown() override {
        ZL_Static::showCollectiblePopUp.reset();
        ZL_Status::equippedCollectibles.clear();
        workerscreens::Fixture::TearDown();
    }

    bool popUpShown() const { return popUp->sprite()->visible(); }
    // One frame of the play state: its bars first, as the play screen runs them.
    void frame() {
        // Runs the bars' update, which is what opens the next queued artifact. Tweens do not move
        // here; they need advance(), so tests of the pop-up combine the two.
        for (const auto& bar : *play->menuBars) bar->update(16);
    }
    // Counts every "cring" in the sound log so far, so the expected number adds up over a test and
    // is not per opening.
    std::string cringCount() const {
        const auto& log = sound->log();
        return std::to_string(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.name == "cring"; }));
    }

    std::shared_ptr<qp::Sprite> stash;
    std::shared_ptr<ZL_ShowCollectibleDescMenuBar> panel;
    std::shared_ptr<ZL_ShowCollectibleDescPopUpBar> popUp;
};

// ------------------------------------------------------------ effect texts

TEST_F(Descriptions, EffectTextsInThePanelAndThePopUp) {
    struct Case {
        const char* what;
        Fields fields;
        Lines panel, popUp;
    };
    const Fields rush = {{"bonusActiveSkillId", "as2"}};
    // The stat lines come in this fixed order, whatever the order of the fields in the record.
    // Each value differs in number or form, so swapped lines would be noticed.
    const Lines everyStat = {"Dmg/Sec +1",      "Dmg/Sec +1%", "Dmg/Click +2",  "Dmg/Click +2%",
                             "Crit Chance +3%", "Gold +4%",    "Gold/Click +5%"};
    // Takes its first argument by value, so the shared rush fields stay as they are for the next
    // case.
    auto with = [](Fields a, const Fields& b) {
        for (const auto& [k, v] : b) a[k] = v;
        return a;
    };
    // Stat percentages keep a fraction, so 0.125 reads 12.5%, while the same value as a skill
    // bonus reads 12%. Values such as 0.29 guard against binary rounding: times 100 it comes to
    // just under 29 in a double, and plain truncation would print 28. With a bonus skill present
    // the box replaces the stat lines altogether, so the 435 per click of that case does not
    // appear.
    const Case cases[] = {
        {"flat 435", {{"dpcIncrease", "435"}}, {"Dmg/Click +435"}, {"Dmg/Click +435"}},
        {"flat 2500", {{"dpsIncrease", "2500"}}, {"Dmg/Sec +2.5K"}, {"Dmg/Sec +2.5K"}},
        {"flat 1.15, whole in decimal", {{"dpcIncrease", "1.15"}}, {"Dmg/Click +1.15"}, {"Dmg/Click +1.15"}},
        {"percent 0.125", {{"dpsIncreaseMult", "0.125"}}, {"Dmg/Sec +12.5%"}, {"Dmg/Sec +12.5%"}},
        {"percent 0.29, whole in decimal", {{"goldGainedMult", "0.29"}}, {"Gold +29%"}, {"Gold +29%"}},
        {"every stat in order",
         {{"dpsIncrease", "1"},
          {"dpsIncreaseMult", "0.01"},
          {"dpcIncrease", "2"},
          {"dpcIncreaseMult", "0.02"},
          {"critChanceClickIncrease", "0.03"},
          {"goldGainedMult", "0.04"},
          {"goldGainedPerClickMult", "0.05"}},
         everyStat, everyStat},
        {"a value at its second level", {{"dpcIncrease", "10"}, {"dpcIncreasePerLevel", "5"}, {"level", "2"}},
         {"Dmg/Click +15"}, {"Dmg/Click +15"}},
        {"no stats", {}, {}, {}},
        {"skill bonus 0.125", with(rush, {{"bonusInitialActiveSkillValue", "0.125"}}), {"Rush", "Dmg/Sec +12%"},
         {"Rush", "Dmg/Sec +12%"}},
        {"skill bonus 0.07", with(rush, {{"bonusInitialActiveSkillValue", "0.07"}}), {"Rush", "Dmg/Sec +7%"},
         {"Rush", "Dmg/Sec +7%"}},
        {"duration 90000 ms", with(rush, {{"bonusInitialDuration", "90000"}}), {"Rush", "Duration +1 min 30 sec"},
         {"Rush", "Duration +90 second"}},
        {"duration 3600000 ms", with(rush, {{"bonusInitialDuration", "3600000"}}), {"Rush", "Duration +1 hour"},
         {"Rush", "Duration +3600 second"}},
        {"duration 500 ms", with(rush, {{"bonusInitialDuration", "500"}}), {"Rush", "Duration +"},
         {"Rush", "Duration +0.5 second"}},
        {"all three lines",
         with(rush, {{"bonusInitialDuration", "3723000"},
                     {"bonusInitialCooldown", "60000"},
                     {"bonusInitialActiveSkillValue", "0.29"}}),
         {"Rush", "Duration +1 hour 2 min 3 sec\nCool Down -1 min\nDmg/Sec +29%"},
         {"Rush", "Duration +3723 second\nCool Down -60 second\nDmg/Sec +29%"}},
        {"a bonus and stats: the box alone",
         with(rush, {{"bonusInitialActiveSkillValue", "0.125"}, {"dpcIncrease", "435"}}), {"Rush", "Dmg/Sec +12%"},
         {"Rush", "Dmg/Sec +12%"}},
        {"a bonus with no value: the name alone", rush, {"Rush"}, {"Rush"}},
        {"an unknown skill: the first one, taps a second",
         {{"bonusActiveSkillId", "nothing"}, {"bonusInitialActiveSkillValue", "2"}}, {"Frenzy", "Click/Sec +2"},
         {"Frenzy", "Click/Sec +2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the pseudo field "level" is taken out below and the table is const.
        Fields fields = c.fields;
        const auto level = fields.find("level");
        // The level is read before the erase, which invalidates the iterator.
        const double atLevel = level == fields.end() ? 1 : std::stod(level->second);
        if (level != fields.end()) fields.erase(level);
        const std::shared_ptr<ZL_Collectible> artifact = card(fields);
        // The level is reached through changeLevel() rather than the record, so the per-level
        // growth is applied: 10 plus one step of 5 gives the expected 15 at level 2.
        if (atLevel > 1) artifact->changeLevel(atLevel);
        // Both views are reused for every case, so lines left over from the artifact before would
        // fail the comparison too.
        panel->createClip(artifact);
        popUp->createClip(artifact);
        EXPECT_EQ(panel->effectLines(), c.panel);
        EXPECT_EQ(popUp->effectLines(), c.popUp);
        // The box's backdrop reaches the last value line.
        if (!artifact->bonusActiveSkillId.empty()) {
            const qp::DisplayObject* backdrop = panel->effectArea()->getChildByName("bonusBackdrop");
            const qp::DisplayObject* lines = panel->effectArea()->getChildByName("bonusLines");
            ASSERT_NE(backdrop, nullptr);
            ASSERT_NE(lines, nullptr);
            // Compares bottom edges, so the box has to grow with its text: the case with three
            // value lines needs a taller backdrop than the one with a name alone.
            EXPECT_GE(backdrop->y() + backdrop->height(), lines->y() + lines->height());
        }
    }
}

// Both texts come from static functions, so no views are needed. The clock form leaves out units
// that are zero and drops fractions of a second, which makes 500 ms an empty text; the seconds
// form keeps the fraction and the sign.
TEST(DescriptionDurations, PanelClockTextAndPopUpSeconds) {
    struct Case {
        double ms;
        const char* clock;
        const char* seconds;
    } cases[] = {
        {90000, "1 min 30 sec", "90 second"},
        {3600000, "1 hour", "3600 second"},
        {500, "", "0.5 second"},
        {999.9, "", "0.9999 second"},
        {3661000, "1 hour 1 min 1 sec", "3661 second"},
        // Days of bonus stay hours, and the size of a negative value is read.
        {90000000, "25 hour", "90000 second"},
        {-61000, "1 min 1 sec", "-61 second"},
        // Beyond 32 bits of milliseconds.
        {1e13, "2777777 hour 46 min 40 sec", "10000000000 second"},
    };
    // For 1e13 ms the clock form divides 10000000000 seconds into 2777777 hours, which leaves 2800
    // seconds, or 46 min 40 sec.
    for (const Case& c : cases) {
        EXPECT_EQ(ZL_CollectibleDescBar::clockText(c.ms), c.clock) << c.ms;
        EXPECT_EQ(ZL_CollectibleDescBar::secondsText(c.ms), c.seconds) << c.ms;
    }
}

// ------------------------------------------------------------ the panel

TEST_F(Descriptions, PanelShowsTheArtifactTheUseOrDiscardButtonAndItsTexts) {
    // The artifact is at level 1 of grade F, whose highest level is 5; that is where "LVL 1 / 5"
    // comes from.
    const auto artifact = card({{"dpcIncrease", "10"}});
    panel->createClip(artifact);
    EXPECT_EQ(panel->collectible(), artifact);
    EXPECT_EQ(panel->labelName()->text(), "Rusty Pickaxe");
    EXPECT_EQ(panel->labelLevel()->text(), "LVL 1 / 5");
    EXPECT_EQ(panel->labelExp()->text(), "EXP");
    EXPECT_EQ(panel->labelDesc()->text(), "Every tap digs a little deeper.");
    ASSERT_NE(panel->tile(), nullptr);
    EXPECT_EQ(panel->tile()->name(), "cardTile");
    // The enlargement sits on the tile's parent, not on the tile. The panel doubles it, while the
    // pop-up uses 3.
    EXPECT_EQ(panel->tile()->parent()->scaleX(), 2);
    EXPECT_TRUE(panel->expTrack()->visible());
    EXPECT_TRUE(panel->buttonDiscard()->visible());
    // Without the picker flag the panel offers DISCARD. The label of the hidden USE button is set
    // all the same, as the next check shows.
    EXPECT_FALSE(panel->buttonUse()->visible());
    EXPECT_EQ(panel->buttonUse()->label("labelName")->text(), "EQUIP");
    EXPECT_EQ(panel->buttonDiscard()->label("labelName")->text(), "DISCARD");
    EXPECT_EQ(panel->buttonCancel()->label("labelName")->text(), "CANCEL");

    // A picker's panel: every artifact brings USE and never DISCARD.
    panel->buttonUseVisible = true;
    panel->createClip(card({}));
    EXPECT_TRUE(panel->buttonUse()->visible());
    EXPECT_FALSE(panel->buttonDiscard()->visible());
    // The artifact that brought DISCARD above now brings USE, so the choice follows the flag and
    // not the artifact.
    panel->createClip(artifact);
    EXPECT_TRUE(panel->buttonUse()->visible());
    EXPECT_FALSE(panel->buttonDiscard()->visible());
}

// Both ways of emptying the panel have to give the same blank state; they differ in the name label
// alone, where the combine form puts its hint.
TEST_F(Descriptions, PanelWithNothingIsBlankAndLeavesCancelAlone) {
    panel->createClip(card({{"dpcIncrease", "10"}}));
    panel->buttonCancel()->setVisible(false);
    for (bool combine : {false, true}) {
        SCOPED_TRACE(combine ? "createClipCombine" : "createClip");
        // The panel is filled again on each pass, so the blanks below come from the call being
        // tested and not from the pass before.
        panel->createClip(card({{"dpcIncrease", "10"}}));
        // CANCEL is hidden beforehand because a blanking call that showed it again would otherwise
        // go unnoticed.
        panel->buttonCancel()->setVisible(false);
        if (combine) panel->createClipCombine();
        else panel->createClip(nullptr);
        EXPECT_EQ(panel->labelName()->text(), combine ? "ONLY SAME CARDS WITH MAXED LEVEL CAN BE COMBINED" : "");
        EXPECT_EQ(panel->labelLevel()->text(), "");
        EXPECT_EQ(panel->labelDesc()->text(), "");
        EXPECT_EQ(panel->labelExp()->text(), "");
        EXPECT_EQ(panel->tile(), nullptr);
        EXPECT_EQ(panel->collectible(), nullptr);
        EXPECT_EQ(panel->effectArea()->numChildren(), 0);
        EXPECT_FALSE(panel->expTrack()->visible());
        EXPECT_FALSE(panel->expFill()->visible());
        EXPECT_FALSE(panel->buttonUse()->visible());
        EXPECT_FALSE(panel->buttonDiscard()->visible());
        EXPECT_FALSE(panel->buttonCancel()->visible());
    }
}

TEST_F(Descriptions, PanelCancelIsHiddenAtTheCombineLessonsStepsAtEachLayout) {
    // Steps 13 and 19 lie just outside the hidden range and pin down its ends.
    const std::pair<int32_t, bool> steps[] = {{13, true}, {14, false}, {15, false}, {16, false},
                                              {18, false}, {19, true}, {100, true}};
    for (auto [step, visible] : steps) {
        ZL_Status::tutorialCounter = step;
        // The button is first put in the opposite state, so the check passes only if resize()
        // really sets the visibility.
        panel->buttonCancel()->setVisible(!visible);
        panel->resize();
        EXPECT_EQ(panel->buttonCancel()->visible(), visible) << "step " << step;
    }
}

TEST_F(Descriptions, PanelDocksAtTheBottomAcrossTheScreen) {
    panel->createClip(card({{"dpcIncrease", "10"}}));
    // The bounds are taken without a reference object, which gives them in the coordinates the
    // screen size is compared in.
    const qp::Rect r = panel->background()->bounds(nullptr);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.width, workerscreens::SCREEN_W);
    EXPECT_NEAR(r.y + r.height, workerscreens::SCREEN_H, 1);
    // Together with the line above this lets rounding push the bottom edge up to one pixel past
    // the screen, but leaves no gap under the panel.
    EXPECT_GE(r.y + r.height, workerscreens::SCREEN_H);
}

TEST_F(Descriptions, TheTileAnimatesOnlyWhileTheViewIsShown) {
    panel->createClip(card({}));
    // Hiding has to stop the tile's background clip as well, or it would keep running out of
    // sight.
    panel->hide();
    const qp::MovieClip* bg = ZL_CardTile::background(*panel->tile());
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(bg->isPlaying());
    panel->show();
    EXPECT_TRUE(bg->isPlaying());
    // A new artifact takes the old tile off the clock.
    const std::shared_ptr<ZL_CustomSprite> old = panel->tile();
    panel->createClip(card({}));
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_FALSE(ZL_CardTile::background(*old)->isPlaying());
}

// ------------------------------------------------------------ the exp bar

TEST_F(Descriptions, ExpFillFollowsTheArtifactAtEachLayout) {
    // "part" is the filled share of the bar: 30 of 60 gives 0.5. A target of zero below the
    // highest level has to give an empty bar instead of a division by zero.
    struct Case {
        const char* what;
        double level, exp, nextExp;
        double part;
    } cases[] = {
        {"new at level 1", 1, 0, 50, 0},
        {"half way", 2, 30, 60, 0.5},
        {"grade F at level 5: full", 5, 1, 1, 1},
        {"below the maximum without a target: empty", 3, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto artifact = card({});
        artifact->changeLevel(c.level);
        // Experience and target are written after the level change, so the case's own numbers are
        // the ones the views read.
        artifact->exp = c.exp;
        artifact->nextExp = c.nextExp;
        for (ZL_CollectibleDescBar* view : {static_cast<ZL_CollectibleDescBar*>(panel.get()),
                                            static_cast<ZL_CollectibleDescBar*>(popUp.get())}) {
            if (view == panel.get()) panel->createClip(artifact);
            else popUp->createClip(artifact);
            const double track = view->metrics().barWidth;
            EXPECT_EQ(view->expTrack()->width(), track);
            // The fill is inset by 2 on the left and, when full, on the right, which is why its
            // full width is the track's width less 4.
            EXPECT_EQ(view->expFill()->x(), view->expTrack()->x() + 2);
            EXPECT_DOUBLE_EQ(view->expFill()->width(), (track - 4) * c.part);
        }
    }
    // The layout reads the artifact again: experience gained meanwhile shows.
    const auto artifact = card({});
    panel->createClip(artifact);
    artifact->exp = 25;
    panel->resize();
    // The panel's track is 200 wide, leaving 196 for the fill, and 25 of 50 fills half of that:
    // 98. No new createClip() was needed.
    EXPECT_DOUBLE_EQ(panel->expFill()->width(), 196 * 0.5);
    EXPECT_EQ(panel->labelLevel()->text(), "LVL 1 / 5");
}

// ------------------------------------------------------------ the pop-up

TEST_F(Descriptions, PopUpShowsEachQueuedArtifactInTurnOnePerFrame) {
    const auto first = card({{"name", "First"}}), second = card({{"name", "Second"}});
    // Queuing and showing are separate steps: the queue is read in the pop-up's update, one
    // artifact at a time and only while nothing is shown.
    popUp->pendingCollectible(first);
    popUp->pendingCollectible(second);
    EXPECT_FALSE(popUpShown()) << "queuing shows nothing by itself";
    frame();
    EXPECT_TRUE(popUpShown());
    EXPECT_EQ(popUp->collectible(), first);
    EXPECT_EQ(cringCount(), "1");
    // An artifact leaves the queue as it is shown, so what remains is the second one.
    EXPECT_EQ(popUp->pending().size(), 1u);
    frame();
    EXPECT_EQ(popUp->collectible(), first) << "the next one waits while the pop-up is up";

    // Lets the opening finish first. Closing then takes half a second too, so a quarter of a
    // second in, the pop-up still counts as shown and a frame must not open the next artifact.
    advance(0.5);
    popUp->hideAnimate();
    advance(0.25);
    frame();
    EXPECT_TRUE(popUpShown()) << "still closing";
    EXPECT_EQ(popUp->collectible(), first);
    advance(0.25);
    EXPECT_FALSE(popUpShown());
    // The end of the closing tween only hides the pop-up; the next artifact needs another frame.
    frame();
    EXPECT_TRUE(popUpShown()) << "the second on the first frame after the first closed";
    EXPECT_EQ(popUp->collectible(), second);
    EXPECT_EQ(cringCount(), "2");
    EXPECT_TRUE(popUp->pending().empty());

    // One artifact queued twice pops up twice.
    popUp->hide();
    popUp->pendingCollectible(first);
    popUp->pendingCollectible(first);
    frame();
    popUp->hide();
    frame();
    EXPECT_EQ(popUp->collectible(), first);
    EXPECT_TRUE(popUp->pending().empty());
    // Two openings before and two for the repeated artifact: the queue does not merge equal
    // entries, and each opening plays its sound.
    EXPECT_EQ(cringCount(), "4");
}

TEST_F(Descriptions, PopUpOpensWithABounceAndClosesShrinking) {
    popUp->pendingCollectible(card({}));
    frame();
    // The opening begins in the very frame that takes the artifact from the queue: the card at a
    // tenth of its size, the dimming still clear.
    EXPECT_DOUBLE_EQ(popUp->cardGroup()->scaleX(), 0.1);
    EXPECT_DOUBLE_EQ(popUp->dimLayer()->alpha(), 0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(popUp->cardGroup()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(popUp->dimLayer()->alpha(), 0.5);
    // The card is centred on the screen, at its design size times the scale.
    const qp::Rect r = popUp->cardGroup()->bounds(nullptr);
    // Measured after the bounce has ended, since the card's bounds follow its scale while it runs.
    EXPECT_NEAR(r.x + r.width / 2, workerscreens::SCREEN_W / 2.0, 1);
    EXPECT_NEAR(r.y + r.height / 2, workerscreens::SCREEN_H / 2.0, 1);
    EXPECT_NEAR(r.width, 300 * workerscreens::S, 1);
    EXPECT_NEAR(r.height, 230 * workerscreens::S, 1);
    EXPECT_EQ(popUp->tile()->parent()->scaleX(), 3);

    popUp->hideAnimate();
    advance(0.5);
    EXPECT_FALSE(popUpShown());
    // The tile is still there after closing, but its clip has been stopped.
    EXPECT_FALSE(ZL_CardTile::background(*popUp->tile())->isPlaying());
}

TEST_F(Descriptions, PopUpCloseIsRefusedAtTheThreeLessonStepsAndTheBackKeyBringsTheArtifactBack) {
    for (int32_t step : {4, 10, 20}) {
        SCOPED_TRACE(step);
        // With the counter past the lessons, hide() drops the artifact the previous pass left on
        // screen, so this pass begins with an empty queue.
        ZL_Status::tutorialCounter = 100;
        popUp->hide();
        ZL_Status::tutorialCounter = step;
        const auto artifact = card({});
        popUp->pendingCollectible(artifact);
        frame();
        advance(0.5);
        // Clears what the opening itself recorded, such as its sound, so the checks below see the
        // effect of CLOSE alone.
        clearLogs();
        tap(*popUp->buttonClose());
        // Long enough for a whole closing tween, so a refused press is told apart from one that is
        // merely still shrinking.
        advance(0.5);
        EXPECT_TRUE(popUpShown()) << "CLOSE does nothing";
        EXPECT_EQ(soundText(), "");
        EXPECT_TRUE(play->commands.empty());

        play->backButtonPressed();
        EXPECT_FALSE(popUpShown()) << "the back key hides at once";
        // Asserted rather than expected, because front() on an empty queue would be undefined.
        ASSERT_EQ(popUp->pending().size(), 1u);
        EXPECT_EQ(popUp->pending().front(), artifact);
        frame();
        EXPECT_TRUE(popUpShown()) << "and the artifact is back on the next frame";
        EXPECT_EQ(popUp->collectible(), artifact);
        EXPECT_TRUE(popUp->pending().empty());
    }
    // Past the tutorial the back key drops the artifact shown.
    ZL_Status::tutorialCounter = 100;
    play->backButtonPressed();
    // A frame is run to show that nothing was put back: a queued artifact would open here.
    frame();
    EXPECT_FALSE(popUpShown());
    EXPECT_TRUE(popUp->pending().empty());
}

TEST_F(Descriptions, PopUpBackKeyBeforeItsNextFrameQueuesNothing) {
    // The gift of step 9 is queued and the back key comes before the
    // pop-up's frame: nothing is shown yet, so nothing goes back.
    ZL_Status::tutorialCounter = 10;
    const auto gift = card({});
    popUp->pendingCollectible(gift);
    play->backButtonPressed();
    // The single entry is the gift as first queued; a back key that returned it although it was
    // not yet shown would make this two.
    EXPECT_EQ(popUp->pending().size(), 1u);
    frame();
    EXPECT_EQ(popUp->collectible(), gift);
    EXPECT_TRUE(popUp->pending().empty()) << "the first cf1 does not pop up twice";
    // And a back key while it is closing gives nothing back either.
    ZL_Status::tutorialCounter = 100;
    advance(0.5);
    // The closing starts at step 100, and the counter returns to 10 afterwards, so the back key
    // arrives at a lesson step while the card is already shrinking.
    popUp->hideAnimate();
    ZL_Status::tutorialCounter = 10;
    play->backButtonPressed();
    EXPECT_TRUE(popUp->pending().empty());
}

TEST_F(Descriptions, PopUpEquipMovesTheLessonOnClosesAndOpensTheEquipTab) {
    struct Case {
        // At the three steps that teach equipping, the counter moves on by two and the matching
        // tutorial command comes before the one opening the tab. At other steps, 25 and 100 here,
        // the counter stays and the tab opens alone.
        int32_t step, next;
        workerscreens::Log commands;
    } cases[] = {
        {4, 6, {"putTutorial6", "openEquipment"}},
        {10, 12, {"putTutorial12", "openEquipment"}},
        {20, 22, {"putTutorial22", "openEquipment"}},
        {100, 100, {"openEquipment"}},
        {25, 25, {"openEquipment"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        popUp->hide();
        ZL_Status::tutorialCounter = c.step;
        popUp->pendingCollectible(card({}));
        frame();
        advance(0.5);
        // The logs are cleared after the opening, so the commands compared below stem from the
        // presses.
        clearLogs();
        tap(*popUp->buttonEquip());
        EXPECT_EQ(ZL_Status::tutorialCounter, c.next);
        EXPECT_EQ(play->commands, c.commands);
        EXPECT_EQ(soundText(), "") << "the buttons are silent";
        EXPECT_TRUE(popUp->closing());
        // A second press while it shrinks sends nothing more.
        tap(*popUp->buttonEquip());
        EXPECT_EQ(play->commands, c.commands);
        advance(0.5);
        EXPECT_FALSE(popUpShown());
    }
}

TEST_F(Descriptions, PopUpButtonsAnswerFromTheFirstMomentOfTheOpening) {
    popUp->pendingCollectible(card({}));
    frame();
    // A tenth of a second into an opening that takes half a second, so the card is still growing.
    // The handler is called directly, without a tap that would have to hit the moving button.
    advance(0.1);
    popUp->gotoEquip();
    EXPECT_EQ(play->commands, workerscreens::Log{"openEquipment"});
}

TEST_F(Descriptions, PopUpPublishesItsEquipButtonForTheTutorialHandWhileUp) {
    // Looks the target up afresh on each call; the result is empty when the pop-up has nothing
    // shown or queued.
    const auto find = [] {
        return ZL_TutorialTargets::find(ZL_TutorialTargets::ARTIFACT_POPUP_USE, workerscreens::SCREEN_W,
                                        workerscreens::SCREEN_H);
    };
    EXPECT_FALSE(find());
    // The gift's step is placed as it is queued, before the pop-up opens:
    // the hand goes where EQUIP will stand.
    popUp->pendingCollectible(card({}));
    // Asked after queuing but before any frame, so the place has to be worked out from the layout
    // while the card is not yet up.
    const std::optional<qp::Rect> early = find();
    ASSERT_TRUE(early);
    frame();
    // The card must have reached its full size, or the button's real bounds would still be those
    // of a shrunken card.
    advance(0.5);
    const std::optional<qp::Rect> target = find();
    ASSERT_TRUE(target);
    const qp::Rect button = popUp->buttonEquip()->bounds(nullptr);
    for (const qp::Rect& r : {*early, *target}) {
        EXPECT_NEAR(r.x, button.x, 0.01);
        EXPECT_NEAR(r.y, button.y, 0.01);
        EXPECT_NEAR(r.width, button.width, 0.01);
        EXPECT_NEAR(r.height, button.height, 0.01);
    }
    popUp->hideAnimate();
    advance(0.5);
    EXPECT_FALSE(find());
    // Destroying the pop-up must leave no target behind that still refers to it.
    popUp->destroy();
    EXPECT_FALSE(find());
}

TEST_F(Descriptions, ArtifactLeavingTheStashWhileQueuedStillShows) {
    auto artifact = card({{"name", "Gone"}});
    ZL_Status::collectibles = {artifact};
    popUp->pendingCollectible(artifact);
    // The stash list and the local pointer are both let go, so the queue has to own the artifact
    // itself; a weak reference would have nothing left to show.
    ZL_Status::collectibles.clear();
    artifact.reset();
    frame();
    ASSERT_NE(popUp->collectible(), nullptr);
    EXPECT_EQ(popUp->labelName()->text(), "Gone");
}

// ------------------------------------------------------------ layout

TEST_F(Descriptions, NoTextOverlapsAnotherAtScaleOne) {
    // The smallest layout of these tests, at scale 1, where the texts have the least room. The
    // views were built at the fixture's size, so each one is laid out again by resize() below.
    ZL_World::GAME_WIDTH = 320;
    ZL_World::GAME_HEIGHT = 480;
    ZL_World::SCALE_ROUNDED = ZL_World::SCALE = 1;
    const std::string longDesc =
        "Keeps the beat of Frenzy: more automatic taps, longer and sooner, for every worker on the grid below.";
    // The first card fills the effect area with stat lines, the second with the skill box, both
    // next to a long name and description.
    const Fields cards[] = {
        {{"name", "Hourglass of the Deep Core"}, {"type", "S"}, {"desc", longDesc},
         {"dpsIncrease", "123456789"}, {"dpcIncreaseMult", "0.125"}, {"goldGainedMult", "0.29"}},
        {{"name", "Hourglass of the Deep Core"}, {"type", "S"}, {"desc", longDesc}, {"bonusActiveSkillId", "as2"},
         {"bonusInitialDuration", "3723000"}, {"bonusInitialCooldown", "61000"},
         {"bonusInitialActiveSkillValue", "0.125"}},
    };
    for (const Fields& fields : cards) {
        const auto artifact = card(fields);
        // Level 35 makes the level label wider by using two digits.
        artifact->changeLevel(35);
        // Keeps DISCARD as the visible button, which is the one measured for the panel.
        panel->buttonUseVisible = false;
        panel->createClip(artifact);
        popUp->createClip(artifact);
        for (ZL_CollectibleDescBar* view : {static_cast<ZL_CollectibleDescBar*>(panel.get()),
                                            static_cast<ZL_CollectibleDescBar*>(popUp.get())}) {
            SCOPED_TRACE(view->className() + std::string(artifact->bonusActiveSkillId.empty() ? " stats" : " bonus"));
            view->resize();
            std::vector<std::pair<std::string, const qp::DisplayObject*>> parts = {
                {"name", view->labelName().get()},   {"level", view->labelLevel().get()},
                {"EXP", view->labelExp().get()},     {"bar", view->expTrack().get()},
                {"description", view->labelDesc().get()}, {"effects", view->effectArea().get()},
                {"tile", view->tile().get()}};
            if (view == panel.get()) {
                parts.push_back({"DISCARD", panel->buttonDiscard().get()});
                parts.push_back({"CANCEL", panel->buttonCancel().get()});
            } else {
                parts.push_back({"EQUIP", popUp->buttonEquip().get()});
                parts.push_back({"CLOSE", popUp->buttonClose().get()});
            }
            // Starting j after i compares each pair once and no part with itself. Nine parts per
            // view make 36 pairs.
            for (size_t i = 0; i < parts.size(); ++i)
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    const qp::Rect a = parts[i].second->bounds(nullptr), b = parts[j].second->bounds(nullptr);
                    // The comparisons are strict, so parts that merely touch along an edge do not
                    // count as overlapping.
                    const bool overlap = a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
                    EXPECT_FALSE(overlap) << parts[i].first << " and " << parts[j].first;
                }
            // The description wraps inside its width.
            EXPECT_LE(view->labelDesc()->width(), view->metrics().barWidth);
        }
    }
}

// ------------------------------------------------------------ pictures

TEST_F(Descriptions, Pictures) {
    ZL_Static::layerMenuBar->addChild(std::make_shared<qp::Quad>(workerscreens::SCREEN_W, workerscreens::SCREEN_H,
                                                                 0x3B2A20));
    // The stash is added again after the backdrop so that the panel is drawn in front of it.
    ZL_Static::layerMenuBar->addChild(stash);
    const auto pickaxe = card({{"dpcIncrease", "10"}, {"dpcIncreasePerLevel", "5"}});
    ZL_Status::collectibles.push_back(pickaxe);
    // At level 3 the click bonus is 10 plus two steps of 5, so the picture shows 20. The
    // experience set below fills 40 of 90 of the bar.
    pickaxe->changeLevel(3);
    pickaxe->exp = 40;
    pickaxe->nextExp = 90;
    panel->createClip(pickaxe);
    panel->show();
    qp::Bitmap frameShot;
    // A failure while rendering ends the test here, before an empty or partial bitmap is compared
    // with the stored picture.
    ASSERT_NO_FATAL_FAILURE(frameShot = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frameShot, "artifact_panel_360x640");

    // The panel is hidden and the pop-up's sprite added last, so the second picture shows the
    // pop-up over the plain backdrop.
    panel->hide();
    ZL_Static::layerMenuBar->addChild(popUp->sprite());
    const auto lamp = card({{"id", "cd1"},
                            {"name", "Miner's Lamp"},
                            {"type", "D"},
                            {"textureName", "cardLamp01"},
                            {"desc", "A steady light that shows the way to the richest veins."},
                            {"bonusActiveSkillId", "as2"},
                            {"bonusInitialDuration", "90000"},
                            {"bonusInitialCooldown", "30000"},
                            {"bonusInitialActiveSkillValue", "0.125"}});
    popUp->pendingCollectible(lamp);
    frame();
    // Waits for the bounce and the dimming to finish, so the picture does not depend on a moment
    // within the tween.
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(frameShot = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frameShot, "artifact_popup_360x640");
    // The list is static, so the pickaxe would otherwise still be in the stash after this test.
    ZL_Status::collectibles.clear();
}

}  // namespace
