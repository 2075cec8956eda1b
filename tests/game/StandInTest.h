#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ServicesTestFixture.h"
#include "qp/anim/Juggler.h"
#include "qp/display/Stage.h"
#include "support/GameReset.h"

namespace qtest {

// A game wrapper over a platform stand-in: what ServicesTest gives (a fresh
// data folder, a manual clock, settings put back), a stage of the design
// size for the stand-in's panels, and frames run by hand as the runtime runs
// them, so every answer comes on a later frame as it does in play.
class StandInTest : public ServicesTest {
protected:
    using Log = std::vector<std::string>;

    void SetUp() override {
        ServicesTest::SetUp();
        qtest::resetGameSingletons();
        qp::defaultJuggler().purge();
    }
    void TearDown() override {
        qp::defaultJuggler().purge();
        qtest::resetGameSingletons();
        ServicesTest::TearDown();
    }

    void frame(int ms = 50) {
        stage->advanceFrame(ms);
        m_clock->advance(ms);
        qp::defaultJuggler().advanceTime(ms / 1000.0);
    }
    // Two seconds of 50 ms frames, enough for every answer and panel of the
    // stand-ins' default timings; what was heard meanwhile.
    Log settle() {
        for (int i = 0; i < 40; ++i) frame();
        Log out = heard;
        heard.clear();
        return out;
    }

    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(360, 640);
    // What the test's listeners heard, one short line each.
    Log heard;
};

}  // namespace qtest
