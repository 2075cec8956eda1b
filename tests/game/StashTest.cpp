// The stash and its card pickers: the grid of stored chests and artifacts,
// the selection and its frame, the filters, material marks, opening stored
// chests through the stash's own dialog, discarding, hiding, CANCEL and the
// layout, and how a full stash looks.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArtifactSceneFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardTile.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_static/ZL_TutorialTargets.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/TextField.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;
using namespace artifactscene;
using Stash = ZL_InventoryCollectibleMenuBar;

// Two artifacts of each grade, "cf1" (the tutorial's gift) first; F and E
// artifacts combine.
std::string collectiblesTable() {
    // The first function gives what two artifacts of a grade combine into, the second their
    // effect. Only F and E get a result, so a B artifact can be at its highest level and still be
    // no use to the Combine picker.
    return twoOfEachGrade([](const std::string& grade) { return grade == "F" || grade == "E" ? "cd1" : ""; },
                          [](const std::string&) { return "<dpcIncrease>3</dpcIncrease>"; });
}

class StashScreen : public Scene {
protected:
    StashScreen() : Scene(collectiblesTable()) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Scene::SetUp());
        // Puts the game past the lesson steps that change how the stash behaves. Tests about a
        // lesson set their own step.
        ZL_Status::tutorialCounter = 100;
        ZL_Static::forceOpenChest = false;
        makePopUp();
        stash = ZL_MenuBar::create<Stash>(ZL_Static::layerMenuBar, play);
    }
    void TearDown() override {
        // The stash, its chest dialog, its panel and the pop-up are destroyed one by one before
        // the scene is taken down, while the layers they sit on still exist.
        stash->destroy();
        stash->foundItemMenuBar()->destroy();
        stash->panel()->destroy();
        popUp->destroy();
        stash.reset();
        ZL_Static::forceOpenChest = false;
        // The index and the force flag are statics shared with other screens, so a value left here
        // would reach the next test.
        ZL_Static::indexCardToDiscard = -1;
        ZL_Status::chestGoldNum = ZL_Status::chestPlatinumNum = 0;
        Scene::TearDown();
    }

    static void setDiamonds(double d) {
        // Spends the whole balance and then adds the amount wanted, so the result does not depend
        // on what an earlier step left.
        ZL_Status::diamondDecrease(ZL_Status::diamond());
        ZL_Status::diamondIncrease(d);
    }
    // The grid as names: a stack by its tier and count, a tile by its
    // artifact's id and level.
    std::vector<std::string> listing() const {
        // Follows the order of the grid, so comparing the result checks sorting, filtering and
        // counts together. Two gold chests and a level 3 "cb1" read as "gold 2", "cb1@3".
        std::vector<std::string> out;
        for (ZL_CustomSprite* child : stash->gridChildren()) {
            if (auto c = ZL_CardTile::collectibleOf(*child)) {
                out.push_back(c->id + "@" + qp::numberToString(c->level));
            } else {
                auto* label = dynamic_cast<qp::TextField*>(child->getChildByName(Stash::STACK_LABEL));
                out.push_back(child->name() + " " + (label ? label->text() : "?"));
            }
        }
        return out;
    }
    // at() throws on a position that does not exist. Tiles are handed out again when the grid is
    // rebuilt, so fetch the child anew after a refresh and do not keep the reference.
    ZL_CustomSprite& child(size_t i) const { return *stash->gridChildren().at(i); }
    // Compares the artifact object and not its id, so two copies of "cf1" are told apart. The
    // result is null when the artifact is not listed, and most callers use it directly.
    ZL_CustomSprite* tileOf(const std::shared_ptr<ZL_Collectible>& c) const {
        for (ZL_CustomSprite* t : stash->gridChildren())
            if (ZL_CardTile::collectibleOf(*t) == c) return t;
        return nullptr;
    }
    static bool materialMark(const ZL_CustomSprite& t) {
        return t.getChildByName(ZL_CardTile::SPRITE_SELECTED)->visible();
    }
    // One frame image serves the whole grid and moves from tile to tile, so its parent tells which
    // tile is selected. At most one tile can be framed at a time.
    bool framed(const ZL_CustomSprite& t) const {
        return stash->selectionImage()->parent() == &t && stash->selectionImage()->visible();
    }
    std::shared_ptr<ZL_Collectible> described() const { return stash->panel()->collectible(); }
    bool cancelShown() const { return stash->buttonCancel()->visible(); }
    void tapChild(size_t i) { tap(*child(i).childAt(0)); }
    void open() {
        stash->refresh();
        stash->show();
    }
    // The picker an Equip, Enhance or Combine tab makes.
    void makePicker(const std::string& use) {
        // Chests are turned off before anything is listed. The call to hide() clicks, so tests
        // that check sounds clear the logs after this.
        stash->showChest = false;
        stash->hide();
        stash->showUseButton(use);
    }

    std::shared_ptr<Stash> stash;
};

