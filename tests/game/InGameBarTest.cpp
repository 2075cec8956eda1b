#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_InGameMenuBar.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_ToolTip.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/anim/Juggler.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/display/TextField.h"
#include "qp/input/TouchEvent.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/Theme.h"
#include "support/GameReset.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

constexpr double S = 1.125;  // a 360-pixel-wide portrait screen

// A play state that does nothing but own the bars; its press handlers are
// whatever a test attaches.
class FakeState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
};

// The run values the bar reads, set as a test needs them.
struct Values {
    double gold = 0, diamond = 0, derevevi = 0, dereveviCollected = 0, storedDerevevi = 0;
    double dps = 0, dpc = 1, hpCounter = 0, depthMax = 100000;
    int32_t finishedGame = 0;
    bool showPortal = false;

    void apply() const {
        ZL_Status::goldIncrease(gold - ZL_Status::gold());
        ZL_Status::diamondIncrease(diamond - ZL_Status::diamond());
        ZL_Status::dereveviIncrease(derevevi - ZL_Status::derevevi());
        ZL_Status::dereveviCollected = dereveviCollected;
        ZL_Status::storedDerevevi = storedDerevevi;
        ZL_Status::dps = dps;
        ZL_Status::dpc = dpc;
        ZL_Status::hpCounter = hpCounter;
        ZL_Status::depthMax = depthMax;
        ZL_Status::finishedGame = finishedGame;
        ZL_Status::showPortal = showPortal;
        ZL_Status::accumulatedClickDamage = 0;
    }
};

void installFormats() {
    using Align = qp::TextFormat::Align;
    ZL_Static::bitmapFontGoldFormat = qp::TextFormat{"PixelFont", 12, 0xFFFF00, Align::Left};
    ZL_Static::bitmapFontWhiteRightFormat = qp::TextFormat{"PixelFont", 12, 0xFFFFFF, Align::Right};
    ZL_Static::bitmapFontWhiteCenterDesc = qp::TextFormat{"PixelFont", 12, 0xFFFFFF, Align::Center};
}

void installTheme(const std::shared_ptr<qp::AssetManager>& assets) {
    auto theme = std::make_shared<qp::ui::Theme>();
    std::weak_ptr<qp::AssetManager> weak = assets;
    theme->setTextureLookup([weak](const std::string& name) -> qp::TexturePtr {
        auto a = weak.lock();
        return a && a->hasTexture(name) ? a->getTexture(name) : nullptr;
    });
    theme->setLabelFormat(qp::TextFormat{"PixelFont", 12, 0xFFFFFF, qp::TextFormat::Align::Left});
    qp::ui::Theme::install(theme);
}

void clearLayers() {
    for (const auto& layer : {ZL_Static::layerInGame, ZL_Static::layerParticleInGame, ZL_Static::layerMenuBar,
                              ZL_Static::layerParticle, ZL_Static::layerWarning, ZL_Static::layerTransition}) {
        layer->removeChildren();
        layer->removeFromParent();
    }
}

std::vector<qp::MovieClip*> sparklesOf(const ZL_InGameMenuBar& bar) {
    std::vector<qp::MovieClip*> clips;
    for (int i = 0; i < bar.sprite()->numChildren(); ++i)
        if (auto* clip = dynamic_cast<qp::MovieClip*>(bar.sprite()->childAt(i))) clips.push_back(clip);
    return clips;
}

