// The statistics and the options screens as drawn at 360x640.
#include <memory>

#include <gtest/gtest.h>

#include "WorkerScreensFixture.h"
#include "p_menuBar/ZL_OptionMenuBar.h"
#include "p_menuBar/ZL_StatisticMenuBar.h"
#include "p_static/ZL_Sound.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;

// Renders one menu screen per test with fixed figures and compares the frame with a stored golden
// image. On top of the base fixture, SetUp replaces two shared font formats and resets the sound
// levels. A test then sets the statics its screen reads, creates the bar, shows it, runs one
// update and renders the stage. The fixture holds the bar so that TearDown can destroy it before
// the base fixture goes.
class InfoScreensLooks : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        using Align = qp::TextFormat::Align;
        ZL_Static::bitmapFontPinkFormat = qp::TextFormat{"PixelFont", 12, 0x5CD1A0, Align::Left};
        ZL_Static::bitmapFontGoldRightFormat = qp::TextFormat{"PixelFont", 12, 0xFFFF00, Align::Right};
        ZL_Sound::reset();
    }
    void TearDown() override {
        // Empty when a test stopped before creating its bar.
        if (bar) bar->destroy();
        bar.reset();
        ZL_Sound::reset();
        Fixture::TearDown();
    }
    std::shared_ptr<ZL_MenuBar> bar;
};

TEST_F(InfoScreensLooks, Statistics) {
    setGold(1500);
    ZL_Status::dps = 12.345;
    ZL_Status::allDPSMult = 0.29;
    ZL_Status::clickTime = 1500;
    ZL_Status::clickTimeInOneSecondBest = 9;
    ZL_Status::arriveAt = 1e6;
    bar = ZL_MenuBar::create<ZL_StatisticMenuBar>(ZL_Static::layerMenuBar, play);
    bar->show();
    bar->update(16);
    qp::Bitmap frame;
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "statistics_360x640");
}

TEST_F(InfoScreensLooks, Options) {
    ZL_Sound::musicLevel = 0.5;
    ZL_Sound::sfxLevel = 0.7;
    bar = ZL_MenuBar::create<ZL_OptionMenuBar>(ZL_Static::layerMenuBar, play);
    bar->show();
    bar->update(16);
    qp::Bitmap frame;
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    qtest::expectMatchesGolden(frame, "options_360x640");
}

}  // namespace
