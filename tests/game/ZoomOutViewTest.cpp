// The zoomed-out view: its depth marks at every kind of depth, the values
// it shows, the props, its taps on the planet with their sounds, debris,
// criticals and chance gold, the tutorial commands of show and hide, and,
// inside the running game, the Zoom button, a layer broken from the view
// and the back key.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "WorkerScreensFixture.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_menuBar/ZL_ZoomOutBar.h"
#include "p_singleton/ZL_Updater.h"
#include "p_util/ZL_CustomImage.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Quad.h"
#include "qp/display/Shape.h"
#include "qp/display/TextField.h"
#include "qp/runtime/Keys.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using namespace workerscreens;

// Records the screens the analytics hub reports to the cloud backend.
class ScreenCloud final : public qp::services::CloudBackendService {
public:
    void start(const std::string&, const std::string&, const std::string&) override {}
    void logInfo(const std::string&) override {}
    void logEvent(const std::string& name) override { events.push_back(name); }
    Log events;
};

class ZoomView : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        using Align = qp::TextFormat::Align;
        ZL_Static::bitmapFontDepthFormat = qp::TextFormat{"PixelFont", 12, 0xFF22CC, Align::Left};
        ZL_Static::bitmapFontSkyRightFormat = qp::TextFormat{"PixelFont", 12, 0x92E2FA, Align::Right};
        sound->defineSound("dig1", 40);
        sound->defineSound("dig2", 40);
        screens = std::make_shared<ScreenCloud>();
        qp::services::CloudBackendService::install(screens);
        ZL_Updater::getInstance().particles.clear();
        qp::Random::seed(5);
        ZL_Status::hp = 1000;
        ZL_Status::hpCounter = 0;
        ZL_Status::depthMax = 100000;
        view = ZL_MenuBar::create<ZL_ZoomOutBar>(ZL_Static::layerMenuBar, play);
        view->hide();
        clearLogs();
        screens->events.clear();
    }
    void TearDown() override {
        view->destroy();
        view.reset();
        ZL_Updater::getInstance().particles.clear();
        ZL_Status::critChanceClick = 0;
        ZL_Status::critDamageClickMult = 3;
        ZL_Status::allGPCChance = 0;
        ZL_Status::collectibleGoldGainedPerClickMult = 0;
        ZL_Status::accumulatedClickDamage = 0;
        ZL_Status::hp = 10;
        ZL_Status::hpCounter = 0;
        ZL_Status::depthMax = 100000;
        ZL_Status::dpc = 1;
        ZL_Status::dps = 0;
        Fixture::TearDown();
    }

    void open() {
        view->show();
        view->update(16);
    }
    int digSounds() const {
        int n = 0;
        for (const auto& e : sound->log()) n += e.name.rfind("dig", 0) == 0 ? 1 : 0;
        return n;
    }
    // Fingers landing together, spread across the planet, then lifted.
    void fingersDown(int count) {
        const qp::Point c = centreOf(*view->planet());
        for (int i = 0; i < count; ++i) touches.enqueue(10 + i, qp::TouchPhase::Began, c.x - 20 + 20 * i, c.y + 30);
        touches.advance();
        for (int i = 0; i < count; ++i) touches.enqueue(10 + i, qp::TouchPhase::Ended, c.x - 20 + 20 * i, c.y + 30);
        touches.advance();
    }
    void tapPlanet() { fingersDown(1); }
    size_t particles() const { return ZL_Updater::getInstance().particles.size(); }
    double reach() const { return view->planetHeight() / 2 - ZL_ZoomOutBar::SURFACE_INSET; }
    double surface() const { return -reach(); }

    std::shared_ptr<ScreenCloud> screens;
    std::shared_ptr<ZL_ZoomOutBar> view;
};

// ------------------------------------------------------------ depth marks