TEST_F(StashScreen, AStoredGoldChestOpensFromItsStackAndTheStackCountsOneLess) {
    ZL_Status::chestGoldNum = 2;
    // Added in grade order, so the listing is the same whether or not the stash has been sorted
    // yet.
    add("cb1", 3);
    add("cd1", 2);
    add("cf1", 1);
    open();
    EXPECT_EQ(listing(), (std::vector<std::string>{"gold 2", "cb1@3", "cd1@2", "cf1@1"}));
    // show() selects the stack: framed, the panel cleared with neither USE nor DISCARD.
    EXPECT_EQ(stash->selectedSprite().get(), &child(0));
    EXPECT_TRUE(framed(child(0)));
    EXPECT_EQ(described(), nullptr);
    EXPECT_FALSE(stash->buttonDiscard()->visible());
    EXPECT_FALSE(stash->buttonUse()->visible());
    const qp::DisplayObject* picture = child(0).getChildByName(Stash::STACK_IMAGE);
    // The frame reaches 2 beyond the picture on both sides, hence 4 wider and starting at -2.
    EXPECT_EQ(stash->selectionImage()->width(), picture->width() + 4);
    EXPECT_EQ(stash->selectionImage()->x(), -2);
    const qp::DisplayObject* count = child(0).getChildByName(Stash::STACK_LABEL);
    // These two lines put the count in the bottom right corner of the chest picture, whatever the
    // number of digits.
    EXPECT_EQ(count->x() + count->width(), picture->width());
    EXPECT_EQ(count->y() + count->height(), picture->height());

    clearLogs();
    tapChild(0);
    const auto& dialog = stash->foundItemMenuBar();
    ASSERT_TRUE(dialog->sprite()->visible());
    EXPECT_EQ(dialog->descriptionLabel()->text(), "A GOLD TREASURE CHEST!");
    EXPECT_EQ(dialog->okButton()->label(qp::ui::Button::DEFAULT_LABEL_NAME)->text(), "OPEN\n3 DIAMOND");
    EXPECT_EQ(dialog->cancelButton()->label(qp::ui::Button::DEFAULT_LABEL_NAME)->text(), "CANCEL");
    EXPECT_EQ(dialog->cancelCommand(), "");
    EXPECT_EQ(soundText(), "click");
    EXPECT_TRUE(ZL_Status::foundItems.empty()) << "a stored chest is not queued again";

    // Exactly the price, so a balance of 0 afterwards shows that 3 were taken and that having just
    // enough is accepted.
    setDiamonds(3);
    // Replaces the random draws, so the chest is known to give "cc1". The order and number of
    // draws matter here: one more draw in the opening would change the result.
    qp::Random::script({0.6, 0});
    tap(*dialog->okButton());
    EXPECT_FALSE(dialog->sprite()->visible());
    EXPECT_EQ(ZL_Status::diamond(), 0);
    EXPECT_EQ(ZL_Status::chestGoldNum, 1);
    // The new artifact stands between B and D, so the stash is sorted again after the opening and
    // not just added to at the end.
    EXPECT_EQ(listing(), (std::vector<std::string>{"gold 1", "cb1@3", "cc1@1", "cd1@2", "cf1@1"}));
    ASSERT_EQ(popUp->pending().size(), 1u);
    EXPECT_EQ(popUp->pending().front()->id, "cc1");

    // CANCEL closes the dialog and leaves the stack alone.
    tapChild(0);
    // The balance is 0 by now, so this also shows that the dialog still opens when the player
    // cannot pay.
    tap(*dialog->cancelButton());
    EXPECT_FALSE(dialog->sprite()->visible());
    EXPECT_EQ(ZL_Status::chestGoldNum, 1);
}

