/*
 * Drives the start screen without a window: real game singletons run against a software renderer,
 * a virtual mixer and a recording cloud, and the tests read the resulting scene, sound log and
 * analytics calls. The fixture installs these services before each test and removes them
 * afterwards, because the game reaches them through statics. A test normally calls enter(), then
 * frame() to move the animation clock and the state machine together, and pressPlay() to send a
 * touch through the stage. Sizes are written for a 320 x 480 design and scaled by setScreen(),
 * which must run before the screen is entered.
 */
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_engine/ZL_Engine.h"
#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_ground/ZL_Filler.h"
#include "p_menuBar/ZL_WarningTextMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_CustomImage.h"
#include "qp/anim/Juggler.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Random.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Quad.h"
#include "qp/display/QuadBatch.h"
#include "qp/display/Stage.h"
#include "qp/image/Bitmap.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/services/CloudBackendService.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "qp/storage/DataDir.h"
#include "qp/storage/LocalStore.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/Theme.h"
#include "support/GameReset.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

using Log = std::vector<std::string>;

// Stands in for the play screen behind PLAY: counts how often it is built.
class PlayStandIn : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    // Static because the state machine builds the object and the tests hold no pointer to it
    // beforehand. It outlives each instance, so SetUp() zeroes it, and a test that loops over
    // several switches must zero it again itself.
    static inline int built = 0;

protected:
    // The count rises when the state's sprite is set up, so it also shows that the switch got as
    // far as initialising the new state. No picture is added, which keeps the layer's contents
    // easy to count.
    void initSprite() override { ++built; }
};

// Every call the analytics hub makes on the cloud backend, in order:
// "start" when the services come up, "screen X" and "event C::N".
class RecordingCloud final : public qp::services::CloudBackendService {
public:
    // The three arguments are dropped on purpose: only the position of "start" among the other
    // calls is compared. All three overrides append to the same list, so the order between
    // different kinds of call is kept.
    void start(const std::string&, const std::string&, const std::string&) override { calls.push_back("start"); }
    void logInfo(const std::string& text) override { calls.push_back("event " + text); }
    void logEvent(const std::string& name) override { calls.push_back("screen " + name); }
    Log calls;
};

// The registry's part the screen needs, headless: the generated atlas and
// PixelFont on a software renderer, the theme finding its skins there, the
// text formats, the six layers on a stage of the screen's size fed by a
// touch processor, a virtual mixer, a recording analytics backend, a fresh
// data folder (so the stores start empty) and a fixed random sequence.
// PLAY switches to PlayStandIn. The animation clock is driven by hand.
class StartScreenTest : public ::testing::Test {
protected:
    // The software renderer keeps this size for the whole suite. Most tests lay out on another
    // size and read positions only; a test that renders must first call setScreen() with these
    // numbers so that stage and picture agree.
    static constexpr int RENDER_W = 360, RENDER_H = 640;

    static void SetUpTestSuite() {
        // Opened once for the suite and handed back through the two static pointers. The wrapper
        // passes on a fatal failure inside the helper, which would otherwise only return from the
        // helper itself.
        ASSERT_NO_FATAL_FAILURE(
            qtest::openSuiteScreen(RENDER_W, RENDER_H, qtest::GeneratedAssets::Font::Registered, backend, assets));
    }
    static void TearDownTestSuite() { qtest::closeSuiteScreen(backend, assets); }

    void SetUp() override {
        // mkdtemp() overwrites the six X characters in place, so it needs a writable buffer, and
        // afterwards the same string holds the real folder name. A separate folder for each test
        // keeps saved files from leaking between them.
        std::string tmpl = ::testing::TempDir() + "quarvel-start-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        m_dataDir = tmpl;
        ASSERT_TRUE(qp::setDataDir(m_dataDir));
        // Done after the folder is changed, so that a store still open from an earlier folder is
        // dropped and the next access works in the new one.
        ZL_Status::closeStores();
        qp::Random::seed(11);

        // The screen looks up its pictures through this static, and the theme's lookup below goes
        // to the same atlas, so both must be in place before a state is entered.
        ZL_World::assetManager = assets->sharedManager();
        auto theme = std::make_shared<qp::ui::Theme>();
        theme->setTextureLookup([](const std::string& name) { return assets->manager().getTexture(name); });
        qp::ui::Theme::install(theme);
        using Align = qp::TextFormat::Align;
        ZL_Static::bitmapFontGoldFormat = qp::TextFormat{"PixelFont", 12, 0xFFFF00, Align::Left};
        ZL_Static::bitmapFontWhiteCenterFormatDouble = qp::TextFormat{"PixelFont", 24, 0xFFFFFF, Align::Center};

        sound = std::make_shared<qp::VirtualSoundSystem>();
        sound->defineSound("click", 40);
        // Tracks are defined as music, separately from the click effect. Defining the names from
        // the game's own list means a track picked at random is known to the mixer, whichever it
        // is.
        for (const char* track : ZL_Sound::TRACK_NAMES) sound->defineSound(track, 60000, qp::SoundKind::Music);
        qp::SoundSystem::install(sound);
        ZL_Sound::reset();
        cloud = std::make_shared<RecordingCloud>();
        qp::services::CloudBackendService::install(cloud);
        // Clears the hub after the new backend is in place, so that the first report in a test is
        // again the first of a run and brings the "start" call with it.
        ZL_AnalyticManager::reset();

        // Saving starts switched off, so a test that wants a file written has to turn it on
        // itself.
        ZL_Status::ableToSave = false;
        qtest::resetGameSingletons();
        m_savedNext = ZL_StartScreenState::nextGameState;
        ZL_StartScreenState::nextGameState = [](const ZL_GameManager::Parent& p) {
            return std::make_shared<PlayStandIn>(p);
        };
        PlayStandIn::built = 0;
        // Comes last, giving scale 1 with the 320 x 480 design size. Tests for other sizes call
        // setScreen() again before entering.
        setScreen(320, 480);
    }

