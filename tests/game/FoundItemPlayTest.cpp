// The found-item dialog on the running play screen: made hidden in its place
// among the panels and published, opened by a tap on the new-item notice,
// and its artifact help card shown once per saved game.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_menuBar/ZL_BuyUpgradeSkillBar.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_NewItemFoundBar.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "qp/display/NineSliceImage.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"

namespace {

using FoundItemPlay = playscreen::PlayScreenTest;

TEST_F(FoundItemPlay, TheDialogIsMadeHiddenAbovePanelsBeforeItAndPublished) {
    const auto& dialog = ZL_Static::foundItemMenuBar;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->sprite()->visible());
    EXPECT_EQ(dialog->sprite()->parent(), ZL_Static::layerMenuBar.get());
    const auto& bars = *play()->menuBars;
    EXPECT_EQ(std::count(bars.begin(), bars.end(), dialog), 1);
    // Above the skill dialog made before it, on the same layer.
    const auto& layer = *ZL_Static::layerMenuBar;
    EXPECT_GT(layer.getChildIndex(dialog->sprite().get()),
              layer.getChildIndex(ZL_Static::buyUpgradeSkillBar->sprite().get()));
}

TEST_F(FoundItemPlay, TheNoticeOpensTheHeadAndTheArtifactHelpShowsOncePerSavedGame) {
    auto tapCentre = [this](const qp::DisplayObject& o) {
        const qp::Rect r = o.bounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    };
    auto offerBronzeChest = [&] {
        ZL_Status::tutorialCounter = 12;
        ZL_Status::showTutorialImages = true;
        frames(40);
        ASSERT_TRUE(play()->newItemFoundBar()->sprite()->visible());
        tapCentre(*play()->newItemFoundBar()->bg());
        ASSERT_TRUE(ZL_Static::foundItemMenuBar->sprite()->visible());
        EXPECT_EQ(ZL_Static::foundItemMenuBar->okCommand(), "openBronzeChest");
        tapCentre(*ZL_Static::foundItemMenuBar->okButton());
    };
    ZL_Static::helpTutorialArray.clear();
    ZL_Status::createTreasureChest("bronze");
    ASSERT_NO_FATAL_FAILURE(offerBronzeChest());
    // No diamond: the message, and the help card all the same.
    EXPECT_TRUE(ZL_Static::tutorialPicBar->sprite()->visible());
    EXPECT_EQ(ZL_Static::tutorialPicBar->subtitleLabel()->text(), "RANDOM ARTIFACT");
    EXPECT_TRUE(ZL_Static::warningTextMenuBar->sprite()->visible());
    EXPECT_EQ(ZL_Static::warningTextMenuBar->descriptionLabel()->text(), ZL_FoundItemMenuBar::SHORT_OF_DIAMONDS);
    EXPECT_TRUE(ZL_Static::foundItemMenuBar->sprite()->visible());
    EXPECT_EQ(ZL_Status::foundItems.size(), 1u);

    ZL_Status::saveGame();
    ZL_Status::backupSave();
    restart();
    ASSERT_EQ(ZL_Status::foundItems.size(), 1u);
    // Help pictures on again, as for a game saved early in the tutorial.
    ASSERT_NO_FATAL_FAILURE(offerBronzeChest());
    EXPECT_FALSE(ZL_Static::tutorialPicBar->sprite()->visible());
    EXPECT_TRUE(ZL_Static::warningTextMenuBar->sprite()->visible());
}

}  // namespace
