// A full-screen menu hides the play screen under it: the renderer skips the
// play screen while the menu is up, and the frame must look exactly as it
// does with everything drawn.
#include <memory>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_menuBar/ZL_UpgradesMenuBar.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"

namespace {

using FullScreenMenu = playscreen::PlayScreenTest;

// The quad a menu marked as its backdrop, among its root's children.
qp::Quad* backdropOf(const qp::DisplayObjectContainer& root) {
    for (const auto& child : root.children())
        if (auto* q = dynamic_cast<qp::Quad*>(child.get()); q && q->backdrop()) return q;
    return nullptr;
}

TEST_F(FullScreenMenu, TheWorkerListHidesThePlayScreenWithoutChangingAPixel) {
    ZL_Status::tutorialCounter = 100;
    const std::shared_ptr<ZL_UpgradesMenuBar>& list = play()->upgradesMenuBar();
    ASSERT_NE(list, nullptr);
    qp::Quad* backdrop = backdropOf(*list->sprite());
    ASSERT_NE(backdrop, nullptr);
    const qp::Stage& stage = m_runtime->stage();
    EXPECT_EQ(qp::Quad::coveringBackdrop(stage, stage.stageWidth(), stage.stageHeight()), nullptr);

    list->showUpgrade(false);
    frames(3);
    EXPECT_EQ(qp::Quad::coveringBackdrop(stage, stage.stageWidth(), stage.stageHeight()), backdrop);
    qp::Bitmap skipped, drawn;
    ASSERT_TRUE(m_runtime->screenshot(skipped));
    backdrop->setBackdrop(false);
    ASSERT_TRUE(m_runtime->screenshot(drawn));
    backdrop->setBackdrop(true);
    ASSERT_EQ(skipped.width(), drawn.width());
    ASSERT_EQ(skipped.height(), drawn.height());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ASSERT_EQ(skipped.pixel(x, y), drawn.pixel(x, y)) << "at " << x << "," << y;

    list->hide();
    frames(1);
    EXPECT_EQ(qp::Quad::coveringBackdrop(stage, stage.stageWidth(), stage.stageHeight()), nullptr);
}

}  // namespace
