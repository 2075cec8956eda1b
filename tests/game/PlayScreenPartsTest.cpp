// The density bar and the sky of the play screen.
#include <memory>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_gameState/ZL_DensityBar.h"
#include "p_gameState/ZL_Sky.h"
#include "qp/display/DisplayObjectContainer.h"

namespace {

using PlayScreenParts = playscreen::PlayScreenTest;

double barShare() { return ZL_InGameState::current()->densityBar().fillShare(); }

TEST_F(PlayScreenParts, TheDensityBarShowsTheShareOfTheLayerLeftCutToTheBar) {
    struct Case {
        double hp, hpMax, share;
    };
    const Case cases[] = {{80, 80, 1}, {20, 80, 0.25}, {0, 80, 0}, {-5, 80, 0}, {200, 80, 1}, {5, 0, 0}, {60, 80, 0.75}};
    for (const Case& c : cases) {
        ZL_Status::hp = c.hp;
        ZL_Status::hpMax = c.hpMax;
        play()->densityBar().update();
        EXPECT_NEAR(barShare(), c.share, 1e-9) << c.hp << " of " << c.hpMax;
    }
}

TEST_F(PlayScreenParts, AfterABreakTheBarRefillsOverTwoSecondsThenFollowsTheLayerAgain) {
    // The layer dug out, as the last frame before the break shows it.
    ZL_Status::hp = 0;
    play()->densityBar().update();
    ASSERT_EQ(barShare(), 0);
    frame(16);
    ASSERT_TRUE(play()->isExploding());
    // Halfway, the bar is still filling, however often it is refreshed
    // from the layer meanwhile.
    for (int t = 0; t < 1000; t += 16) {
        frame(16);
        play()->densityBar().update();
    }
    EXPECT_GT(barShare(), 0.05);
    EXPECT_LT(barShare(), 0.95);
    for (int t = 0; t < 1200; t += 16) frame(16);
    ZL_Status::hp = ZL_Status::hpMax / 2;
    play()->densityBar().update();
    EXPECT_NEAR(barShare(), 0.5, 1e-9) << "the refill has ended";
}

TEST_F(PlayScreenParts, CloudsThatLeaveTheSkyLeaveItsLayerAndComeBackOneAFrame) {
    auto layer = std::make_shared<qp::Sprite>();
    ZL_Sky sky;
    sky.build(layer);
    EXPECT_EQ(sky.cloudCount(), 2u);
    EXPECT_EQ(layer->numChildren(), 3) << "the gradient and two clouds";
    // Long enough for the slowest cloud to cross from the right edge.
    sky.update(1000000);
    EXPECT_EQ(sky.cloudCount(), 1u) << "both left; one came in";
    EXPECT_EQ(layer->numChildren(), 2);
    sky.update(16);
    EXPECT_EQ(sky.cloudCount(), 2u);
    EXPECT_EQ(layer->numChildren(), 3);
}

}  // namespace