// The tutorial's gift from a bronze chest stashed earlier, after a shop's
// forced opening left the shared force flag set: the stack still counts
// one chest less.
TEST_F(StashScreen, TheTutorialGiftFromAStoredBronzeChestUsesUpTheChest) {
    ZL_Status::chestBronzeNum = 1;
    // At this step the chest gives the tutorial's gift, "cf1" at level 5, and the counter moves on
    // to 10.
    ZL_Status::tutorialCounter = 9;
    ZL_Static::forceOpenChest = true;
    open();
    ASSERT_EQ(listing(), std::vector<std::string>{"bronze 1"});
    tapChild(0);
    tap(*stash->foundItemMenuBar()->okButton());
    EXPECT_EQ(ZL_Status::tutorialCounter, 10);
    EXPECT_EQ(ZL_Status::chestBronzeNum, 0);
    ASSERT_EQ(ZL_Status::collectibles.size(), 1u);
    EXPECT_EQ(listing(), std::vector<std::string>{"cf1@5"});
    // The play screen is told to go on with the lesson once and receives no other command.
    EXPECT_EQ(play->commands, std::vector<std::string>{"putTutorial10"});
}

TEST_F(StashScreen, ARefreshLeavesTheLastListedArtifactSelected) {
    // The three variables hold stash positions 0, 1 and 2, and the rules below depend on those
    // positions.
    const auto first = add("cb1", 3), second = add("cd1", 2), third = add("cf1", 1);
    const std::vector<std::shared_ptr<ZL_Collectible>> slots = {first};
    struct Case {
        const char* name;
        bool hideFirst;
        std::shared_ptr<ZL_Collectible> selected;
    };
    // With none yet, only the artifact at stash position 0 starts the selection.
    stash->dontShowThisArray = &slots;
    // The second and third artifacts are listed here, but with position 0 left out none of them
    // becomes selected.
    stash->refresh();
    EXPECT_EQ(stash->selectedSprite(), nullptr);
    EXPECT_FALSE(stash->selectionImage()->visible());

    stash->dontShowThisArray = nullptr;
    stash->refresh();
    // While the grid is filled, the selection passes from tile to tile, so it ends on the third of
    // the three.
    EXPECT_EQ(described(), third);
    EXPECT_TRUE(framed(*tileOf(third)));
    // Once one exists, every listed tile takes it, also with the first hidden.
    tap(*tileOf(second)->childAt(0));
    EXPECT_EQ(described(), second);
    stash->dontShowThisArray = &slots;
    // The tap had moved the selection to the second artifact. The rebuild does not keep that
    // choice and ends on the last one again.
    stash->refresh();
    EXPECT_EQ(described(), third);
    EXPECT_TRUE(framed(*tileOf(third)));
    EXPECT_FALSE(framed(*tileOf(second)));
    // Stacks are never selected by a refresh.
    ZL_Status::chestGoldNum = 1;
    stash->refresh();
    // The chest stack stands in the grid too, but the selection stays with the artifact listed
    // last.
    EXPECT_EQ(ZL_CardTile::collectibleOf(*stash->selectedSprite()), third);
}

