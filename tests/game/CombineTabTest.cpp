// The artifact screen's Combine tab: two maxed artifacts of one id become one
// of the next grade. Filling the slots through the picker and its filters,
// the refusals, the slide and the merge on the animation clock, the lock,
// the stash at its limit, artifacts that left the stash while they stood in
// a slot, the combine lesson of the tutorial and how the tab looks.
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
#include "p_menuBar/ZL_CombineCollectibleMenuBar.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_static/ZL_TutorialTargets.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/core/Numbers.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Quad.h"
#include "qp/display/TextField.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;
using namespace artifactscene;
using Tab = ZL_CombineCollectibleMenuBar;

// F and E artifacts that combine upwards, a D one that combines no further,
// a maxable F one without a combine id and an F one of another id.
std::string collectiblesTable() {
    const char* rows[] = {
        "<id>cf1</id><idCombine>cf2</idCombine><name>Rusty Pickaxe</name><type>F</type>"
        "<textureName>cardPickaxe01</textureName><initialExp>20</initialExp><nextExp>50</nextExp>"
        "<nextExpMult>0.2</nextExpMult><dpcIncrease>3</dpcIncrease>",
        "<id>cf2</id><idCombine>cf3</idCombine><name>Rusty Pickaxe</name><type>E</type>"
        "<textureName>cardPickaxe01</textureName><initialExp>60</initialExp><nextExp>150</nextExp>"
        "<nextExpMult>0.25</nextExpMult><dpcIncrease>6</dpcIncrease>",
        "<id>cf3</id><idCombine></idCombine><name>Rusty Pickaxe</name><type>D</type>"
        "<textureName>cardPickaxe01</textureName><initialExp>180</initialExp><nextExp>400</nextExp>",
        "<id>cg1</id><idCombine>cf2</idCombine><name>Old Glove</name><type>F</type>"
        "<textureName>cardGlove01</textureName><initialExp>20</initialExp><nextExp>50</nextExp>",
        "<id>cx1</id><idCombine></idCombine><name>Odd Lamp</name><type>F</type>"
        "<textureName>cardLamp01</textureName><initialExp>20</initialExp><nextExp>50</nextExp>",
    };
    std::vector<std::string> cards(std::begin(rows), std::end(rows));
    // The table has a card of every grade.
    for (const char* grade : {"C", "B", "A", "S"})
        cards.push_back(std::string("<id>c") + grade + "</id><name>Card</name><type>" + grade +
                        "</type><textureName>cardAnvil01</textureName><nextExp>50</nextExp>");
    return tablefixture::doc("collectibles", "collectible", cards);
}