TEST_F(ZoomView, DepthMarksStandOnTheAxisFromTheSurfaceToTheCapBelowTheCentre) {
    struct Row {
        const char* what;
        double hpCounter, depthMax;
        double ratio;  // where the dot stands between the surface mark (0) and the centre (1)
        const char* depthText;
    };
    const Row rows[] = {
        {"the surface", 0, 100000, 0, "0 m"},
        {"the centre", 2000, 100000, 1, "100K m"},
        {"twice the centre, held at the cap", 4000, 100000, 1.9, "200K m"},
        {"no tap yet in this run", -1, 100000, -0.0005, "-50 m"},
        {"halfway after a New Game+", 1500, 150000, 0.5, "75K m"},
    };
    open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ZL_Status::hpCounter = row.hpCounter;
        ZL_Status::depthMax = row.depthMax;
        view->update(16);
        const double y = surface() + reach() * row.ratio;
        EXPECT_NEAR(view->dot()->y(), y, 1e-9);
        EXPECT_DOUBLE_EQ(view->dot()->x(), 0);
        EXPECT_EQ(view->depthText()->text(), row.depthText);
        // The line runs down the axis from the surface mark, then 30 to the right.
        EXPECT_EQ(view->lineDown()->visible(), row.ratio != 0);
        if (row.ratio != 0) {
            EXPECT_NEAR(view->lineDown()->height(), std::abs(y - surface()), 1e-9);
        }
        EXPECT_NEAR(view->lineDown()->y(), std::min(y, surface()), 1e-9);
        EXPECT_NEAR(view->lineFoot()->y() + view->lineFoot()->height() / 2, y, 1e-9);
        EXPECT_DOUBLE_EQ(view->lineFoot()->width(), ZL_ZoomOutBar::MARK_STROKE);
        // The pointer centred 30 right of the dot; the texts 45 right, on either side of the line.
        EXPECT_NEAR(view->pointer()->x() + view->pointer()->width() / 2, 30, 1e-9);
        EXPECT_NEAR(view->pointer()->y() + view->pointer()->height() / 2, y, 1e-9);
        EXPECT_DOUBLE_EQ(view->hereText()->x(), 45);
        EXPECT_NEAR(view->hereText()->y() + view->hereText()->height(), y, 1e-9);
        EXPECT_NEAR(view->depthText()->y(), y, 1e-9);
        EXPECT_EQ(view->hereText()->text(), "YOU ARE HERE");
    }
}

TEST_F(ZoomView, TheCentreMarkFollowsANewDepthOfTheCentreAtTheNextFrame) {
    open();
    EXPECT_EQ(view->centreText()->text(), "Earth's Center\n100K m");
    const qp::TextField& centre = *view->centreText();
    EXPECT_DOUBLE_EQ(centre.x() + centre.width(), -ZL_ZoomOutBar::CENTRE_TEXT_OFFSET);
    EXPECT_NEAR(centre.y() + centre.height() / 2, 0, 0.5);
    ZL_Status::depthMax = 150000;
    EXPECT_EQ(view->centreText()->text(), "Earth's Center\n100K m");
    view->update(16);
    EXPECT_EQ(view->centreText()->text(), "Earth's Center\n150K m");
    EXPECT_DOUBLE_EQ(centre.x() + centre.width(), -ZL_ZoomOutBar::CENTRE_TEXT_OFFSET);
}

// ------------------------------------------------------------ values and props

TEST_F(ZoomView, FiveValuesEachFrameWhileShownAndNoneWhileHidden) {
    setGold(1234.9);
    ZL_Status::dps = 12.7;
    ZL_Status::dpc = 3.2;
    ZL_Status::hp = 99.9;
    // A fast tapper's window does not enter the view's damage per second.
    ZL_Status::accumulatedClickDamage = 5000;
    const ZL_MenuFrame& frame = view->frame();
    view->update(16);
    EXPECT_EQ(frame.goldLabel()->text(), ZL_MenuFrame::GOLD_PLACEHOLDER);
    open();
    EXPECT_EQ(frame.goldLabel()->text(), "1.23K");
    EXPECT_EQ(frame.dpsLabel()->text(), "12");
    EXPECT_EQ(frame.dpcLabel()->text(), "3");
    EXPECT_EQ(frame.densityLabel()->text(), "99");
    // The density cell is the double-width one under the bottom row, its
    // value right-aligned in it.
    const qp::Rect dps = frame.dpsSprite()->bounds(frame.currencySprite().get());
    const qp::Rect density = frame.densitySprite()->bounds(frame.currencySprite().get());
    EXPECT_DOUBLE_EQ(density.y, dps.y + ZL_MenuFrame::CELL_HEIGHT);
    EXPECT_DOUBLE_EQ(density.width, 2 * ZL_MenuFrame::CELL_WIDTH);
    const qp::Rect value = frame.densityLabel()->bounds(frame.densitySprite().get());
    EXPECT_NEAR(value.right(), 2 * ZL_MenuFrame::CELL_WIDTH - 4, 1);
}