// A 360 x 640 screen with the six layers on a stage fed by a touch
// processor; the generated atlas and PixelFont on a software renderer; a
// theme that finds the skins in that atlas; a virtual mixer that logs the
// sounds; the shared tooltip and message dialog; a fake play state that is
// current. A quad under everything counts the touches that begin on it.
class InGameBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(
            qtest::openSuiteScreen(360, 640, qtest::GeneratedAssets::Font::RegisteredIfMissing, backend, assets));
    }
    static void TearDownTestSuite() { qtest::closeSuiteScreen(backend, assets); }

    void SetUp() override {
        // The sparkles run on the shared clock; start it empty.
        qp::defaultJuggler().purge();
        ZL_World::GAME_WIDTH = 360;
        ZL_World::GAME_HEIGHT = 640;
        ZL_World::SCALE_ROUNDED = ZL_World::SCALE = S;
        ZL_World::assetManager = assets->sharedManager();
        installTheme(assets->sharedManager());
        installFormats();
        sound = std::make_shared<qp::VirtualSoundSystem>();
        sound->defineSound("cring", 300);
        sound->defineSound("click", 40);
        qp::SoundSystem::install(sound);

        underlay = std::make_shared<qp::Quad>(360, 640, 0x64A6E6);
        underlay->addEventListener(qp::Event::TOUCH, [this](qp::Event& e) {
            auto* touch = dynamic_cast<qp::TouchEvent*>(&e);
            if (touch && touch->getTouch(underlay.get(), qp::TouchPhase::Began)) ++touchesUnder;
        });
        ZL_Static::layerInGame->addChild(underlay);
        ZL_Static::initLayers(*stage);

        qtest::resetGameSingletons();
        ZL_GameManager::getInstance().changeGameStateInstant(
            [](const ZL_GameManager::Parent& p) { return std::make_shared<FakeState>(p); }, ZL_Static::layerInGame);
        play = static_cast<FakeState*>(ZL_GameManager::getInstance().currentGameState());
        ZL_Static::toolTip = std::make_shared<ZL_ToolTip>();
        ZL_Static::warningTextMenuBar = ZL_MenuBar::create<ZL_WarningTextMenuBar>(ZL_Static::layerWarning, play);
        Values{}.apply();
    }

    void TearDown() override {
        if (bar) bar->destroy();
        bar.reset();
        qp::defaultJuggler().purge();
        qtest::resetGameSingletons();
        ZL_Static::warningTextMenuBar.reset();
        ZL_Hooks::showWarning = nullptr;
        ZL_Static::toolTip.reset();
        clearLayers();
        Values{}.apply();
        qp::SoundSystem::install(nullptr);
        qp::ui::Theme::install(nullptr);
        ZL_World::assetManager.reset();
        ZL_World::GAME_WIDTH = ZL_World::GAME_HEIGHT = 0;
    }

    std::shared_ptr<ZL_InGameMenuBar> makeBar() {
        return ZL_MenuBar::create<ZL_InGameMenuBar>(ZL_Static::layerMenuBar, play);
    }
    int sounds(const std::string& name) const {
        int n = 0;
        for (const auto& entry : sound->log()) n += entry.name == name;
        return n;
    }
    bool messageShown() const { return ZL_Static::warningTextMenuBar->sprite()->visible(); }
    static qp::Point centreOf(const qp::DisplayObject& o) {
        qp::Rect r = o.bounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void touch(qp::TouchPhase phase, qp::Point p, int id = 0) {
        touches.enqueue(id, phase, p.x, p.y);
        touches.advance();
    }

    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> assets;

    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(360, 640);
    qp::TouchProcessor touches{*stage};
    std::shared_ptr<qp::VirtualSoundSystem> sound;
    std::shared_ptr<qp::Quad> underlay;
    int touchesUnder = 0;
    FakeState* play = nullptr;
    std::shared_ptr<ZL_InGameMenuBar> bar;
};

// ------------------------------------------------------------ values