    void TearDown() override {
        // The current state goes first, while its layers, sounds, theme and textures are still
        // installed, since leaving a state may still use them. The services are taken away only
        // further down.
        qtest::resetGameSingletons();
        ZL_StartScreenState::nextGameState = m_savedNext;
        ZL_Static::warningTextMenuBar.reset();
        // The layers are statics that outlive the stage of this test. They are emptied as well as
        // detached, so no sprite from this test turns up in the child counts of the next one.
        for (const auto& layer : {ZL_Static::layerInGame, ZL_Static::layerParticleInGame, ZL_Static::layerMenuBar,
                                  ZL_Static::layerParticle, ZL_Static::layerWarning, ZL_Static::layerTransition}) {
            layer->removeChildren();
            layer->removeFromParent();
        }
        ZL_Status::ableToSave = false;
        ZL_Status::closeStores();
        ZL_AnalyticManager::reset();
        qp::services::CloudBackendService::install(nullptr);
        ZL_Sound::reset();
        qp::SoundSystem::install(nullptr);
        qp::ui::Theme::install(nullptr);
        ZL_World::assetManager.reset();
        qp::setDataDir("");
        // The error code overload reports a failed delete through ec and not by throwing, so a
        // leftover folder does not fail the test. The stores were closed above, before their files
        // are removed.
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
    }

    // A screen of that size: the metrics fitted to it and a stage of its size
    // carrying the six layers.
    void setScreen(int w, int h) {
        // Sets the scale the screen will be laid out with: 360 x 640 against 320 x 480 gives the
        // ratios 1.125 and 1.333, and the smaller one, 1.125, is used. A state entered earlier is
        // not laid out again by this call.
        ZL_Engine::fitScreen(w, h, 320, 480);
        for (const auto& layer : {ZL_Static::layerInGame, ZL_Static::layerParticleInGame, ZL_Static::layerMenuBar,
                                  ZL_Static::layerParticle, ZL_Static::layerWarning, ZL_Static::layerTransition})
            layer->removeFromParent();
        // The layers were detached from the old stage just above, so they can be placed on this
        // one by initLayers() without having two parents.
        stage = std::make_shared<qp::Stage>(w, h);
        // Built on the new stage, so touches queued after a change of size reach the layers that
        // are now shown.
        touches = std::make_unique<qp::TouchProcessor>(*stage);
        ZL_Static::initLayers(*stage);
    }

    // Switches at once, without a frame passing, so a test sees the screen before any time has
    // run. The pointer is borrowed from the game manager and dangles after a switch or a reset. It
    // is null if the current state is of another type, which is why callers assert on it first.
    ZL_StartScreenState* enter() {
        ZL_GameManager::getInstance().changeGameStateInstant<ZL_StartScreenState>(ZL_Static::layerInGame);
        return dynamic_cast<ZL_StartScreenState*>(ZL_GameManager::getInstance().currentGameState());
    }
    static ZL_GameState* current() { return ZL_GameManager::getInstance().currentGameState(); }

    // One frame: the shared animation clock, then the state machine.
    static void frame(int ms) {
        // The juggler takes seconds and the state machine milliseconds. The order matters on a
        // frame that leaves the screen: its tweens and clip still advance by that frame, and only
        // then does update() switch.
        qp::defaultJuggler().advanceTime(ms / 1000.0);
        ZL_GameManager::getInstance().update(ms);
    }

    void pressPlay(ZL_StartScreenState& screen) {
        // Takes the button's bounds in stage coordinates, so the press lands in its middle at
        // whatever scale and offset the layout gave. The touch goes through the normal hit test,
        // so something touchable lying over PLAY would make the press miss.
        const qp::Rect r = screen.buttonPlay()->bounds(nullptr);
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        // Each phase is processed by its own advance(), so the button sees a press and then a
        // release, as from a finger. No game time passes here, so the press itself adds nothing to
        // the delay before the switch.
        touches->enqueue(0, qp::TouchPhase::Began, x, y);
        touches->advance();
        touches->enqueue(0, qp::TouchPhase::Ended, x, y);
        touches->advance();
    }