class CombineTab : public Scene {
protected:
    CombineTab() : Scene(collectiblesTable()) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Scene::SetUp());
        for (const char* name : {"enchanceMove", "enchanceMove2", "enchanceComplete"}) sound->defineSound(name, 40);
        ZL_Status::tutorialCounter = 100;
        ZL_Status::showTutorialImages = true;
        ZL_Static::combiningCards = false;
        makePopUp();
        tab = ZL_MenuBar::create<Tab>(ZL_Static::layerMenuBar, play);
        // As the artifact screen opens it.
        tab->refresh();
        tab->show();
    }
    void TearDown() override {
        if (tab) {
            const auto picker = tab->picker();
            tab->destroy();
            picker->foundItemMenuBar()->destroy();
            picker->panel()->destroy();
        }
        if (popUp) popUp->destroy();
        tab.reset();
        ZL_Static::combiningCards = false;
        ZL_Status::combineTime = 0;
        Scene::TearDown();
    }


    const ZL_InventoryCollectibleMenuBar& picker() const { return *tab->picker(); }
    bool pickerOpen() const { return picker().sprite()->visible(); }
    // The picker's grid, each tile as its artifact.
    std::vector<std::shared_ptr<ZL_Collectible>> listed() const {
        std::vector<std::shared_ptr<ZL_Collectible>> out;
        for (ZL_CustomSprite* t : picker().gridChildren()) out.push_back(ZL_CardTile::collectibleOf(*t));
        return out;
    }
    void tapSlot(int i) { tap(tab->slot(i)->buttonCard()); }
    void tapDelete(int i) { tap(tab->slot(i)->xButton()); }
    void pick(const std::shared_ptr<ZL_Collectible>& c) {
        for (ZL_CustomSprite* t : picker().gridChildren())
            if (ZL_CardTile::collectibleOf(*t) == c) return tap(*t->childAt(0));
        ADD_FAILURE() << c->id << " is not listed";
    }
    void use() { tap(*picker().buttonUse()); }
    void pressCombine() { tap(*tab->combineButton()); }
    // Opens the picker from the slot and puts the artifact in with USE.
    void fill(int slot, const std::shared_ptr<ZL_Collectible>& c) {
        tapSlot(slot);
        pick(c);
        use();
    }
    // 16 ms frames on the shared clock until the lock is given up; the
    // number of frames it took.
    int runCombine(int limit = 1000) {
        int frames = 0;
        while (ZL_Static::combiningCards && frames < limit) {
            advance(0.016);
            ++frames;
        }
        return frames;
    }
    bool inStash(const std::shared_ptr<ZL_Collectible>& c) const {
        const auto& s = ZL_Status::collectibles;
        return std::find(s.begin(), s.end(), c) != s.end();
    }
    bool targetShown(const std::string& name) const {
        return ZL_TutorialTargets::find(name, SCREEN_W, SCREEN_H).has_value();
    }

    std::shared_ptr<Tab> tab;
};