TEST_F(InGameBarTest, DamagePerSecondCountsTheTapsOfAWindowThatRestartsAtOneMillisecond) {
    ZL_Status::dps = 5.75;
    bar = makeBar();
    EXPECT_EQ(bar->secondCounter(), 1);
    struct Step {
        double tapDamage;  // added to accumulatedClickDamage before the frame
        int elapsed;
        int32_t window;    // after the frame
        double accumulated;
        const char* shown;
    };
    const Step steps[] = {
        {0, 16, 17, 0, "5"},  // no taps: the workers' rate alone, floored
        {30, 983, 1000, 30, "35"},  // 5.75 + 30 / 1 s
        {0, 1000, 2000, 30, "20"},  // the same taps over 2 s
        {0, 999, 2999, 30, "15"},   // just short of the end
        // The window ends: the taps made just before it count for nothing.
        {10, 1, 1, 0, "5"},
        // A fresh window of a few ms makes a few taps look fast...
        {2, 16, 17, 2, "123"},
        {0, 983, 1000, 2, "7"},  // ...and it settles as the window grows
        // One long frame ends a window as well.
        {0, 2000, 1, 0, "5"},
        {4, 2998, 2999, 4, "7"},
        // So does a frame longer than any counter could hold.
        {6, std::numeric_limits<int>::max(), 1, 0, "5"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("frame of " + std::to_string(step.elapsed) + " ms");
        ZL_Status::accumulatedClickDamage += step.tapDamage;
        bar->update(step.elapsed);
        EXPECT_EQ(bar->secondCounter(), step.window);
        EXPECT_EQ(ZL_Status::accumulatedClickDamage, step.accumulated);
        EXPECT_EQ(bar->dpsLabel()->text(), step.shown);
    }
}

TEST_F(InGameBarTest, EveryValueIsRoundedDownBeforeItIsFormatted) {
    struct Case {
        double gold, diamond, dps, dpc;
        const char* goldText;
        const char* diamondText;
        const char* dpsText;
        const char* dpcText;
    };
    const Case cases[] = {
        // Just under a whole number: never a fraction, never rounded up.
        {999.99, 2.9, 0.99, 1.5, "999", "2", "0", "1"},
        // Suffixed values from the whole number below.
        {1234.567, 1000.5, 1999.9, 999999.5, "1.23K", "1K", "1.99K", "999.99K"},
        {1e6, 0, 0, 1e12, "1M", "0", "0", "1T"},
        // Down means towards minus infinity.
        {-0.5, 0, 0, 1, "-1", "0", "0", "1"},
    };
    bar = makeBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goldText);
        Values run;
        run.gold = c.gold;
        run.diamond = c.diamond;
        run.dps = c.dps;
        run.dpc = c.dpc;
        run.apply();
        bar->update(16);
        EXPECT_EQ(bar->goldLabel()->text(), c.goldText);
        EXPECT_EQ(bar->diamondLabel()->text(), c.diamondText);
        EXPECT_EQ(bar->dpsLabel()->text(), c.dpsText);
        EXPECT_EQ(bar->dpcLabel()->text(), c.dpcText);
    }
}

TEST_F(InGameBarTest, ValuesKeepTheirRightEdgeAsTheyGrow) {
    bar = makeBar();
    bar->update(16);
    const double right = bar->goldLabel()->x() + bar->goldLabel()->width();
    Values run;
    run.gold = 123456789;
    run.apply();
    bar->update(16);
    EXPECT_EQ(bar->goldLabel()->text(), "123.45M");
    EXPECT_DOUBLE_EQ(bar->goldLabel()->x() + bar->goldLabel()->width(), right);
    // Inside its box, the first of the row.
    EXPECT_LE(right, ZL_MenuFrame::CELL_WIDTH);
    EXPECT_EQ(bar->goldLabel()->wrapWidth(), 0);
}

// ------------------------------------------------------------ layout and reveals

// The bar on a 360-pixel screen: the value block 240 units wide (270
// pixels) from x 45, 8 pixels down, 40.5 tall; the row right under it, 6
// places of 30 units and 5 gaps of 2 wide (213.75 pixels), or 8 and 7
// (285.75), each button on a whole pixel.
constexpr double ROW_TOP = 49;
const std::vector<double> SIX_PLACES = {73, 109, 145, 181, 217, 253};
const std::vector<double> EIGHT_PLACES = {37, 73, 109, 145, 181, 217, 253, 289};

struct RevealCase {
    const char* name;
    Values run;
    bool portal, boost;
    // One per button revealed. The Boost is built shown, so one already
    // earned is simply kept: no sparkle, no sound.
    int crings;
    bool message;  // the centre message
};

Values runWith(std::function<void(Values&)> f) {
    Values r;
    f(r);
    return r;
}

const RevealCase REVEALS[] = {
    {"first run", Values{}, false, false, 0, false},
    {"centre reached", runWith([](Values& r) { r.hpCounter = 2000; }), true, false, 1, true},
    {"one layer short", runWith([](Values& r) { r.hpCounter = 1999; }), false, false, 0, false},
    {"deeper world after New Game+", runWith([](Values& r) {
         r.hpCounter = 2999;
         r.depthMax = 150000;
         r.finishedGame = 1;
     }),
     false, true, 0, false},
    {"all skills unlocked short of the centre", runWith([](Values& r) { r.showPortal = true; }), true, false, 1, true},
    {"no tap ever made", runWith([](Values& r) { r.hpCounter = -1; }), false, false, 0, false},
    {"no tap ever made, all skills", runWith([](Values& r) {
         r.hpCounter = -1;
         r.showPortal = true;
     }),
     true, false, 1, true},
    {"Derevevi owned", runWith([](Values& r) { r.derevevi = 3; }), false, true, 0, false},
    {"Derevevi spent", runWith([](Values& r) { r.dereveviCollected = 2; }), false, true, 0, false},
    {"both", runWith([](Values& r) {
         r.hpCounter = 2500;
         r.finishedGame = 2;
     }),
     true, true, 1, true},
};