    int plays(const std::string& name) const {
        int n = 0;
        // Adds one for each exact name match, since the comparison yields 0 or 1. Entries stay in
        // the log until it is cleared, so the result covers the whole test so far.
        for (const auto& entry : sound->log()) n += entry.name == name;
        return n;
    }
    // The text must match a whole recorded entry including its prefix, for example "event In-Game
    // Event::Starting Game".
    int calls(const std::string& call) const {
        return int(std::count(cloud->calls.begin(), cloud->calls.end(), call));
    }

    static int indexIn(const qp::DisplayObjectContainer& parent, const qp::DisplayObject* child) {
        return parent.getChildIndex(child);
    }

    // Shared by all tests of the suite, so a test must leave the atlas and the renderer as it
    // found them. Everything that a test may change lives in the ordinary members below.
    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> assets;

    std::string m_dataDir;
    ZL_GameManager::Factory m_savedNext;
    std::shared_ptr<qp::Stage> stage;
    // Declared after the stage it works on, so it is destroyed before it when the fixture goes
    // away.
    std::unique_ptr<qp::TouchProcessor> touches;
    std::shared_ptr<qp::VirtualSoundSystem> sound;
    std::shared_ptr<RecordingCloud> cloud;
};

// ------------------------------------------------------------ atlas

TEST_F(StartScreenTest, EveryPictureTheScreenAsksForIsInTheAtlas) {
    const qp::AssetManager& atlas = assets->manager();
    for (const char* name : {"bg_SkyGradient", "bg_SkyCloud01", "bg_SkyCloud02", "Title", "tileGround", "TileLayer01",
                             "GroundTileLeftSide01", "btn_Default", "btn_DefaultDown"})
        EXPECT_TRUE(atlas.hasTexture(name)) << name;
    // The earth rows are laid 64 design units apart: the tile must be as high.
    if (atlas.hasTexture("TileLayer01")) {
        EXPECT_EQ(atlas.getTexture("TileLayer01")->height(), 64);
    }

    // A loop of 8 to 12 frames of one size.
    const auto frames = atlas.getTextures("StartAnimation");
    // Asserted and not just expected, because the loop below reads frames[0], which an empty list
    // does not have.
    ASSERT_GE(frames.size(), 8u);
    EXPECT_LE(frames.size(), 12u);
    for (const auto& f : frames) {
        EXPECT_EQ(f->width(), frames[0]->width());
        EXPECT_EQ(f->height(), frames[0]->height());
    }
    // The sky is stretched to 256 design units: drawn at that height, it keeps its pixels square.
    const qp::TexturePtr sky = atlas.getTexture("bg_SkyGradient");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->height(), 256);
}

// ------------------------------------------------------------ layout