TEST_F(CombineTab, TwoMaxedCardsSlideTogetherAndBecomeOneOfTheNextGradeAtLevelOne) {
    const auto other = add("cg1", 2);
    const auto a = addMaxed("cf1"), b = addMaxed("cf1");
    fill(0, a);
    fill(1, b);
    ASSERT_EQ(tab->collectibleArray(), (std::vector<std::shared_ptr<ZL_Collectible>>{a, b}));
    EXPECT_FALSE(pickerOpen());
    const double left = tab->slot(0)->x(), right = tab->slot(1)->x();

    clearLogs();
    pressCombine();
    EXPECT_EQ(ZL_Status::combineTime, 1) << "counted at the press";
    EXPECT_EQ(cloud->infos, (Log{"Button::Button Combine Pressed"}));
    EXPECT_TRUE(ZL_Static::combiningCards);

    // The slide: both slots move to the midpoint in half a second, each with
    // its move sound as it starts. The back key changes nothing meanwhile.
    advance(0.25);
    EXPECT_EQ(soundText(), "enchanceMove enchanceMove");
    EXPECT_GT(tab->slot(0)->x(), left);
    EXPECT_LT(tab->slot(1)->x(), right);
    sound->clearLog();
    play->backButtonPressed();
    EXPECT_TRUE(tab->sprite()->visible());
    EXPECT_TRUE(tab->slot(0)->filled() && tab->slot(1)->filled());
    // Nor do the tab's own controls while the lock is held.
    sound->clearLog();
    pressCombine();
    tapSlot(0);
    tapDelete(1);
    EXPECT_EQ(ZL_Status::combineTime, 1);
    EXPECT_EQ(soundText(), "");
    EXPECT_TRUE(tab->slot(0)->filled() && tab->slot(1)->filled());
    EXPECT_TRUE(popUp->pending().empty());

    advance(0.25);
    const double meet = (left + right) / 2;
    EXPECT_DOUBLE_EQ(tab->slot(0)->x(), meet);
    EXPECT_TRUE(tab->slot(0)->visible());
    EXPECT_FALSE(tab->slot(1)->visible());
    const auto* result = dynamic_cast<ZL_CustomSprite*>(tab->slot(0)->getChildByName(Tab::RESULT_TILE));
    ASSERT_NE(result, nullptr) << "the result tile lies over the first card";
    EXPECT_EQ(ZL_CardTile::collectibleOf(*result)->id, "cf2");
    EXPECT_FALSE(inStash(ZL_CardTile::collectibleOf(*result))) << "a display copy only";
    ASSERT_NE(tab->effect(), nullptr);
    EXPECT_EQ(tab->effect()->parent(), tab->slot(0).get()) << "the flash plays at the slot's scale";
    EXPECT_EQ(soundText(), "enchanceMove2 enchanceComplete");
    EXPECT_TRUE(inStash(a) && inStash(b)) << "nothing changes hands before the flash has played";
    play->backButtonPressed();
    EXPECT_TRUE(tab->sprite()->visible()) << "nor does the back key stop the merge";
    EXPECT_NE(tab->effect(), nullptr);

    // The merge lasts as long as the flash: its frames at 12 a second.
    const std::weak_ptr<qp::MovieClip> effect = tab->effect();
    const double flashSeconds = tab->effect()->numFrames() / Tab::EFFECT_FPS;
    EXPECT_NEAR(flashSeconds, 1.0, 0.2) << "about a second";
    const int frames = runCombine();
    EXPECT_NEAR(frames * 0.016, flashSeconds, 0.02);
    EXPECT_FALSE(ZL_Static::combiningCards);

    ASSERT_EQ(ZL_Status::collectibles.size(), 2u);
    const std::shared_ptr<ZL_Collectible> made = ZL_Status::collectibles[0];
    EXPECT_EQ(made->id, "cf2");
    EXPECT_EQ(made->type, "E");
    EXPECT_EQ(made->level, 1);
    EXPECT_EQ(made->maxLevel, 10);
    EXPECT_EQ(made->exp, 0);
    EXPECT_EQ(made->collectedExp, 60);
    EXPECT_EQ(ZL_Status::collectibles[1], other);
    EXPECT_FALSE(inStash(a) || inStash(b));
    ASSERT_EQ(popUp->pending().size(), 1u);
    EXPECT_EQ(popUp->pending().front(), made);
    EXPECT_EQ(play->commands, (Log{"recalcUpgrades"}));
    EXPECT_EQ(ZL_Status::combineTime, 1);

    // Back in place, empty, the flash gone from the clock and the screen.
    EXPECT_EQ(tab->collectibleArray(), (std::vector<std::shared_ptr<ZL_Collectible>>{nullptr, nullptr}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(tab->slot(i)->filled());
        EXPECT_TRUE(tab->slot(i)->visible());
        EXPECT_EQ(tab->slot(i)->getChildByName(Tab::RESULT_TILE), nullptr);
    }
    EXPECT_EQ(tab->slot(0)->x(), left);
    EXPECT_EQ(tab->slot(1)->x(), right);
    EXPECT_EQ(tab->effect(), nullptr);
    EXPECT_TRUE(effect.expired()) << "nothing holds the finished flash";
    EXPECT_TRUE(tab->sprite()->visible());

    // The help card comes once: the first combine marks it.
    EXPECT_TRUE(ZL_Static::isHelpShown(ZL_Static::HELP_COMBINE));
}

TEST_F(CombineTab, ThePickerListsMaxedCardsOfTheOtherSlotsIdThatAreNotInASlot) {
    const auto a = addMaxed("cf1"), b = addMaxed("cf1"), glove = addMaxed("cg1");
    const auto low = add("cf1", 3), odd = addMaxed("cx1");
    ZL_Static::sortCollectibles();
    using List = std::vector<std::shared_ptr<ZL_Collectible>>;
    // Neither slot filled: every maxed artifact that combines.
    tapSlot(0);
    EXPECT_TRUE(pickerOpen());
    EXPECT_EQ(listed(), (List{a, b, glove}));
    pick(a);
    use();
    // From the second slot: only the first one's id, without the card in it.
    tapSlot(1);
    EXPECT_EQ(listed(), (List{b}));
    pick(b);
    use();
    // The first slot emptied again: filtered by the second one's id.
    tapDelete(0);
    EXPECT_FALSE(tab->slot(0)->filled());
    EXPECT_TRUE(inStash(a)) << "an artifact taken out of a slot stays in the stash";
    tapSlot(0);
    EXPECT_EQ(listed(), (List{a}));
    (void)low;
    (void)odd;
}

TEST_F(CombineTab, RefusesAnEquippedCardAndAPairThatIsNotComplete) {
    const auto a = addMaxed("cf1"), b = addMaxed("cf1");
    ZL_Status::setEquippedCollectible(0, b);
    // An equipped card is listed, but USE refuses it and the picker stays.
    tapSlot(0);
    pick(b);
    clearLogs();
    use();
    EXPECT_EQ(warnings, (Log{Tab::EQUIPPED_REFUSAL + " |  |  | OK | alone"}));
    EXPECT_TRUE(pickerOpen());
    EXPECT_FALSE(tab->slot(0)->filled());
    // The free one goes in; COMBINE with one card asks for two.
    pick(a);
    use();
    EXPECT_TRUE(tab->slot(0)->filled());
    clearLogs();
    pressCombine();
    EXPECT_EQ(warnings, (Log{Tab::NEED_TWO + " |  |  | OK | alone"}));
    EXPECT_EQ(ZL_Status::combineTime, 0);
    EXPECT_FALSE(ZL_Static::combiningCards);
    EXPECT_TRUE(cloud->infos.empty());
}

TEST_F(CombineTab, AFilledSlotShowsItsCardInThePopUpAndHideEmptiesTheSlotsSilently) {
    const auto a = addMaxed("cf1"), b = addMaxed("cf1");
    fill(0, a);
    clearLogs();
    tapSlot(0);
    EXPECT_FALSE(pickerOpen());
    ASSERT_EQ(popUp->pending().size(), 1u);
    EXPECT_EQ(popUp->pending().front(), a);
    EXPECT_EQ(tab->selectedSlot(), 0);
    EXPECT_EQ(soundText(), "click");

    // Hide (another tab chosen, the back key): the slots empty, their cards
    // stay in the stash, nothing is heard; the picker's display goes with it.
    tapSlot(1);
    ASSERT_TRUE(pickerOpen());
    clearLogs();
    tab->hide();
    EXPECT_FALSE(tab->sprite()->visible());
    EXPECT_FALSE(pickerOpen());
    EXPECT_FALSE(tab->slot(0)->filled());
    EXPECT_TRUE(inStash(a) && inStash(b));
    EXPECT_EQ(soundText(), "");
    tab->hide();
    EXPECT_EQ(soundText(), "");
    EXPECT_TRUE(play->commands.empty());
}

// The stash at and just below its limit: the sources leave before the result
// comes in, so nothing else is dropped and no notice is needed.
TEST_F(CombineTab, AFullStashMakesRoomWithTheSourcesAndSaysNothing) {
    for (const size_t size : {size_t{100}, size_t{99}}) {
        SCOPED_TRACE(size);
        ZL_Status::collectibles.clear();
        const auto a = addMaxed("cf1"), b = addMaxed("cf1");
        while (ZL_Status::collectibles.size() < size) add("cg1");
        const std::vector<std::shared_ptr<ZL_Collectible>> fillers(ZL_Status::collectibles.begin() + 2,
                                                                   ZL_Status::collectibles.end());
        fill(0, a);
        fill(1, b);
        clearLogs();
        pressCombine();
        runCombine();
        EXPECT_EQ(ZL_Status::collectibles.size(), size - 1);
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EXPECT_EQ(ZL_Status::collectibles[0]->id, "cf2");
        EXPECT_TRUE(std::all_of(fillers.begin(), fillers.end(), [&](const auto& c) { return inStash(c); }));
    }
}

// A card that left the stash while it stood in a slot (dropped by a full
// stash while the screen was closed) is taken out at the next refresh, or
// at COMBINE, and combines into nothing.
TEST_F(CombineTab, ACardThatLeftTheStashIsDroppedFromItsSlotAndGivesNothing) {
    const struct {
        const char* name;
        bool refreshFirst;
    } cases[] = {{"the screen refreshed on opening", true}, {"COMBINE pressed at once", false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ZL_Status::collectibles.clear();
        popUp->destroy();
        makePopUp();
        const auto a = addMaxed("cf1"), b = addMaxed("cf1");
        fill(0, a);
        fill(1, b);
        // The artifact screen closes over the tab, which keeps its cards; a
        // chest then fills the stash and the push drops the last card, b.
        while (ZL_Status::collectibles.size() < 100) add("cf2");
        ZL_Static::sortCollectibles();
        ASSERT_EQ(ZL_Status::collectibles.back(), b);
        ZL_Static::pushCollectibles(std::make_shared<ZL_Collectible>(ZL_Static::collectibles.find("cf3")));
        ASSERT_FALSE(inStash(b));
        const size_t before = ZL_Status::collectibles.size();

        clearLogs();
        if (row.refreshFirst) {
            tab->refresh();
            EXPECT_FALSE(tab->slot(1)->filled());
            EXPECT_EQ(tab->slot(1)->tile(), nullptr);
            EXPECT_EQ(tab->collectibleArray()[1], nullptr);
            EXPECT_TRUE(tab->slot(0)->filled()) << "the card still in the stash stays";
        }
        pressCombine();
        EXPECT_EQ(warnings, (Log{Tab::NEED_TWO + " |  |  | OK | alone"}));
        EXPECT_FALSE(ZL_Static::combiningCards);
        EXPECT_FALSE(tab->slot(1)->filled());
        EXPECT_EQ(ZL_Status::collectibles.size(), before);
        EXPECT_TRUE(inStash(a));
        EXPECT_TRUE(popUp->pending().empty());
        EXPECT_EQ(ZL_Status::combineTime, 0);
        tab->hide();
        tab->show();
    }
}

// Steps 13 to 20: the hand leads from the first slot through USE to the
// second slot, USE and COMBINE; everything else is refused without a word.
TEST_F(CombineTab, TheCombineLessonLeadsFromStepThirteenToTwenty) {
    const auto a = addMaxed("cf1"), b = addMaxed("cf1");
    ZL_Status::tutorialCounter = 13;
    EXPECT_TRUE(targetShown(ZL_TutorialTargets::COMBINE_SLOT_1));
    EXPECT_TRUE(targetShown(ZL_TutorialTargets::COMBINE_SLOT_2));
    EXPECT_TRUE(targetShown(ZL_TutorialTargets::COMBINE_BUTTON));
    clearLogs();
    // The second slot opens nothing at 13 (a click, no more) and COMBINE
    // does nothing at all.
    tapSlot(1);
    pressCombine();
    EXPECT_FALSE(pickerOpen());
    EXPECT_EQ(soundText(), "click");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(ZL_Status::tutorialCounter, 13);

    tapSlot(0);
    EXPECT_TRUE(pickerOpen());
    EXPECT_EQ(ZL_Status::tutorialCounter, 15);
    EXPECT_FALSE(picker().buttonCancel()->visible()) << "USE is the way on";
    pick(a);
    EXPECT_FALSE(picker().buttonCancel()->visible());
    use();
    EXPECT_EQ(tab->slot(0)->collectible(), a);
    EXPECT_EQ(ZL_Status::tutorialCounter, 16);
    EXPECT_EQ(play->commands, (Log{"putTutorial15", "putTutorial16"}));

    // At 16 the filled first slot, both delete buttons and COMBINE are
    // refused without a sound.
    clearLogs();
    tapSlot(0);
    tapDelete(0);
    tapDelete(1);
    pressCombine();
    EXPECT_EQ(soundText(), "");
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(popUp->pending().empty());
    EXPECT_EQ(tab->slot(0)->collectible(), a);

    tapSlot(1);
    EXPECT_EQ(ZL_Status::tutorialCounter, 18);
    EXPECT_FALSE(picker().buttonCancel()->visible());
    use();  // the only card listed is selected when the picker opens
    EXPECT_EQ(tab->slot(1)->collectible(), b);
    EXPECT_EQ(ZL_Status::tutorialCounter, 19);

    pressCombine();
    EXPECT_EQ(ZL_Status::tutorialCounter, 19) << "the step waits for the merge to end";
    advance(0.6);
    EXPECT_EQ(ZL_Status::tutorialCounter, 19);
    runCombine();
    EXPECT_EQ(ZL_Status::tutorialCounter, 20);
    EXPECT_EQ(play->commands,
              (Log{"putTutorial18", "putTutorial19", "makeTutorialInvisible", "putTutorial20", "recalcUpgrades"}));
    // The hand is sent to the pop-up's EQUIP once the new card is on it.
    ASSERT_EQ(popUp->pending().size(), 1u);
    EXPECT_EQ(popUp->pending().front()->id, "cf2");

    // Once the lesson is over the picker can be cancelled again.
    ZL_Status::tutorialCounter = 25;
    addMaxed("cf2");
    tapSlot(0);
    EXPECT_TRUE(picker().buttonCancel()->visible());

    tab->hide();
    EXPECT_FALSE(targetShown(ZL_TutorialTargets::COMBINE_SLOT_1));
    EXPECT_FALSE(targetShown(ZL_TutorialTargets::COMBINE_BUTTON));
}

// A tab taken down in the middle of a combine (the play screen going away)
// gives up the lock, so the artifact screen is not left refusing everything.
TEST_F(CombineTab, ATabDestroyedMidCombineGivesUpTheLock) {
    const auto a = addMaxed("cf1"), b = addMaxed("cf1");
    fill(0, a);
    fill(1, b);
    pressCombine();
    advance(0.6);
    ASSERT_TRUE(ZL_Static::combiningCards);
    tab->destroy();
    EXPECT_FALSE(ZL_Static::combiningCards);
    advance(2);
    EXPECT_TRUE(inStash(a) && inStash(b)) << "a combine that never ended changes nothing";
    EXPECT_EQ(ZL_Status::collectibles.size(), 2u);
}

// The first combine explains combining on the help card; later ones do not,
// and neither does a game whose help pictures are off.
TEST_F(CombineTab, TheFirstCombineOpensTheCombineHelpCardOnce) {
    auto card = ZL_MenuBar::create<ZL_TutorialPicBar>(ZL_Static::layerWarning, play);
    card->hide();
    ZL_Static::tutorialPicBar = card;
    const struct {
        const char* name;
        bool pictures;
        bool shown;
    } combines[] = {{"pictures off", false, false}, {"first", true, true}, {"second", true, false}};
    for (const auto& row : combines) {
        SCOPED_TRACE(row.name);
        ZL_Status::showTutorialImages = row.pictures;
        card->hide();
        fill(0, addMaxed("cf1"));
        fill(1, addMaxed("cf1"));
        pressCombine();
        advance(0.5);
        EXPECT_FALSE(card->sprite()->visible()) << "not before the merge has ended";
        runCombine();
        EXPECT_EQ(card->sprite()->visible(), row.shown);
        if (row.shown) {
            EXPECT_EQ(card->subtitleLabel()->text(), "COMBINE ARTIFACTS");
        }
    }
    card->destroy();
    ZL_Static::tutorialPicBar.reset();
}

// The tab with two cards in its slots on the 360 x 640 window.
TEST_F(CombineTab, Pictures) {
    ZL_Static::layerMenuBar->addChildAt(std::make_shared<qp::Quad>(SCREEN_W, SCREEN_H, 0x3B2A20), 0);
    const auto a = addMaxed("cf1"), b = addMaxed("cf1");
    fill(0, a);
    fill(1, b);
    qp::Bitmap shot;
    ASSERT_NO_FATAL_FAILURE(shot = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(shot, "combine_tab_360");
}

}  // namespace