TEST_F(InGameBarTest, BoostAndPortalAreOfferedByTheirConditionsInFixedPlaces) {
    for (const RevealCase& c : REVEALS) {
        SCOPED_TRACE(c.name);
        c.run.apply();
        sound->clearLog();
        ZL_Static::warningTextMenuBar->hide();
        bar = makeBar();
        // Built with the Boost shown and the Portal hidden.
        EXPECT_TRUE(bar->buttonBoost()->visible());
        EXPECT_FALSE(bar->buttonPortal()->visible());
        bar->update(16);

        EXPECT_EQ(bar->buttonPortal()->visible(), c.portal);
        EXPECT_EQ(bar->buttonBoost()->visible(), c.boost);
        EXPECT_EQ(sounds("cring"), c.crings);
        EXPECT_EQ(sparklesOf(*bar).size(), size_t(c.crings));
        EXPECT_EQ(messageShown(), c.message);
        const std::vector<qp::ui::Button*> row = {
            bar->buttonUpgrade().get(), bar->buttonMenu().get(),  bar->buttonCard().get(),
            bar->buttonZoom().get(),    bar->buttonShop().get(),  bar->buttonPremium().get(),
            bar->buttonBoost().get(),   bar->buttonPortal().get()};
        const std::vector<double>& places = (c.portal || c.boost) ? EIGHT_PLACES : SIX_PLACES;
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_TRUE(row[i]->visible()) << i;
            EXPECT_EQ(row[i]->x(), places[i]) << i;
        }
        // Boost in place 7 and Portal in place 8, whichever shows.
        if (c.boost) {
            EXPECT_EQ(row[6]->x(), places[6]);
        }
        if (c.portal) {
            EXPECT_EQ(row[7]->x(), places[7]);
        }
        for (qp::ui::Button* b : row) {
            EXPECT_EQ(b->y(), ROW_TOP);
            EXPECT_EQ(b->scaleX(), S);
            EXPECT_EQ(b->bounds(nullptr).width, 30 * S);
        }
        EXPECT_EQ(bar->valueBlock()->x(), 45);
        EXPECT_EQ(bar->valueBlock()->y(), 8);
        EXPECT_EQ(bar->valueBlock()->scaleX(), S);

        // Nothing new while the conditions stay as they are.
        bar->update(16);
        EXPECT_EQ(sounds("cring"), c.crings);
        EXPECT_EQ(sparklesOf(*bar).size(), size_t(c.crings));
        bar->destroy();
        bar.reset();
        qp::defaultJuggler().purge();
    }
}

TEST_F(InGameBarTest, TheCentreMessageComesAtEveryLoadPastTheCentre) {
    Values run;
    run.hpCounter = 2400;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load + 1));
        run.apply();
        ZL_Static::warningTextMenuBar->hide();
        bar = makeBar();
        bar->update(16);
        ASSERT_TRUE(messageShown());
        const auto& dialog = *ZL_Static::warningTextMenuBar;
        EXPECT_EQ(dialog.titleLabel()->text(), "Hooray! Center of the Earth!");
        EXPECT_EQ(dialog.descriptionLabel()->text(),
                  "You've reached the Center of the Earth!\nYou can go to a new world whenever you are ready, by "
                  "clicking the portal button on the top right corner");
        EXPECT_EQ(dialog.okCommand(), "");
        EXPECT_EQ(dialog.cancelCommand(), "");
        EXPECT_EQ(dialog.okButton()->defaultLabel()->text(), "OK");
        EXPECT_EQ(dialog.cancelButton()->parent(), nullptr);
        EXPECT_EQ(bar->lastButton(), bar->buttonPortal());

        // Closed, it stays closed while the Portal stays in view.
        ZL_Static::warningTextMenuBar->hide();
        bar->update(16);
        EXPECT_FALSE(messageShown());
        bar->destroy();
        bar.reset();
    }
    EXPECT_EQ(sounds("cring"), 2);
}