TEST_F(StartScreenTest, LayoutAtScaleOne) {
    ZL_StartScreenState* screen = enter();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->ready);
    const double W = 320;

    // These are the inputs of the heights checked below at scale 1. The ground offset 50 is added
    // to most of them: grass 100 + 50 = 150, scene 85 + 50 = 135, PLAY 234 + 50 = 284. The loading
    // text stays at 220 without it.
    EXPECT_EQ(ZL_StartScreenState::offsetY, 50);
    EXPECT_EQ(screen->startingY, 228);
    EXPECT_EQ(screen->yStart, 100);

    // Background and sky.
    EXPECT_EQ(screen->background()->color(), ZL_StartScreenState::BACKGROUND_COLOR);
    EXPECT_DOUBLE_EQ(screen->background()->width(), 320);
    EXPECT_DOUBLE_EQ(screen->background()->height(), 480);
    EXPECT_DOUBLE_EQ(screen->sky()->width(), 320);
    EXPECT_DOUBLE_EQ(screen->sky()->height(), 256);
    EXPECT_EQ(screen->sky()->y(), 0);

    // Grass row: side by side from 0, covering the width, at 150.
    const auto& grass = screen->tileGrounds();
    ASSERT_FALSE(grass.empty());
    double x = 0;
    for (const auto& tile : grass) {
        EXPECT_DOUBLE_EQ(tile->x(), x);
        EXPECT_DOUBLE_EQ(tile->y(), 150);
        x += tile->width();
    }
    // Together the two checks ask for just enough tiles: the row reaches the right edge, and
    // without its last tile it would not. With tiles 64 wide that means five, since 5 * 64 = 320
    // and four end at 256.
    EXPECT_GE(x, W);
    EXPECT_LT(x - grass.back()->width(), W);

    // Five earth rows, the first under the grass row, then 64 apart.
    const auto& rows = screen->grounds();
    ASSERT_EQ(rows.size(), 5u);
    // Taken from the grass tile's real height, so the art may change without touching the test.
    // Row k then starts at row0 + 64 * k, which puts the fifth row 256 below the first.
    const double row0 = 150 + grass.front()->height();
    for (size_t k = 0; k < rows.size(); ++k) {
        ASSERT_FALSE(rows[k].empty());
        for (const auto& tile : rows[k]) EXPECT_DOUBLE_EQ(tile->y(), row0 + 64.0 * k) << "row " << k;
        EXPECT_DOUBLE_EQ(rows[k].front()->x(), 0);
    }

    // The scene on the grass, PLAY, the loading text, the title, the version.
    const auto& clip = screen->clip();
    EXPECT_DOUBLE_EQ(clip->y(), 135);
    EXPECT_DOUBLE_EQ(clip->x(), (W - clip->width()) / 2);
    EXPECT_DOUBLE_EQ(clip->fps(), 12);
    EXPECT_TRUE(clip->loop());
    EXPECT_TRUE(qp::defaultJuggler().contains(clip.get()));

    const auto& play = screen->buttonPlay();
    EXPECT_DOUBLE_EQ(play->y(), 284);
    EXPECT_DOUBLE_EQ(play->scaleX(), 2);
    // Compared with a tolerance because the width has gone through the button's scale of 2. The
    // button's own size, checked below, is in unscaled units.
    EXPECT_NEAR(play->x(), (W - play->width()) / 2, 1e-9);
    // Label width + 20 by label height + 10, the label at 10, 5.
    const qp::TextField* label = play->label("labelPlay");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "PLAY");
    // The button is fitted around its text, with 10 left and right and 5 above and below. A label
    // 48 wide would give 68 here, and 136 on the stage at scale 2.
    EXPECT_DOUBLE_EQ(play->buttonWidth(), label->width() + 20);
    EXPECT_DOUBLE_EQ(play->buttonHeight(), label->height() + 10);
    EXPECT_DOUBLE_EQ(label->x(), 10);
    EXPECT_DOUBLE_EQ(label->y(), 5);

    const auto& loading = screen->labelLoading();
    EXPECT_EQ(loading->text(), "LOADING...\nPLEASE WAIT");
    EXPECT_FALSE(loading->visible());
    EXPECT_DOUBLE_EQ(loading->y(), 220);
    EXPECT_DOUBLE_EQ(loading->x(), (W - loading->width()) / 2);

    const auto& title = screen->title();
    EXPECT_DOUBLE_EQ(title->x(), (W - title->width()) / 2);
    // The title waits just above the top edge when the screen is entered. Ten frames of 100 ms
    // then bring it to its resting place, so this line has to be read before any frame runs.
    EXPECT_DOUBLE_EQ(title->y(), -title->height());
    for (int i = 0; i < 10; ++i) frame(100);
    EXPECT_DOUBLE_EQ(title->y(), 35);

    const auto& version = screen->labelVersion();
    EXPECT_EQ(version->text(), "v1.1.2");
    EXPECT_DOUBLE_EQ(version->x(), 10);
    EXPECT_DOUBLE_EQ(version->y(), 5);
    EXPECT_EQ(version->parent(), screen->sprite().get());
    // The version text is a child of the root sprite and not of one of the three layers. Being the
    // last child, it is drawn above them.
    EXPECT_EQ(indexIn(*screen->sprite(), version.get()), screen->sprite()->numChildren() - 1);
}

TEST_F(StartScreenTest, LayersStackTheSceneInItsOrder) {
    ZL_StartScreenState* screen = enter();
    ASSERT_NE(screen, nullptr);
    const auto& root = *screen->sprite();
    EXPECT_LT(indexIn(root, screen->layerBackground().get()), indexIn(root, screen->layerObject().get()));
    EXPECT_LT(indexIn(root, screen->layerObject().get()), indexIn(root, screen->layerForeground().get()));

    // Background: the quad, the sky, then the clouds above it.
    const auto& back = *screen->layerBackground();
    EXPECT_EQ(indexIn(back, screen->background().get()), 0);
    EXPECT_EQ(indexIn(back, screen->sky().get()), 1);
    for (const auto& c : screen->clouds()) EXPECT_GT(indexIn(back, c.get()), 1);

    // Objects: every earth tile behind the grass row, deeper rows further
    // back, the scene in front of the ground.
    const auto& objects = *screen->layerObject();
    // Starts one past the highest index, so the first real tile lowers it. The result is the grass
    // tile furthest back, which is the one that earth tiles must stay behind.
    int lowestGrass = objects.numChildren();
    for (const auto& t : screen->tileGrounds()) lowestGrass = std::min(lowestGrass, indexIn(objects, t.get()));
    int previousRowBack = lowestGrass;
    for (const auto& row : screen->grounds()) {
        int front = -1, back = objects.numChildren();
        for (const auto& t : row) {
            front = std::max(front, indexIn(objects, t.get()));
            back = std::min(back, indexIn(objects, t.get()));
        }
        // Compares the frontmost tile of this row with the rearmost of the row above it. If the
        // grass began at index 40, the first earth row must end at 39 or lower, and the next row
        // must end before that one begins.
        EXPECT_LT(front, previousRowBack);
        previousRowBack = back;
    }
    EXPECT_EQ(indexIn(objects, screen->clip().get()), objects.numChildren() - 1);

    // Foreground: the walls behind the title, PLAY and the loading text.
    const auto& fore = *screen->layerForeground();
    // At index 0 the filler lies behind the rest of its layer. It must also ignore touches,
    // because its layer is above the others and it would otherwise catch touches meant for what
    // lies below.
    EXPECT_EQ(indexIn(fore, screen->filler().get()), 0);
    EXPECT_LT(indexIn(fore, screen->title().get()), indexIn(fore, screen->buttonPlay().get()));
    EXPECT_LT(indexIn(fore, screen->buttonPlay().get()), indexIn(fore, screen->labelLoading().get()));
    EXPECT_FALSE(screen->filler()->touchable());
}

