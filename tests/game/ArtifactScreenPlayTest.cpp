// The artifact screen on the running play screen: made hidden among the
// panels with its Equip tab chosen, opened by the bar's Artifact button and
// by the commands, and the equipped artifacts' bonuses in the rates after a
// restart without the screen ever being opened.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardSlot.h"
#include "p_menuBar/ZL_CollectibleMenuBar.h"
#include "p_menuBar/ZL_EquipCollectibleMenuBar.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_ShopMenuBar.h"
#include "qp/ui/Button.h"

namespace {

using ArtifactScreenOnPlay = playscreen::PlayScreenTest;
using Tab = ZL_CollectibleMenuBar::Tab;

// Makes a new object from the registry's entry on each call and levels it through changeLevel. The
// result belongs to no stash or slot yet, so the caller has to push it and equip it.
std::shared_ptr<ZL_Collectible> shipped(const std::string& id, double level) {
    auto c = std::make_shared<ZL_Collectible>(ZL_Static::collectibles.find(id));
    c->changeLevel(level);
    return c;
}

TEST_F(ArtifactScreenOnPlay, MadeHiddenOnTheEquipTabAndOpenedByTheBarAndTheCommands) {
    const std::shared_ptr<ZL_CollectibleMenuBar> screen = play()->panels().collectible;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(std::count(play()->menuBars->begin(), play()->menuBars->end(), screen), 1);
    EXPECT_FALSE(screen->sprite()->visible());
    EXPECT_EQ(screen->currentTab(), Tab::Equip) << "the tab the load's refresh reached";

    // Past the lessons no gate refuses the bar's button. The tap goes to the middle of the
    // button's bounds, read after the two frames have run.
    ZL_Status::tutorialCounter = 100;
    frames(2);
    const qp::Rect card = play()->inGameMenuBar()->buttonCard()->bounds(nullptr);
    tap(card.x + card.width / 2, card.y + card.height / 2);
    EXPECT_TRUE(screen->sprite()->visible());
    EXPECT_EQ(screen->currentTab(), Tab::Equip);

    screen->hide();
    play()->doSomething("showCollectible");
    EXPECT_TRUE(screen->sprite()->visible());

    // From the shop: the Equip tab comes up and the shop goes.
    screen->hide();
    // Leaves Stash as the current tab. Equip was current until now, so without this press the
    // Equip check below would pass even if the command chose no tab.
    screen->pressTab(Tab::Stash);
    ZL_Static::shopMenuBar->show();
    play()->doSomething("openEquipment");
    EXPECT_TRUE(screen->sprite()->visible());
    EXPECT_EQ(screen->currentTab(), Tab::Equip);
    EXPECT_FALSE(ZL_Static::shopMenuBar->sprite()->visible());
}

TEST_F(ArtifactScreenOnPlay, EquippedBonusesCountAfterARestartWithoutTheScreenOpened) {
    ZL_Status::tutorialCounter = 100;
    frames(2);
    // Baselines read before anything is equipped, for the comparisons after the restart.
    const double dps0 = ZL_Status::dps, dpc0 = ZL_Status::dpc;
    const auto pick = shipped("cf1", 3), lamp = shipped("cl1", 2);
    ZL_Static::pushCollectibles(pick);
    ZL_Static::pushCollectibles(lamp);
    // Slot 1 stays empty between the two filled ones, so the saved record has to keep positions:
    // it comes back with size 3, "cf1" at 0 and "cl1" at 2.
    ZL_Status::setEquippedCollectible(0, pick);
    ZL_Status::setEquippedCollectible(2, lamp);
    ZL_Status::saveGame();
    ZL_Status::backupSave();

    restart();
    frames(2);
    // The screen is fetched again from play() after the restart, and the artifacts are compared by
    // id, not with the pointers pick and lamp held from before it.
    const std::shared_ptr<ZL_CollectibleMenuBar> screen = play()->panels().collectible;
    EXPECT_FALSE(screen->sprite()->visible());
    ASSERT_EQ(ZL_Status::equippedCollectibles.size(), 3u);
    ASSERT_NE(ZL_Status::equippedCollectible(0), nullptr);
    ASSERT_NE(ZL_Status::equippedCollectible(2), nullptr);
    EXPECT_EQ(ZL_Status::equippedCollectible(0)->id, "cf1");
    EXPECT_EQ(ZL_Status::equippedCollectible(2)->id, "cl1");
    EXPECT_GT(ZL_Status::collectibleDPCIncrease, 0);
    EXPECT_GT(ZL_Status::collectibleDPSIncrease, 0);
    // Each total equals one artifact's bonus exactly, so it fails if the other artifact adds to
    // the same total or if a bonus is counted twice.
    EXPECT_DOUBLE_EQ(ZL_Status::collectibleDPCIncrease, ZL_Status::equippedCollectible(0)->dpcIncrease);
    EXPECT_DOUBLE_EQ(ZL_Status::collectibleDPSIncrease, ZL_Status::equippedCollectible(2)->dpsIncrease);
    // A lower bound only: the rates may have risen by more than the flat bonuses.
    EXPECT_GE(ZL_Status::dpc, dpc0 + ZL_Status::collectibleDPCIncrease);
    EXPECT_GE(ZL_Status::dps, dps0 + ZL_Status::collectibleDPSIncrease);
    // The Equip tab shows them when the screen opens.
    screen->show();
    EXPECT_EQ(screen->equipTab()->slot(0).collectible(), ZL_Status::equippedCollectible(0));
    EXPECT_EQ(screen->equipTab()->slot(2).collectible(), ZL_Status::equippedCollectible(2));
}

}  // namespace