TEST_F(StashScreen, TheCombinePickerListsOnlyMaxedArtifactsOfTheOtherSlotsId) {
    // Each artifact here fails a different filter: the first is already in a slot, the level 2
    // copy is not maxed, "ce1" has the wrong id. Only the second maxed "cf1" passes them all.
    const auto inSlot = addMaxed("cf1"), free = addMaxed("cf1");
    add("cf1", 2);
    addMaxed("ce1");
    addMaxed("cb1");  // maxed, but combines into nothing
    ZL_Status::chestGoldNum = 1;
    // The null entry stands for an empty slot and hides nothing.
    std::vector<std::shared_ptr<ZL_Collectible>> slots = {inSlot, nullptr};
    makePicker("USE");
    stash->dontShowThisArray = &slots;
    stash->showOnlyMaxLevel = true;
    stash->showOnlyThisId = "cf1";
    stash->refresh();
    stash->showCombine();
    EXPECT_EQ(listing(), std::vector<std::string>{"cf1@5"});
    EXPECT_EQ(described(), free);
    EXPECT_TRUE(stash->buttonUse()->visible());
    EXPECT_EQ(stash->buttonUse()->label("labelName")->text(), "USE");

    // Without the id every maxed artifact that combines.
    stash->showOnlyThisId = "";
    stash->refresh();
    // "cb1" is still missing although it is maxed, because its grade has no result in the table.
    // The stored gold chest stays out as well, since makePicker() turned chests off.
    EXPECT_EQ(listing(), (std::vector<std::string>{"cf1@5", "ce1@10"}));

    // Nothing to list: the hint and no USE, no report of the screen.
    slots = {inSlot, free};
    // The stash was given the address of the slots and not a copy, so filling the second one takes
    // effect at the next refresh. Both maxed copies are now in use and nothing is left to list.
    stash->showOnlyThisId = "cf1";
    stash->refresh();
    auto screens = std::make_shared<AnalyticsCloud>();
    // Installed only now, so that the list can hold nothing but reports made by the showCombine()
    // call below.
    qp::services::CloudBackendService::install(screens);
    stash->showCombine();
    EXPECT_TRUE(listing().empty());
    EXPECT_EQ(stash->panel()->labelName()->text(), ZL_ShowCollectibleDescMenuBar::COMBINE_HINT);
    EXPECT_FALSE(stash->buttonUse()->visible());
    EXPECT_TRUE(screens->screens.empty());
}

TEST_F(StashScreen, MaterialMarksFollowTheArtifactsAcrossRebuilds) {
    const auto worn = add("cb1", 3), a = add("cf1", 1), b = add("cf1", 2);
    ZL_Status::setEquippedCollectible(0, worn);
    makePicker("USE");
    // In this mode a tap also adds the artifact to the materials or takes it off again, besides
    // selecting it.
    stash->enhance = true;
    stash->refresh();
    stash->show();

    clearLogs();
    tap(*tileOf(worn)->childAt(0));
    EXPECT_EQ(described(), worn) << "an equipped artifact is still selected and described";
    // The bars separate the arguments of the recorded warning. An equipped artifact is turned down
    // with this message and gets no mark.
    EXPECT_EQ(warnings, std::vector<std::string>{Stash::EQUIPPED_MATERIAL + " |  |  | OK | alone"});
    EXPECT_TRUE(stash->collectiblesForEnchanced.empty());
    EXPECT_FALSE(materialMark(*tileOf(worn)));

    tap(*tileOf(b)->childAt(0));
    EXPECT_EQ(stash->collectiblesForEnchanced, std::vector<std::shared_ptr<ZL_Collectible>>{b});
    EXPECT_TRUE(materialMark(*tileOf(b)));
    // The grid is rebuilt here, so the mark has to come from the list of chosen materials and not
    // from what the tile showed before.
    stash->refresh();
    EXPECT_TRUE(materialMark(*tileOf(b)));
    EXPECT_FALSE(materialMark(*tileOf(a)));

    // The same ids in another order: the tiles change hands, the mark stays
    // with its artifact.
    ZL_CustomSprite* before = tileOf(b);
    // Positions 1 and 2 hold the two "cf1" copies, as the equipped artifact was added first. Their
    // tiles are interchangeable, so after the swap each copy is shown by the other's tile.
    std::swap(ZL_Status::collectibles[1], ZL_Status::collectibles[2]);
    stash->refresh();
    EXPECT_NE(tileOf(b), before);
    EXPECT_TRUE(materialMark(*tileOf(b)));
    EXPECT_FALSE(materialMark(*tileOf(a)));

    // A second tap takes the mark off.
    tap(*tileOf(b)->childAt(0));
    EXPECT_TRUE(stash->collectiblesForEnchanced.empty());
    EXPECT_FALSE(materialMark(*tileOf(b)));
}