// Checks that the offsets are cut to whole numbers while the other factors keep their fractions.
// At 360 x 640 the scale is 1.125: 50 * 1.125 = 56.25 becomes 56 and 228 * 1.125 = 256.5 becomes
// 256, but 100 * 1.125 stays 112.5, so the grass lies at 168.5.
TEST_F(StartScreenTest, GroundOffsetAndRowCountFollowTheScale) {
    struct Case {
        int w, h;
        int32_t g, r;
        size_t rows;
        double grassY;
    };
    const Case cases[] = {
        {320, 480, 50, 228, 5, 150},
        {360, 640, 56, 256, 7, 112.5 + 56},   // S = 1.125: G and R cut toward zero
        {640, 960, 100, 456, 5, 300},
        {720, 1280, 112, 513, 7, 225 + 112},  // S = 2.25
        {320, 640, 50, 228, 8, 150},          // a tall screen at scale 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The size is set before entering because the screen reads the scale while it builds its
        // scene.
        setScreen(c.w, c.h);
        ZL_StartScreenState* screen = enter();
        ASSERT_NE(screen, nullptr);
        const double s = ZL_World::SCALE_ROUNDED;
        EXPECT_EQ(ZL_StartScreenState::offsetY, c.g);
        EXPECT_EQ(screen->startingY, c.r);
        EXPECT_EQ(screen->grounds().size(), c.rows);
        EXPECT_DOUBLE_EQ(screen->tileGrounds().front()->y(), c.grassY);
        // Only the offset is cut, not the sum: at 360 x 640 this is 85 * 1.125 + 56 = 151.625.
        EXPECT_DOUBLE_EQ(screen->clip()->y(), 85 * s + c.g);
        EXPECT_DOUBLE_EQ(screen->buttonPlay()->y(), 234 * s + c.g);
        EXPECT_DOUBLE_EQ(screen->buttonPlay()->scaleX(), 2 * s);
        EXPECT_DOUBLE_EQ(screen->labelLoading()->y(), 220 * s);
        // The earth reaches the bottom of the screen.
        const auto& last = screen->grounds().back().front();
        // Guards the row count: one row too few would leave a strip of background at the bottom.
        // At 320 x 480 the five rows end at 470 plus the height of the grass tile, so the grass
        // must be at least 10 high.
        EXPECT_GE(last->y() + last->height(), c.h);
        // Drops the state before the next case changes the scale and the layers, so the next
        // enter() builds a new screen and does not meet the old one.
        ZL_GameManager::reset();
    }
}

// ------------------------------------------------------------ tint

TEST_F(StartScreenTest, EarthRowsFadeFromWhiteToTheDeepTint) {
    struct Case {
        int w, h;
        size_t rows;
        std::vector<std::pair<size_t, uint32_t>> tints;
    };
    const Case cases[] = {
        // 8 rows: step (148, 157, 60) / 7 per row.
        {320, 640, 8, {{0, 0xFFFFFF}, {1, 0xE9E8F6}, {7, 0x6B62C3}}},
        {320, 480, 5, {{0, 0xFFFFFF}, {2, 0xB5B0E1}, {4, 0x6B62C3}}},
    };
    // Each channel falls in even steps and is cut to a whole number. With 8 rows, row 1 has red
    // 255 - 148 / 7 = 233.86, cut to 233 or 0xE9. With 5 rows, row 2 is halfway: 255 - 157 / 2 =
    // 176.5 gives green 0xB0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        setScreen(c.w, c.h);
        ZL_StartScreenState* screen = enter();
        ASSERT_NE(screen, nullptr);
        const auto& rows = screen->grounds();
        ASSERT_EQ(rows.size(), c.rows);
        for (const auto& [k, tint] : c.tints) {
            // The tint belongs to the row, so each tile in it must carry the same colour and not
            // just the first.
            for (const auto& tile : rows[k]) EXPECT_EQ(tile->color(), tint) << "row " << k;
        }
        // Every channel darkens row by row; the grass row is never tinted.
        for (size_t k = 1; k < rows.size(); ++k)
            for (int shift : {16, 8, 0})
                EXPECT_LE((rows[k].front()->color() >> shift) & 0xFF, (rows[k - 1].front()->color() >> shift) & 0xFF);
        for (const auto& tile : screen->tileGrounds()) EXPECT_EQ(tile->color(), 0xFFFFFFu);
        // Tinting again gives the same rows.
        screen->changeGroundColor();
        // The second call must work from the row number and not from the colour already set, or
        // the deepest row would come out darker than 0x6B62C3.
        EXPECT_EQ(rows.back().back()->color(), 0x6B62C3u);
        ZL_GameManager::reset();
    }
}

