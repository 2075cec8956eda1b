// The new-artifact pop-up on the running play screen: made hidden above the
// panels, published, fed by the stash's new artifacts, and moving the
// tutorial from step 4 to 6 with the hand over the Equip tab's slot.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "qp/runtime/Keys.h"
#include "qp/ui/Button.h"

namespace {

using PopUpOnPlay = playscreen::PlayScreenTest;

std::shared_ptr<ZL_Collectible> shipped(const std::string& id) {
    return std::make_shared<ZL_Collectible>(ZL_Static::collectibles.find(id));
}

TEST_F(PopUpOnPlay, MadeHiddenAboveThePanelsAndPublished) {
    const std::shared_ptr<ZL_ShowCollectibleDescPopUpBar> popUp = ZL_Static::showCollectiblePopUp;
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->sprite()->visible());
    EXPECT_EQ(std::count(play()->menuBars->begin(), play()->menuBars->end(), popUp), 1);
    ASSERT_EQ(popUp->sprite()->parent(), ZL_Static::layerMenuBar.get());
    // Above every panel on the menu layer made before it.
    const qp::Sprite& layer = *ZL_Static::layerMenuBar;
    const int index = layer.getChildIndex(popUp->sprite().get());
    int below = 0;
    for (const auto& bar : *play()->menuBars) {
        if (bar == popUp) break;
        if (bar->sprite()->parent() != &layer) continue;
        EXPECT_LT(layer.getChildIndex(bar->sprite().get()), index) << bar->className();
        ++below;
    }
    EXPECT_GE(below, 4);
}

TEST_F(PopUpOnPlay, AnArtifactQueuedPopsUpAndTheBackKeyHidesIt) {
    const auto gift = shipped("cf1");
    ZL_Static::pushCollectibles(gift);
    ZL_Status::tutorialCounter = 100;
    ZL_Static::showCollectiblePopUp->pendingCollectible(gift);
    frame(16);
    EXPECT_TRUE(ZL_Static::showCollectiblePopUp->sprite()->visible());
    EXPECT_EQ(ZL_Static::showCollectiblePopUp->collectible(), gift);
    m_runtime->injectKey(qp::keys::BACK);
    frame(16);
    EXPECT_FALSE(ZL_Static::showCollectiblePopUp->sprite()->visible());
}

TEST_F(PopUpOnPlay, EquipAtStepFourMovesTheLessonToSix) {
    const auto gift = shipped("cf1");
    gift->changeLevel(gift->maxLevel);
    ZL_Static::pushCollectibles(gift);
    ZL_Status::tutorialCounter = 4;
    // As the opening of the gift does: queued, then the step placed.
    ZL_Static::showCollectiblePopUp->pendingCollectible(gift);
    play()->doSomething("putTutorial4");
    EXPECT_TRUE(play()->handTap()->visible()) << "the hand waits where EQUIP opens";
    frames(40);
    const qp::Rect equip = ZL_Static::showCollectiblePopUp->buttonEquip()->bounds(nullptr);
    // CLOSE does nothing at this step; EQUIP leads on.
    const qp::Rect close = ZL_Static::showCollectiblePopUp->buttonClose()->bounds(nullptr);
    tap(close.x + close.width / 2, close.y + close.height / 2);
    frames(40);
    EXPECT_TRUE(ZL_Static::showCollectiblePopUp->sprite()->visible());
    tap(equip.x + equip.width / 2, equip.y + equip.height / 2);
    EXPECT_EQ(ZL_Status::tutorialCounter, 6);
    frames(40);
    EXPECT_FALSE(ZL_Static::showCollectiblePopUp->sprite()->visible());
}

}  // namespace