TEST_F(ZoomView, TenPropsCircleTheCentreAtTheirOwnSpeeds) {
    EXPECT_TRUE(view->accessories().empty()) << "no random draw before the view first opens";
    open();
    ASSERT_EQ(view->accessories().size(), 10u);
    std::vector<double> before;
    for (const auto& prop : view->accessories()) {
        const double speed = prop->object.value<double>("speed");
        const bool cloud = prop->texture() == ZL_World::texture("bg_SkyCloud01") ||
                           prop->texture() == ZL_World::texture("bg_SkyCloud02");
        EXPECT_NE(speed, 0);
        EXPECT_LT(std::abs(speed), cloud ? 5 : 20);
        // Hung by its centre line with its outer edge out past the planet's haze.
        const double out = prop->pivotY();
        EXPECT_GE(out, view->planetHeight() / 2 + 30 + (cloud ? 20 : 0));
        EXPECT_LT(out, view->planetHeight() / 2 + 50 + (cloud ? 20 : 0));
        EXPECT_DOUBLE_EQ(prop->x(), 0);
        EXPECT_FALSE(prop->touchable());
        before.push_back(prop->rotation());
    }
    view->update(500);
    for (size_t i = 0; i < before.size(); ++i) {
        const auto& prop = view->accessories()[i];
        EXPECT_NEAR(std::remainder(prop->rotation() - before[i] - prop->object.value<double>("speed") / 2, 360), 0,
                    1e-9);
    }
    // A second opening keeps them.
    const auto first = view->accessories().front();
    view->hide();
    view->show();
    EXPECT_EQ(view->accessories().front(), first);
}

// ------------------------------------------------------------ show and hide

TEST_F(ZoomView, ShowAndHideSendTheTutorialCommandsOfStepsZeroAndOne) {
    struct Row {
        int step;
        Log onShow, onHide;
    };
    const Row rows[] = {
        {0, {"makeTutorialInvisible"}, {"putTutorial0 @click"}},
        {1, {"makeTutorialInvisible"}, {"putTutorial1 @click"}},
        {3, {}, {}},
        {100, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        ZL_Status::tutorialCounter = row.step;
        clearLogs();
        screens->events.clear();
        view->show();
        EXPECT_TRUE(view->sprite()->visible());
        EXPECT_EQ(play->commands, row.onShow);
        EXPECT_EQ(soundText(), "") << "the Zoom button clicks, the view does not";
        EXPECT_EQ(screens->events, Log{"Zoom Out Screen"});
        clearLogs();
        view->hide();
        EXPECT_FALSE(view->sprite()->visible());
        EXPECT_EQ(commandLog, row.onHide);
        EXPECT_EQ(soundText(), "click");
        // The back key hides every bar, this one too while it is hidden.
        clearLogs();
        play->backButtonPressed();
        EXPECT_EQ(commandLog, row.onHide);
        EXPECT_EQ(soundText(), "click");
    }
}

// ------------------------------------------------------------ taps

TEST_F(ZoomView, FingersDownTogetherShareTheDebrisAndOneDigSound) {
    // Each finger lands in an event of its own, the fingers already down
    // riding along in it: the first takes 2 pieces, a second 2 / 2, a
    // third 2 / 3 raised to 1.
    struct Row {
        int fingers;
        size_t debris;
    };
    const Row rows[] = {{1, 2}, {2, 3}, {3, 4}};
    ZL_Status::dpc = 2.7;
    open();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.fingers) + " fingers");
        view->update(100);
        clearLogs();
        const size_t debris = particles();
        const int above = ZL_Static::layerParticle->numChildren();
        const int below = ZL_Static::layerParticleInGame->numChildren();
        const double hp = ZL_Status::hp, taps = ZL_Status::clickTime;
        fingersDown(row.fingers);
        EXPECT_EQ(particles() - debris, row.debris);
        EXPECT_EQ(static_cast<size_t>(ZL_Static::layerParticle->numChildren() - above), row.debris)
            << "above the panels";
        EXPECT_EQ(ZL_Static::layerParticleInGame->numChildren(), below);
        EXPECT_EQ(digSounds(), 1);
        EXPECT_DOUBLE_EQ(ZL_Status::hp, hp - 2 * row.fingers);
        EXPECT_DOUBLE_EQ(ZL_Status::clickTime, taps + row.fingers);
        EXPECT_EQ(ZL_Status::accumulatedClickDamage, 0) << "the bar's Dmg/s never counts the view's taps";
    }
}