TEST_F(InGameBarTest, NewGamePlusSwapsThePortalForTheBoostAndAResetHidesBoth) {
    Values atCentre;
    atCentre.hpCounter = 2000;
    atCentre.apply();
    bar = makeBar();
    bar->update(16);
    ASSERT_TRUE(bar->buttonPortal()->visible());
    ZL_Static::warningTextMenuBar->hide();
    sound->clearLog();

    // What New Game+ leaves: layer 0 of a deeper world, one run finished,
    // the Derevevi paid.
    Values after;
    after.depthMax = 150000;
    after.finishedGame = 1;
    after.derevevi = 1;
    after.dereveviCollected = 1;
    after.apply();
    bar->update(16);
    EXPECT_FALSE(bar->buttonPortal()->visible());
    EXPECT_TRUE(bar->buttonBoost()->visible());
    EXPECT_EQ(bar->buttonBoost()->x(), EIGHT_PLACES[6]);
    EXPECT_EQ(bar->buttonUpgrade()->x(), EIGHT_PLACES[0]);
    EXPECT_EQ(sounds("cring"), 1);
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(bar->lastButton(), bar->buttonBoost());

    // A reset of all data: both go, silently, and the row closes up.
    Values{}.apply();
    sound->clearLog();
    bar->update(16);
    EXPECT_FALSE(bar->buttonPortal()->visible());
    EXPECT_FALSE(bar->buttonBoost()->visible());
    EXPECT_EQ(bar->buttonUpgrade()->x(), SIX_PLACES[0]);
    EXPECT_EQ(sounds("cring"), 0);
    EXPECT_FALSE(messageShown());
}

TEST_F(InGameBarTest, TheSparklePlaysTwiceOverTheRevealedButtonThenGoes) {
    Values run;
    run.showPortal = true;
    run.apply();
    bar = makeBar();
    bar->update(16);
    const size_t frames = assets->manager().getTextures("SparklingEffect").size();
    ASSERT_GT(frames, 1u);

    auto expectOverPortal = [&](qp::MovieClip* clip) {
        EXPECT_EQ(clip->x(), bar->buttonPortal()->x());
        EXPECT_EQ(clip->y(), bar->buttonPortal()->y());
        EXPECT_EQ(clip->scaleX(), S);
        EXPECT_FALSE(clip->touchable());
        EXPECT_FALSE(clip->loop());
        EXPECT_EQ(size_t(clip->numFrames()), frames);
        EXPECT_TRUE(qp::defaultJuggler().contains(clip));
        // Above every button.
        EXPECT_GT(bar->sprite()->getChildIndex(clip), bar->sprite()->getChildIndex(bar->buttonPortal().get()));
    };
    std::vector<qp::MovieClip*> clips = sparklesOf(*bar);
    ASSERT_EQ(clips.size(), 1u);
    const qp::MovieClip* first = clips[0];
    expectOverPortal(clips[0]);

    const double run1 = double(frames) / qp::MovieClip::DEFAULT_FPS;
    auto advance = [](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) qp::defaultJuggler().advanceTime(1.0 / 60);
    };
    advance(run1 + 0.05);
    clips = sparklesOf(*bar);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_NE(clips[0], first);
    expectOverPortal(clips[0]);
    // A resize meanwhile moves the row; the sparkle moves with its button.
    ZL_World::GAME_WIDTH = 400;
    bar->resize();
    expectOverPortal(clips[0]);

    advance(run1 + 0.05);
    EXPECT_TRUE(sparklesOf(*bar).empty());
    EXPECT_EQ(qp::defaultJuggler().numObjects(), 0u);
}

// ------------------------------------------------------------ touches

TEST_F(InGameBarTest, ButtonTipsFollowHoverAndPressAndGoWhenTheTouchDoes) {
    bar = makeBar();
    bar->update(16);
    ZL_ToolTip& tip = *ZL_Static::toolTip;
    // The play state's handler, attached after the bar's, sees what the
    // bar's handler has already done with the same event.
    std::vector<std::string> seen;
    bar->buttonShop()->addEventListener(qp::Event::TOUCH, [&](qp::Event& e) {
        const auto& t = static_cast<qp::TouchEvent&>(e);
        if (const qp::Touch* touch = t.getTouch(bar->buttonShop().get()))
            seen.push_back(std::string(qp::touchPhaseName(touch->phase)) + (tip.sprite->visible() ? " shown" : " hidden"));
    });

    const qp::Point upgrade = centreOf(*bar->buttonUpgrade());
    touch(qp::TouchPhase::Hover, upgrade);
    ASSERT_TRUE(tip.sprite->visible());
    EXPECT_EQ(tip.labelDesc->text(), "Upgrades");
    // Right edge 50 units right of the pointer; 100 units up is off the
    // top, so pushed down to 0.
    EXPECT_DOUBLE_EQ(tip.sprite->x(), upgrade.x + 50 * S - 100 * S);
    EXPECT_EQ(tip.sprite->y(), 0);
    // The pointer leaves for the ground.
    touch(qp::TouchPhase::Hover, {180, 400});
    EXPECT_FALSE(tip.sprite->visible());

    const qp::Point shop = centreOf(*bar->buttonShop());
    touch(qp::TouchPhase::Began, shop);
    ASSERT_TRUE(tip.sprite->visible());
    EXPECT_EQ(tip.labelDesc->text(), "Shop");
    // Dragged off the button, the press stays bound to it.
    touch(qp::TouchPhase::Moved, {shop.x + 80, shop.y + 200});
    EXPECT_TRUE(tip.sprite->visible());
    EXPECT_EQ(tip.labelDesc->text(), "Shop");
    touch(qp::TouchPhase::Ended, {shop.x + 80, shop.y + 200});
    EXPECT_FALSE(tip.sprite->visible());
    EXPECT_EQ(seen, (std::vector<std::string>{"began shown", "moved shown", "ended hidden"}));
}