// ------------------------------------------------------------ clouds

TEST_F(StartScreenTest, TwoCloudsStartOnTheSkyAndDriftAtTheirSpeed) {
    ZL_StartScreenState* screen = enter();
    ASSERT_NE(screen, nullptr);
    // A copy of the list, so it still names the clouds of the start after later frames have
    // changed the screen's own list.
    const auto clouds = screen->clouds();
    ASSERT_EQ(clouds.size(), 2u);
    std::vector<double> xs, speeds;
    for (const auto& c : clouds) {
        EXPECT_TRUE(c->texture() == assets->manager().getTexture("bg_SkyCloud01") ||
                    c->texture() == assets->manager().getTexture("bg_SkyCloud02"));
        EXPECT_DOUBLE_EQ(c->scaleX(), 1);
        EXPECT_GE(c->x(), 0);
        EXPECT_LT(c->x(), 320);
        EXPECT_GE(c->y(), -c->height() / 4);
        EXPECT_LT(c->y(), 160 - c->height() / 4);
        // The speed is stored on the image itself and counts units per second, moving left. From 3
        // up to, but not including, 13 is allowed.
        const double speed = c->object.value<double>("speed");
        EXPECT_GE(speed, 3);
        EXPECT_LT(speed, 13);
        xs.push_back(c->x());
        speeds.push_back(speed);
    }
    // A quarter of a second is short enough that the same two clouds are still there: even at
    // speed 13 a cloud moves only 3.25 units, and one that starts at 0 stays far from the edge
    // where it is replaced.
    frame(250);
    ASSERT_EQ(screen->clouds().size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(screen->clouds()[i]->x(), xs[i] - speeds[i] * 0.25, 1e-9);
}

TEST_F(StartScreenTest, CloudsLeavingTogetherComeBackOneUpdateApart) {
    ZL_StartScreenState* screen = enter();
    ASSERT_NE(screen, nullptr);
    const auto leaving = screen->clouds();
    ASSERT_EQ(leaving.size(), 2u);
    // Both one update short of the edge (at or below -width - 10 goes).
    for (const auto& c : leaving) c->setX(-c->width() - 10 + c->object.value<double>("speed") * 0.1);
    // This step moves each cloud by speed * 0.1, exactly the distance it was placed from the
    // limit, so both reach it in the same update.
    frame(100);
    // Two clouds left and one came back, so an update adds at most one. The list is therefore one
    // short until the next frame.
    ASSERT_EQ(screen->clouds().size(), 1u);
    const auto& fresh = screen->clouds().front();
    EXPECT_TRUE(fresh != leaving[0] && fresh != leaving[1]);
    // A replacement starts at the right edge and has not been moved yet in the update that made
    // it.
    EXPECT_DOUBLE_EQ(fresh->x(), 320);
    for (const auto& c : leaving) EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(fresh->parent(), screen->layerBackground().get());
    // This update fills the second place, and the one after it must add no third.
    frame(16);
    EXPECT_EQ(screen->clouds().size(), 2u);
    frame(16);
    EXPECT_EQ(screen->clouds().size(), 2u);
}

// ------------------------------------------------------------ PLAY

TEST_F(StartScreenTest, TwoPressesGiveTwoClicksAndEventsAndOneSwitch500msAfterTheFirst) {
    ZL_StartScreenState* screen = enter();
    ASSERT_NE(screen, nullptr);
    pressPlay(*screen);
    EXPECT_TRUE(screen->playClicked());
    EXPECT_TRUE(screen->labelLoading()->visible());
    EXPECT_EQ(plays("click"), 1);
    // The second press comes 200 ms after the first. It clicks and reports again but must not
    // restart the delay.
    frame(200);
    pressPlay(*screen);
    EXPECT_EQ(plays("click"), 2);
    EXPECT_EQ(calls("event In-Game Event::Starting Game"), 2);
    // Brings the time since the first press to 200 + 299 = 499 ms, leaving 1 on the counter. Had
    // the second press restarted the delay, 201 would be left.
    frame(299);
    EXPECT_EQ(current(), screen);
    EXPECT_EQ(screen->playDelay(), 1);
    EXPECT_EQ(PlayStandIn::built, 0);
    frame(1);
    EXPECT_EQ(PlayStandIn::built, 1);
    EXPECT_NE(dynamic_cast<PlayStandIn*>(current()), nullptr);
    // The screen is gone with its dialog; the music plays on.
    EXPECT_EQ(ZL_Static::layerInGame->numChildren(), 1);
    // Leaving the screen must clear the shared slot as well as the layer, so that the next state
    // does not find a dialog belonging to a screen that is gone.
    EXPECT_EQ(ZL_Static::warningTextMenuBar, nullptr);
    EXPECT_EQ(ZL_Static::layerWarning->numChildren(), 0);
    ASSERT_NE(ZL_Sound::musicChannel, nullptr);
    EXPECT_TRUE(ZL_Sound::musicChannel->isPlaying());
    // Runs another 2.5 seconds to show that the delay fires once and does not build a second
    // state.
    for (int i = 0; i < 5; ++i) frame(500);
    EXPECT_EQ(PlayStandIn::built, 1);
}

TEST_F(StartScreenTest, TheSwitchCountsFrameTimeFromTheFirstPress) {
    struct Case {
        const char* what;
        std::vector<int> frames;  // after the press
        size_t switchesOn;        // index of the frame that switches
    };
    const Case cases[] = {
        {"exactly 500", {500}, 0},
        {"one long frame", {900}, 0},
        {"499 then 1", {499, 1}, 1},
        {"frames of 16", std::vector<int>(32, 16), 31},  // 496 after 31 frames, 512 after 32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayStandIn::built = 0;
        ZL_StartScreenState* screen = enter();
        ASSERT_NE(screen, nullptr);
        // If these 16 ms were counted, the case "499 then 1" would switch one frame early, since
        // 16 + 499 is already over 500.
        frame(16);  // time before the press does not count
        pressPlay(*screen);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            frame(c.frames[i]);
            // Checked after each frame, so a switch that comes too early fails as well as one that
            // comes too late or happens twice.
            EXPECT_EQ(PlayStandIn::built, i >= c.switchesOn ? 1 : 0) << "after frame " << i;
        }
        ZL_GameManager::reset();
    }
}