TEST_F(StashScreen, UsedUpMaterialsLeaveTheStashAndTheGridWithoutPooling) {
    add("cb1", 3);
    const auto a = add("cf1", 1), b = add("cf1", 2);
    makePicker("USE");
    stash->enhance = true;
    stash->refresh();
    stash->show();
    tap(*tileOf(a)->childAt(0));
    tap(*tileOf(b)->childAt(0));
    // Keeps the tile alive after it has left the grid, so that its mark can still be checked at
    // the end.
    const std::shared_ptr<ZL_CustomSprite> tileA = tileOf(a)->sharedAs<ZL_CustomSprite>();
    stash->removeAllCardsInArray();
    EXPECT_TRUE(stash->collectiblesForEnchanced.empty());
    EXPECT_EQ(ZL_Status::collectibles.size(), 1u);
    EXPECT_EQ(listing(), std::vector<std::string>{"cb1@3"});
    // Used-up tiles are not handed back to the pool. The mark is cleared all the same, as the last
    // check shows.
    EXPECT_EQ(ZL_ObjectPooler::numCollectibles("cf1"), 0u);
    EXPECT_FALSE(materialMark(*tileA));
}

TEST_F(StashScreen, DiscardAsksFirstAndRefusesAnEquippedArtifact) {
    const auto only = add("cd1", 2);
    open();
    ASSERT_TRUE(stash->buttonDiscard()->visible());
    EXPECT_FALSE(stash->buttonUse()->visible());
    clearLogs();
    tap(*stash->buttonDiscard());
    EXPECT_EQ(warnings, std::vector<std::string>{"Are you sure you want to discard D card 1 | discardCard |  | YES"});
    // The stash only notes the position and asks. Removing the artifact is left to whoever handles
    // the "discardCard" command.
    EXPECT_EQ(ZL_Static::indexCardToDiscard, 0);

    // YES: the message dialog removes it and the screen refreshes the stash.
    ZL_Status::collectibles.erase(ZL_Status::collectibles.begin());
    // The test has just erased the artifact itself, in place of the message dialog. The variable
    // declared at the top still holds it, so it can be put back further down.
    stash->refresh();
    EXPECT_TRUE(listing().empty());
    EXPECT_EQ(described(), nullptr);
    EXPECT_FALSE(stash->buttonDiscard()->visible());
    stash->show();
    EXPECT_EQ(described(), nullptr);

    // An equipped artifact is refused.
    ZL_Status::collectibles.push_back(only);
    ZL_Status::setEquippedCollectible(1, only);
    // The first half left 0 here. Without this reset the last check could not tell a refusal from
    // a discard of position 0.
    ZL_Static::indexCardToDiscard = -1;
    open();
    warnings.clear();
    tap(*stash->buttonDiscard());
    EXPECT_EQ(warnings, std::vector<std::string>{Stash::EQUIPPED_DISCARD + " |  |  | OK | alone"});
    EXPECT_EQ(ZL_Static::indexCardToDiscard, -1);
}