TEST_F(InGameBarTest, ThePortalTipOffersTheDereveviItWouldPayNow) {
    Values run;
    run.showPortal = true;
    run.apply();
    bar = makeBar();
    bar->update(16);
    ZL_Static::warningTextMenuBar->hide();
    const qp::Point portal = centreOf(*bar->buttonPortal());
    for (double stored : {0.0, 4.0, 39.0}) {
        ZL_Status::storedDerevevi = stored;
        touch(qp::TouchPhase::Began, portal);
        EXPECT_EQ(ZL_Static::toolTip->labelDesc->text(),
                  "Portal\nNew Game+\nand gain \n+" + std::to_string(int(stored) + 1) + " Derevevi");
        // Four lines: the box grows to them and stays inside the screen.
        EXPECT_EQ(ZL_Static::toolTip->image->height(), 48);
        EXPECT_DOUBLE_EQ(ZL_Static::toolTip->sprite->x(), 360 - 100 * S);
        touch(qp::TouchPhase::Ended, portal);
    }
}

TEST_F(InGameBarTest, TheValuesTakeNoTouchesAndTheBackKeyChangesNothing) {
    Values run;
    run.gold = 4321;
    run.finishedGame = 1;
    run.apply();
    bar = makeBar();
    bar->update(16);
    for (const qp::Point& p : {centreOf(*bar->goldLabel()), centreOf(*bar->dpcLabel()),
                               qp::Point{bar->valueBlock()->x() + 2, bar->valueBlock()->y() + 2}}) {
        touch(qp::TouchPhase::Began, p);
        touch(qp::TouchPhase::Ended, p);
    }
    EXPECT_EQ(touchesUnder, 3);

    const double boostX = bar->buttonBoost()->x();
    play->backButtonPressed();
    EXPECT_TRUE(bar->sprite()->visible());
    EXPECT_TRUE(bar->buttonBoost()->visible());
    EXPECT_FALSE(bar->buttonPortal()->visible());
    EXPECT_EQ(bar->buttonBoost()->x(), boostX);
    EXPECT_EQ(bar->goldLabel()->text(), "4.32K");
}

TEST_F(InGameBarTest, DestroyTakesTheDisplayTheTipHandlersAndTheSparklesAway) {
    Values run;
    run.hpCounter = 2000;
    run.apply();
    bar = makeBar();
    bar->update(16);
    ASSERT_EQ(sparklesOf(*bar).size(), 1u);
    auto button = bar->buttonUpgrade();
    bar->destroy();
    EXPECT_EQ(bar->sprite()->parent(), nullptr);
    EXPECT_EQ(qp::defaultJuggler().numObjects(), 0u);

    qp::Touch hover;
    hover.phase = qp::TouchPhase::Hover;
    hover.target = button;
    qp::TouchEvent event({hover});
    button->dispatchEvent(event);
    EXPECT_FALSE(ZL_Static::toolTip->sprite->visible());
}

// ------------------------------------------------------------ the shared tooltip

struct TipCase {
    const char* name;
    bool description;  // show() rather than showInGameMenuTip()
    const char* text;
    double posX, posY;
    int alignment;
    double x, y;                // where it ends up
    double boxWidth, boxHeight;  // design units
};

