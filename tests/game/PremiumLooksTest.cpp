// The premium screen's picture at 360 x 640 before the store's prices have
// come: the six packs with their default prices.
#include <memory>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

class PremiumLooks : public workerscreens::Fixture {};

TEST_F(PremiumLooks, SixPacksWithTheirDefaultPrices) {
    ZL_Status::diamondIncrease(42);
    auto screen = ZL_MenuBar::create<ZL_PremiumMenuBar>(ZL_Static::layerMenuBar, play);
    screen->show();
    screen->update(16);
    qp::Bitmap frame;
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "premium_360x640");
    screen->destroy();
}

}  // namespace