TEST_F(ZoomView, DigSoundsKeepAHundredMillisecondsOfShownTimeApart) {
    // Shown time only: a hidden view's frames count nothing.
    view->update(500);
    view->show();
    struct Step {
        int frameMs;  // a frame before the tap
        int sounds;   // dig sounds so far
    };
    const Step steps[] = {
        {0, 0},    // the first 100 ms of the first showing are silent
        {60, 0},   // 60 ms
        {40, 1},   // 100 ms
        {0, 1},    // at once again
        {99, 1},   // 99 ms after the last sound
        {1, 2},    // 100 ms
        {500, 3},  // the counter waits at 100 or more for the next sound
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("tap " + std::to_string(++i));
        if (s.frameMs) view->update(s.frameMs);
        tapPlanet();
        EXPECT_EQ(digSounds(), s.sounds);
    }
    // Closed and reopened, the first tap sounds.
    view->update(200);
    view->hide();
    view->show();
    tapPlanet();
    EXPECT_EQ(digSounds(), 4);
}

TEST_F(ZoomView, ACriticalTapKeepsItsSizeAndChanceGoldIsATenthOfTheLayerUnrounded) {
    struct Row {
        const char* what;
        double critChance, gpcChance;
        double damage, gold;
        const char* label;
    };
    const Row rows[] = {
        {"plain", 0, 0, 10, 0, "-10 density"},
        {"critical", 1, 0, 30, 0, "-30 density"},
        {"chance gold", 0, 1, 10, 123.45, "-10 density\n+123 Gold"},
        {"both", 1, 1, 30, 123.45, "-30 density\n+123 Gold"},
    };
    ZL_Status::dpc = 10.9;
    ZL_Status::critDamageClickMult = 3;
    // The artifacts' gold per tap is the ground's alone.
    ZL_Status::collectibleGoldGainedPerClickMult = 1;
    ZL_Status::gpd = 500;
    open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ZL_Status::critChanceClick = row.critChance;
        ZL_Status::allGPCChance = row.gpcChance;
        ZL_Status::hp = 1234.5;
        setGold(0);
        const double crits = ZL_Status::criticalClickTime, critDamage = ZL_Status::criticalClickDamage;
        tapPlanet();
        EXPECT_DOUBLE_EQ(ZL_Status::hp, 1234.5 - row.damage);
        EXPECT_DOUBLE_EQ(ZL_Status::gold(), row.gold);
        EXPECT_EQ(ZL_Status::criticalClickTime - crits, row.critChance);
        EXPECT_EQ(ZL_Status::criticalClickDamage - critDamage, row.critChance * row.damage);
        ASSERT_GT(view->labelCount(), 0u);
        const qp::TextField& label = *view->lastLabel();
        EXPECT_EQ(label.text(), row.label);
        EXPECT_DOUBLE_EQ(label.scaleX(), S);
        EXPECT_EQ(label.parent(), view->sprite().get());
    }
}

TEST_F(ZoomView, TheLabelRisesFiftyUnitsInHalfASecondThenGoes) {
    open();
    tapPlanet();
    ASSERT_EQ(view->labelCount(), 1u);
    const std::shared_ptr<qp::TextField> label = view->lastLabel();
    const qp::Point c = centreOf(*view->planet());
    EXPECT_DOUBLE_EQ(label->x(), c.x - 20);
    const double y0 = label->y();
    EXPECT_DOUBLE_EQ(y0, c.y + 30);
    advance(0.25);
    EXPECT_LT(label->y(), y0);
    advance(0.25);
    EXPECT_EQ(view->labelCount(), 0u);
    EXPECT_EQ(label->parent(), nullptr);
}