TEST_F(StashScreen, HideIsRefusedAtTheEquipStepsAndOtherwiseReturnsTheTilesWithAClick) {
    add("cf1", 1);
    add("cf1", 2);
    struct Case {
        int step;
        bool stays;
    };
    // The steps that refuse come first, so the grid stays filled between them. Steps 7 and 100
    // then show that neither the neighbouring step nor the later game blocks hiding.
    for (const Case c : {Case{8, true}, Case{24, true}, Case{7, false}, Case{100, false}}) {
        SCOPED_TRACE(c.step);
        ZL_Status::tutorialCounter = c.step;
        open();
        clearLogs();
        stash->hide();
        EXPECT_EQ(stash->sprite()->visible(), c.stays);
        EXPECT_EQ(soundText(), c.stays ? "" : "click");
        EXPECT_EQ(listing().size(), c.stays ? 2u : 0u);
        // Step 100 opens the grid again after step 7 has pooled its two tiles. The count is still
        // 2 and not 4, so the tiles were taken from the pool and reused.
        EXPECT_EQ(ZL_ObjectPooler::numCollectibles("cf1"), c.stays ? 0u : 2u);
        if (!c.stays) {
            EXPECT_EQ(stash->selectionImage()->parent(), nullptr) << "the frame leaves its tile";
        }
        if (!c.stays) {
            stash->hide();
            EXPECT_EQ(soundText(), "click click") << "a hidden stash clicks too";
        }
    }
}

TEST_F(StashScreen, CancelFollowsTheOwnersSettingAndTheCombineLesson) {
    add("cf1", 1);
    add("ce1", 1);
    makePicker("EQUIP");
    EXPECT_EQ(stash->buttonUse()->label("labelName")->text(), "EQUIP");
    struct Case {
        int step;
        bool showCancelButton;
        bool afterTap;
    };
    // Steps 15 and 18 belong to the lesson: a tap on a card there takes CANCEL away. The
    // neighbouring step 16 keeps it, and with the owner's setting off it does not appear at all.
    const Case cases[] = {{15, true, false}, {18, true, false}, {16, true, true}, {100, true, true}, {100, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + (c.showCancelButton ? " shown" : " off"));
        ZL_Status::tutorialCounter = c.step;
        stash->showCancelButton = c.showCancelButton;
        open();
        EXPECT_EQ(cancelShown(), c.showCancelButton) << "show() sets it to the owner's setting";
        tapChild(1);
        EXPECT_EQ(cancelShown(), c.afterTap);
        // The tap may hide the button but must not change the setting, so the next show() brings
        // the button back.
        EXPECT_EQ(stash->showCancelButton, c.showCancelButton);
    }
    // CANCEL closes the picker.
    ZL_Status::tutorialCounter = 100;
    stash->showCancelButton = true;
    open();
    tap(*stash->buttonCancel());
    EXPECT_FALSE(stash->sprite()->visible());
}

TEST_F(StashScreen, ShowReportsTheScreenAndTheUseButtonIsTheTutorialsTarget) {
    add("cf1", 1);
    makePicker("EQUIP");
    // makePicker() leaves the stash hidden, and a hidden USE button must not be offered as a
    // target for the tutorial.
    EXPECT_FALSE(ZL_TutorialTargets::find(ZL_TutorialTargets::STASH_USE, SCREEN_W, SCREEN_H));
    auto screens = std::make_shared<AnalyticsCloud>();
    qp::services::CloudBackendService::install(screens);
    open();
    EXPECT_EQ(screens->screens, Log{"Artifact Stash Screen"});
    const auto target = ZL_TutorialTargets::find(ZL_TutorialTargets::STASH_USE, SCREEN_W, SCREEN_H);
    ASSERT_TRUE(target);
    // Both positions are in stage coordinates, so the target lies on the button wherever the stash
    // has been placed.
    const qp::Rect use = stash->buttonUse()->bounds(nullptr);
    EXPECT_EQ(target->x, use.x);
    EXPECT_EQ(target->y, use.y);
}

TEST_F(StashScreen, TheGridEndsWhereThePanelBeginsAndFiveCardsFillARow) {
    // Seven cards make one full row of five and a second of two, which is enough to check both the
    // right edge and the row break.
    for (int i = 0; i < 7; ++i) add("cf1", 1);
    open();
    EXPECT_EQ(stash->sprite()->y(), 80 * S);
    const qp::Rect grid = stash->grid()->bounds(nullptr);
    const qp::Rect panel = stash->panel()->background()->bounds(nullptr);
    EXPECT_EQ(grid.y + grid.height, SCREEN_H - 200 * S);
    // One unit of difference is allowed where the two parts meet. The grid's own lower edge,
    // checked above, must be exact.
    EXPECT_NEAR(panel.y, grid.y + grid.height, 1);
    EXPECT_EQ(grid.width, SCREEN_W);
    const qp::Rect fifth = child(4).childAt(0)->bounds(nullptr);
    EXPECT_EQ(fifth.x + fifth.width, SCREEN_W);
    EXPECT_EQ(child(0).x(), 0);
    EXPECT_GT(child(5).y(), child(4).y() + fifth.height) << "the sixth card starts the second row";
    EXPECT_EQ(child(5).x(), 0);
}