// On the 360 x 640 screen at 1.125: the button form is 112.5 x 33.75
// pixels, the description form 146.25 x 67.5.
const TipCase TIPS[] = {
    {"button form, right edge on the point", false, "Shop", 200, 300, 1, 87.5, 300, 100, 30},
    {"button form, left edge on the point", false, "Shop", 200, 300, 0, 200, 300, 100, 30},
    {"near the top", false, "Shop", 200, -50, 1, 87.5, 0, 100, 30},
    {"near the left edge", false, "Upgrades", 60, 300, 1, 0, 300, 100, 30},
    {"near the right edge", false, "Premium", 300, 300, 0, 247.5, 300, 100, 30},
    {"near the bottom", false, "Shop", 200, 630, 1, 87.5, 606.25, 100, 30},
    {"bottom right corner", false, "Shop", 350, 639, 0, 247.5, 606.25, 100, 30},
    {"taller text grows the box", false, "Portal\nNew Game+\nand gain \n+1 Derevevi", 200, 620, 1, 87.5, 586, 100,
     48},
    {"description form", true, "Frenzy", 200, 300, 0, 200, 300, 130, 60},
    {"description form near the right edge", true, "Frenzy", 300, 300, 0, 213.75, 300, 130, 60},
    {"description form near the top", true, "Frenzy", 100, -20, 0, 100, 0, 130, 60},
    {"description form, right-aligned", true, "Frenzy", 200, 300, 1, 53.75, 300, 130, 60},
    // Six lines stick out of the fixed box, 16 units above and 2 below the
    // raised label: 76 units are what is drawn, and what must fit.
    {"description taller than its box", true, "a\nb\nc\nd\ne\nf", 200, 630, 0, 200, 640 - 76 * S, 130, 60},
};

TEST_F(InGameBarTest, ToolTipsArePlacedThenPushedInsideTheScreen) {
    ZL_ToolTip& tip = *ZL_Static::toolTip;
    ASSERT_NE(tip.image, nullptr);
    ASSERT_NE(tip.labelDesc, nullptr);
    EXPECT_EQ(tip.sprite->childAt(0), tip.image.get());
    EXPECT_EQ(tip.image->alpha(), 0.7);
    EXPECT_EQ(tip.labelDesc->format(), ZL_Static::bitmapFontWhiteCenterDesc);
    for (const TipCase& c : TIPS) {
        SCOPED_TRACE(c.name);
        tip.hide();
        if (c.description) {
            tip.show(c.text, c.posX, c.posY, c.alignment);
        } else {
            tip.showInGameMenuTip(c.text, c.posX, c.posY, c.alignment);
        }
        EXPECT_TRUE(tip.sprite->visible());
        EXPECT_EQ(tip.labelDesc->text(), c.text);
        EXPECT_DOUBLE_EQ(tip.sprite->x(), c.x);
        EXPECT_DOUBLE_EQ(tip.sprite->y(), c.y);
        EXPECT_EQ(tip.sprite->scaleX(), S);
        EXPECT_EQ(tip.image->width(), c.boxWidth);
        EXPECT_EQ(tip.image->height(), c.boxHeight);
        // The label centred on the box; in the description form, raised.
        const double labelX = std::round((c.boxWidth - tip.labelDesc->width()) / 2);
        const double labelY =
            std::round((c.boxHeight - tip.labelDesc->height()) / 2) - (c.description ? ZL_ToolTip::DESC_RAISE : 0);
        EXPECT_EQ(tip.labelDesc->x(), labelX);
        EXPECT_EQ(tip.labelDesc->y(), labelY);
    }
    tip.hide();
    tip.hide();
    EXPECT_FALSE(tip.sprite->visible());
}

TEST_F(InGameBarTest, ATipLargerThanTheScreenEndsFlushWithTheRightAndBottomEdges) {
    // Left and top are pushed first, right and bottom last, so they win.
    ZL_World::GAME_WIDTH = 100;
    ZL_World::GAME_HEIGHT = 40;
    ZL_World::SCALE_ROUNDED = 1;
    ZL_Static::toolTip->show("Frenzy", -50, -10);
    EXPECT_EQ(ZL_Static::toolTip->sprite->x(), 100 - 130);
    EXPECT_EQ(ZL_Static::toolTip->sprite->y(), 40 - 60);
}