TEST_F(ZoomView, TouchesOffThePlanetStopOnTheSkyAndDigNothing) {
    ZL_Status::dpc = 1;
    open();
    const double hp = ZL_Status::hp;
    // The sky's corner, the value block and a prop's place all miss the planet.
    const qp::Point misses[] = {{5, SCREEN_H - 5}, centreOf(*view->frame().densitySprite()), {SCREEN_W / 2.0, 150}};
    for (const qp::Point& p : misses) {
        touch(qp::TouchPhase::Began, p);
        touch(qp::TouchPhase::Ended, p);
    }
    EXPECT_DOUBLE_EQ(ZL_Status::hp, hp);
    EXPECT_EQ(particles(), 0u);
    // Nothing drawn over the planet takes its taps: the marks, the props
    // and the haze pass them on.
    touch(qp::TouchPhase::Began, centreOf(*view->centreText()));
    touch(qp::TouchPhase::Ended, centreOf(*view->centreText()));
    EXPECT_DOUBLE_EQ(ZL_Status::hp, hp - 1);
}

TEST_F(ZoomView, Looks) {
    setGold(98765);
    ZL_Status::diamondIncrease(42);
    ZL_Status::dps = 1520;
    ZL_Status::dpc = 37;
    ZL_Status::hp = 45210;
    ZL_Status::hpCounter = 640;  // 32K m of 100K
    open();
    qp::Bitmap frame;
    ASSERT_NO_FATAL_FAILURE(frame = qtest::renderStage(*backend, *stage));
    frame.savePng(qtest::testOutputDir() + "/zoom_view_360x640.png");
    qtest::expectMatchesGolden(frame, "zoom_view_360x640");
}

}  // namespace

// ------------------------------------------------------------ in the game

namespace {

using ZoomInPlay = playscreen::PlayScreenTest;

TEST_F(ZoomInPlay, TheZoomButtonOpensTheViewAndAHugeTapBreaksOneLayerWhoseTutorialStepTheBackKeyShows) {
    ZL_InGameState* p = play();
    ZL_ZoomOutBar& view = *p->panels().zoomOut;
    ASSERT_FALSE(view.sprite()->visible());
    ASSERT_EQ(ZL_Status::tutorialCounter, 0);
    const qp::Rect zoom = p->inGameMenuBar()->buttonZoom()->bounds(nullptr);
    tap(zoom.x + zoom.width / 2, zoom.y + zoom.height / 2);
    ASSERT_TRUE(view.sprite()->visible());
    EXPECT_FALSE(p->tutorialBox()->visible()) << "the tutorial's hand and text go while the view is up";
    EXPECT_FALSE(p->sprite()->visible()) << "the covered digging screen is not drawn";

    // Far more than the whole layer: the play screen's next frames break it
    // once, the surplus is lost.
    ASSERT_EQ(ZL_Status::hpCounter, 0);
    ZL_Status::dpc = 1e12;
    const qp::Rect planet = view.planet()->bounds(nullptr);
    tap(planet.x + planet.width / 2, planet.y + planet.height * 0.75);
    frames(400);
    EXPECT_EQ(ZL_Status::hpCounter, 1);
    EXPECT_EQ(ZL_Status::tutorialCounter, 1);
    EXPECT_TRUE(view.sprite()->visible()) << "the dig goes on beneath the view";
    EXPECT_EQ(view.depthText()->text(), "50 m");

    // The back key closes it and puts the step's hand back.
    p->makeTutorialVisible(false);
    m_runtime->injectKey(qp::keys::BACK);
    frame(16);
    EXPECT_FALSE(view.sprite()->visible());
    EXPECT_TRUE(p->sprite()->visible());
    EXPECT_TRUE(p->handTap()->visible());
    EXPECT_TRUE(p->tutorialBox()->visible());
    const auto* label = dynamic_cast<const qp::TextField*>(p->tutorialBox()->getChildByName("tutorialLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), ZL_Static::tutorials[1]);
}

TEST_F(ZoomInPlay, TheCentreMessageOfAPortalRevealComesAboveTheView) {
    play()->panels().zoomOut->show();
    frame(16);
    ZL_Status::showPortal = true;
    frame(16);
    const qp::Sprite& dialog = *ZL_Static::warningTextMenuBar->sprite();
    ASSERT_TRUE(dialog.visible());
    ASSERT_TRUE(play()->panels().zoomOut->sprite()->visible());
    // The topmost thing at the message's centre belongs to the message.
    const qp::Rect r = dialog.bounds(nullptr);
    const qp::DisplayObject* hit = dialog.stage()->hitTest({r.x + r.width / 2, r.y + r.height / 2});
    while (hit && hit != &dialog) hit = hit->parent();
    EXPECT_EQ(hit, &dialog);
}

}  // namespace