TEST_F(StartScreenTest, PlayDuringTheTitleDropStopsTheDropWithTheScreen) {
    ZL_StartScreenState* screen = enter();
    ASSERT_NE(screen, nullptr);
    // Shared pointers keep the two objects alive after the screen is gone, so the test can still
    // ask whether something moves them.
    const std::shared_ptr<qp::Image> title = screen->title();
    const std::shared_ptr<qp::MovieClip> clip = screen->clip();
    // With this frame and the five after the press, the switch comes 600 ms after entry.
    // LayoutAtScaleOne allows the drop 1000 ms, so it is cut off on the way.
    frame(100);
    pressPlay(*screen);
    for (int i = 0; i < 5; ++i) frame(100);
    ASSERT_EQ(PlayStandIn::built, 1);
    // The drop was still under way when the switch came.
    const double y = title->y();
    EXPECT_NE(y, 35);
    // The shared juggler outlives the screen, so the tween and the clip have to be taken out when
    // it leaves. Left in, they would go on moving objects of a closed screen.
    EXPECT_FALSE(qp::defaultJuggler().containsTweens(title.get()));
    EXPECT_FALSE(qp::defaultJuggler().contains(clip.get()));
    const int clipFrame = clip->currentFrame();
    for (int i = 0; i < 10; ++i) frame(100);
    EXPECT_EQ(title->y(), y);
    EXPECT_EQ(clip->currentFrame(), clipFrame);
}

// ------------------------------------------------------------ entry

TEST_F(StartScreenTest, EntryMakesAFreshGameRestoresTheLevelsAndStartsTheMusic) {
    struct Case {
        const char* what;
        bool stored;
        double music, sfx;  // the stored levels
        double expectMusic, expectSfx;
    };
    const Case cases[] = {
        {"first run: defaults", false, 0, 0, 0.5, 0.7},
        {"stored levels, 0 included", true, 0.2, 0, 0.2, 0},
    };
    // The order of the cases matters. They share one data folder, and the second writes a store
    // into it, so the run without stored levels has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZL_Sound::reset();
        sound->clearLog();
        cloud->calls.clear();
        ZL_AnalyticManager::reset();
        // Forgets what the game has already read, so that entering the screen has to load the
        // levels from the folder again.
        ZL_Status::closeStores();
        if (c.stored) {
            auto store = qp::LocalStore::openInDataDir(ZL_Status::MAIN_STORE);
            ASSERT_TRUE(store);
            // A stored 0 must be kept as silence and not taken for a missing value, which would
            // bring back the default 0.7 for the effects.
            store->data()["volumeData"] = {{"musicLevel", c.music}, {"sfxLevel", c.sfx}};
            ASSERT_TRUE(store->flush());
        }
        // Leaves traces of an earlier game, so that the zeros checked after entry prove a reset
        // and not just a clean start.
        ZL_Status::goldIncrease(1234);
        ZL_Status::tutorialCounter = 5;

        ZL_StartScreenState* screen = enter();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(ZL_Status::gold(), 0);
        EXPECT_EQ(ZL_Status::tutorialCounter, 0);
        EXPECT_DOUBLE_EQ(ZL_Sound::musicLevel, c.expectMusic);
        EXPECT_DOUBLE_EQ(ZL_Sound::sfxLevel, c.expectSfx);
        // One track started, at the music level.
        ASSERT_EQ(sound->log().size(), 1u);
        // rfind() with start 0 can only match at the beginning, so this asks whether the name
        // starts with "Music". Which track it is does not matter.
        EXPECT_EQ(sound->log().front().name.rfind("Music", 0), 0u);
        EXPECT_DOUBLE_EQ(sound->log().front().volume, c.expectMusic);
        // The run's first analytics: the services start, then the screen.
        EXPECT_EQ(cloud->calls, (Log{"start", "screen StartScreen"}));
        ZL_GameManager::reset();
    }
}