TEST_F(InGameBarTest, LongTipTextWrapsAtItsWidthLimit) {
    ZL_ToolTip& tip = *ZL_Static::toolTip;
    tip.show("Taps by itself eight times a second for thirty seconds", 10, 10);
    EXPECT_EQ(tip.labelDesc->wrapWidth(), ZL_ToolTip::LABEL_MAX_WIDTH);
    EXPECT_GT(tip.labelDesc->height(), 12);
    // A short one after it is as wide as its text again.
    tip.showInGameMenuTip("Shop", 10, 10);
    EXPECT_EQ(tip.labelDesc->wrapWidth(), 0);
    EXPECT_LT(tip.labelDesc->width(), ZL_ToolTip::MENU_WIDTH);
}

TEST_F(InGameBarTest, TheTipIsBuiltWhenItsLayerReachesTheStage) {
    clearLayers();
    auto offStage = std::make_shared<ZL_ToolTip>();
    EXPECT_EQ(offStage->image, nullptr);
    EXPECT_FALSE(offStage->sprite->visible());
    EXPECT_FALSE(offStage->sprite->touchable());
    ZL_Static::initLayers(*stage);
    ASSERT_NE(offStage->image, nullptr);
    EXPECT_EQ(offStage->sprite->numChildren(), 2);
    EXPECT_FALSE(offStage->sprite->visible());
    // Shown before that, it builds itself on the spot.
    clearLayers();
    auto early = std::make_shared<ZL_ToolTip>();
    early->showInGameMenuTip("Shop", 200, 300, 1);
    EXPECT_TRUE(early->sprite->visible());
    EXPECT_DOUBLE_EQ(early->sprite->x(), 87.5);
    ZL_Static::initLayers(*stage);
    EXPECT_EQ(early->sprite->numChildren(), 2);
}

// ------------------------------------------------------------ pictures

// The bar over the sky with all eight buttons, the Portal's tip showing,
// at both screen sizes the game is tuned for.
void renderBarGolden(int width, int height, double scale, const std::string& golden) {
    auto backend = qp::createSoftwareSurfaceBackend(width, height);
    ASSERT_NE(backend, nullptr);
    qtest::GeneratedAssets assets(*backend);
    ASSERT_NO_FATAL_FAILURE(assets.load(qtest::GeneratedAssets::Font::Registered));
    ZL_World::GAME_WIDTH = width;
    ZL_World::GAME_HEIGHT = height;
    ZL_World::SCALE_ROUNDED = ZL_World::SCALE = scale;
    ZL_World::assetManager = assets.sharedManager();
    installTheme(assets.sharedManager());
    installFormats();

    auto stage = std::make_shared<qp::Stage>(width, height);
    stage->setColor(0x64A6E6);
    ZL_Static::initLayers(*stage);
    auto state = std::make_shared<FakeState>(ZL_Static::layerInGame);
    state->initBeforeLoad();
    ZL_Static::toolTip = std::make_shared<ZL_ToolTip>();

    Values run;
    run.gold = 1234567;
    run.diamond = 120;
    run.dps = 3456.7;
    run.dpc = 89;
    run.finishedGame = 1;
    run.showPortal = true;
    run.storedDerevevi = 2;
    run.apply();
    auto bar = ZL_MenuBar::create<ZL_InGameMenuBar>(ZL_Static::layerMenuBar, state.get());
    bar->update(16);
    // The sparkles have played out.
    for (int i = 0; i < 120; ++i) qp::defaultJuggler().advanceTime(1.0 / 60);
    qp::TouchProcessor touches(*stage);
    const qp::Rect portal = bar->buttonPortal()->bounds(nullptr);
    touches.enqueue(0, qp::TouchPhase::Hover, portal.x + portal.width / 2, portal.y + portal.height / 2);
    touches.advance();
    ASSERT_TRUE(ZL_Static::toolTip->sprite->visible());

    qp::Bitmap shot = qtest::renderStage(*backend, *stage);
    shot.savePng(qtest::testOutputDir() + "/" + golden + ".png");
    qtest::expectMatchesGolden(shot, golden);

    bar->destroy();
    state->destroy();
    ZL_Static::toolTip.reset();
    clearLayers();
    qp::ui::Theme::install(nullptr);
    ZL_World::assetManager.reset();
    ZL_World::GAME_WIDTH = ZL_World::GAME_HEIGHT = 0;
    Values{}.apply();
}

TEST(InGameBarPicture, At360x640) { renderBarGolden(360, 640, 1.125, "ingame_bar_360x640"); }

TEST(InGameBarPicture, At720x1280) { renderBarGolden(720, 1280, 2.25, "ingame_bar_720x1280"); }

}  // namespace