TEST_F(StashScreen, ADragScrollsTheGridWithoutChoosingATile) {
    // Thirty cards at five to a row give six rows, more than the grid can show, so there is
    // something to scroll.
    for (int i = 0; i < 30; ++i) add(i % 2 ? "cf1" : "ce1", 1);
    open();
    const std::shared_ptr<ZL_CustomSprite> before = stash->selectedSprite();
    clearLogs();
    qp::Point p = centreOf(*child(7).childAt(0));
    touch(qp::TouchPhase::Began, p);
    // Moves the finger up by 120 in six steps. The touch begins on a tile and would count as a tap
    // if it did not move, so the drag has to cancel that tap: no new selection and no click.
    for (int i = 0; i < 6; ++i) {
        p.y -= 20;
        touch(qp::TouchPhase::Moved, p);
    }
    touch(qp::TouchPhase::Ended, p);
    EXPECT_GT(stash->grid()->verticalScrollPosition(), 0);
    EXPECT_EQ(stash->selectedSprite(), before);
    EXPECT_EQ(soundText(), "");

    // Only the rows about the viewport are drawn, the others come in as the
    // grid scrolls to them.
    const size_t last = stash->gridChildren().size() - 1;
    stash->grid()->setVerticalScrollPosition(0);
    // The scroll position is set directly, so update() has to run before the tiles' visibility is
    // read. The same holds for the jump to the end below.
    stash->update(16);
    EXPECT_TRUE(child(0).visible());
    EXPECT_FALSE(child(last).visible());
    stash->grid()->setVerticalScrollPosition(stash->grid()->maxVerticalScrollPosition());
    stash->update(16);
    EXPECT_FALSE(child(0).visible());
    EXPECT_TRUE(child(last).visible());
}

// A stash tab full of chests and artifacts on the 360 x 640 window, an
// artifact chosen.
TEST_F(StashScreen, Pictures) {
    // A plain backdrop behind the stash, put at index 0 so that it covers none of it.
    ZL_Static::layerMenuBar->addChildAt(std::make_shared<qp::Quad>(SCREEN_W, SCREEN_H, 0x3B2A20), 0);
    ZL_Status::chestPlatinumNum = 1;
    ZL_Status::chestGoldNum = 3;
    ZL_Status::chestBronzeNum = 12;
    const char* ids[] = {"cs1", "ca2", "cb1", "cc2", "cd1", "ce2", "cf1", "cf2", "ce1", "cd2", "cc1", "cb2", "ca1"};
    int level = 1;
    // Levels run from 1 to 7 and start over: the first card gets 1 % 7 + 1 = 2, the sixth 7, the
    // seventh 1. The picture so shows a mix of levels that does not change between runs.
    for (const char* id : ids) add(id, level++ % 7 + 1);
    // The cards were added out of grade order. Sorting has to come before the two lines that pick
    // artifacts by position, or they would mean other cards.
    ZL_Static::sortCollectibles();
    ZL_Status::setEquippedCollectible(0, ZL_Status::collectibles[1]);
    stash->showCancelButton = false;  // as the Stash tab has it
    open();
    // Moves the selection to an ordinary artifact, so the picture shows the frame on a card and
    // the panel filled in.
    tap(*tileOf(ZL_Status::collectibles[2])->childAt(0));
    qp::Bitmap shot;
    ASSERT_NO_FATAL_FAILURE(shot = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(shot, "stash_full_360");
}

}  // namespace