TEST_F(StartScreenTest, NothingIsSavedWhileTheScreenIsCurrent) {
    ZL_StartScreenState* screen = enter();
    ASSERT_NE(screen, nullptr);
    const std::filesystem::path mainFile =
        std::filesystem::path(qp::storesDir()) / (ZL_Status::MAIN_STORE + ".json");
    // Even with saving allowed, the start screen refuses.
    ZL_Status::ableToSave = true;
    ZL_Status::saveGame();
    // Completes what saveGame() may have left pending before the file is looked for. Without it a
    // missing file would prove nothing.
    ZL_Status::finishSaves();
    EXPECT_FALSE(std::filesystem::exists(mainFile));
    // Coming back ("simulateAll") and the reset's commands change nothing.
    for (const char* command : {"simulateAll", "recalcUpgrades", "forceStopBonus"}) screen->doSomething(command);
    ZL_Status::saveGame();
    ZL_Status::finishSaves();
    EXPECT_FALSE(std::filesystem::exists(mainFile));

    // The same save from the next state writes: it was the screen that refused.
    pressPlay(*screen);
    // The single frame of 500 ms uses up the whole delay. Saving is still allowed from above, so
    // the current state is the only thing that differs from the refused saves.
    frame(500);
    ASSERT_NE(dynamic_cast<PlayStandIn*>(current()), nullptr);
    ZL_Status::saveGame();
    ZL_Status::finishSaves();
    EXPECT_TRUE(std::filesystem::exists(mainFile));
}

// ------------------------------------------------------------ dialog, back key

TEST_F(StartScreenTest, MakesTheSharedDialogHiddenAndReplacesAnEarlierOne) {
    // A dialog left in the slot by someone else.
    ZL_GameManager::getInstance().changeGameStateInstant<PlayStandIn>(ZL_Static::layerInGame);
    // The dialog is put in the slot by hand under another state, so the start screen meets one
    // that it did not make.
    auto earlier = ZL_MenuBar::create<ZL_WarningTextMenuBar>(ZL_Static::layerWarning, current());
    ZL_Static::warningTextMenuBar = earlier;
    ASSERT_EQ(earlier->sprite()->parent(), ZL_Static::layerWarning.get());

    ZL_StartScreenState* screen = enter();
    ASSERT_NE(screen, nullptr);
    const auto dialog = ZL_Static::warningTextMenuBar;
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog, earlier);
    // The old dialog must leave the layer and not just the slot, or two of them would lie on top
    // of each other.
    EXPECT_EQ(earlier->sprite()->parent(), nullptr);
    EXPECT_EQ(dialog->sprite()->parent(), ZL_Static::layerWarning.get());
    EXPECT_FALSE(dialog->sprite()->visible());
    ASSERT_TRUE(screen->menuBars);
    ASSERT_EQ(screen->menuBars->size(), 1u);
    EXPECT_EQ((*screen->menuBars)[0], dialog);

    // The back key hides the hidden dialog: nothing changes.
    const double titleX = screen->title()->x();
    // The dialog is still hidden, so the key has nothing to close. It must not leave the screen,
    // move the scene or click.
    screen->backButtonPressed();
    EXPECT_FALSE(dialog->sprite()->visible());
    EXPECT_EQ(current(), screen);
    EXPECT_EQ(screen->title()->x(), titleX);
    EXPECT_EQ(plays("click"), 0);
}

// ------------------------------------------------------------ picture

TEST_F(StartScreenTest, LooksLikeATitleScreen) {
    setScreen(RENDER_W, RENDER_H);
    ZL_StartScreenState* screen = enter();
    ASSERT_NE(screen, nullptr);
    // The title has landed, the clouds have moved on a little.
    for (int i = 0; i < 75; ++i) frame(20);
    // 75 frames of 20 ms make 1.5 seconds, more than the second the title needs to land.
    qp::Bitmap shot;
    ASSERT_NO_FATAL_FAILURE(shot = qtest::renderStage(*backend, *stage));
    shot.savePng(qtest::testOutputDir() + "/start_screen.png");
    // The picture can be repeated because the random sequence is seeded in SetUp() and the clock
    // moves in fixed steps. A change in how many random numbers are drawn before or on entry can
    // move the clouds and so change the picture.
    qtest::expectMatchesGolden(shot, "start_screen");
}

}  // namespace
