// Debris particles, their generator and pools, and the delayed explosion
// effects of a layer break.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qp/assets/AssetManager.h"

#include "p_effect/ZL_VisualEffect.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_particle/ZL_ParticleCoin.h"
#include "p_particle/ZL_ParticleGenerator.h"
#include "p_singleton/ZL_Updater.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_CustomImage.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/anim/Juggler.h"
#include "qp/core/Clock.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Stage.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/sound/SoundSystem.h"
#include "qp/sound/VirtualSoundSystem.h"
#include "support/GameReset.h"
#include "support/GeneratedAssets.h"

namespace {

// Has to match the ZL_World::SCALE set in SetUp, because the expected velocities and gravity below
// are computed from it.
constexpr double S = 1.5;

// A 480 x 720 screen (design frame at 1.5), no atlas: the debris images have
// no texture, which changes nothing of their motion. Pools, the updater's
// list and the particle layers start empty.
class ParticleTest : public ::testing::Test {
protected:
    // Some tests call this again at the start of each case, so it must clear the pools, the live
    // list and the layers itself and cannot rely on TearDown having run in between.
    void SetUp() override {
        qtest::resetGameSingletons();
        ZL_World::GAME_WIDTH = 480;
        ZL_World::GAME_HEIGHT = 720;
        ZL_World::SCALE = ZL_World::SCALE_ROUNDED = S;
        ZL_ObjectPooler::reset();
        ZL_Updater::getInstance().init();
        ZL_Static::layerParticleInGame->removeChildren();
        ZL_Static::layerParticle->removeChildren();
        qp::Random::seed(20240611);
    }
    void TearDown() override {
        ZL_ObjectPooler::reset();
        ZL_Updater::getInstance().init();
        ZL_Static::layerParticleInGame->removeChildren();
        ZL_Static::layerParticle->removeChildren();
        qtest::resetGameSingletons();
    }

    // Returns the updater's own list, not a copy. It shrinks as particles die, so a test that
    // needs a particle after its death has to keep its own shared pointer.
    static std::vector<std::shared_ptr<ZL_Particle>>& live() { return ZL_Updater::getInstance().particles; }
    // A bad index or a particle of another type throws, which fails the test at once.
    static ZL_ParticleCoin& coin(size_t i) { return dynamic_cast<ZL_ParticleCoin&>(*live().at(i)); }
    // Feeds milliseconds straight to the updater, bypassing the clock and the stage.
    static void step(int ms) { ZL_Updater::getInstance().update(ms); }
};

// ------------------------------------------------------------ the debris pool

TEST_F(ParticleTest, ThePoolHandsBackTheLastSavedFirst) {
    auto a = std::make_shared<ZL_Particle>(), b = std::make_shared<ZL_Particle>(), c = std::make_shared<ZL_Particle>();
    ZL_ObjectPooler::saveCoinParticle(a);
    ZL_ObjectPooler::saveCoinParticle(b);
    EXPECT_EQ(ZL_ObjectPooler::getCoinParticle(), b);
    // At this point only a is left in the pool, so c lands on top of it and comes out first, then
    // a, and after that the empty pool returns null.
    ZL_ObjectPooler::saveCoinParticle(c);
    EXPECT_EQ(ZL_ObjectPooler::getCoinParticle(), c);
    EXPECT_EQ(ZL_ObjectPooler::getCoinParticle(), a);
    EXPECT_EQ(ZL_ObjectPooler::getCoinParticle(), nullptr);
}

TEST_F(ParticleTest, TheParticleDestroyedLastIsTheFirstReused) {
    ZL_ParticleGenerator::createCoinParticle(3, 100, 200);
    // A copy is needed here because the step below empties the live list; the kept pointers let
    // later checks tell reused particles from new ones.
    const std::vector<std::shared_ptr<ZL_Particle>> made = live();
    ASSERT_EQ(made.size(), 3u);
    // They die together; the updater destroys them from the last to the first.
    step(3000);
    EXPECT_TRUE(live().empty());
    EXPECT_EQ(ZL_ObjectPooler::numCoinParticles(), 3u);

    // Layer 1 draws on the same pool as the default layer, so particles first made for one layer
    // come back for the other.
    ZL_ParticleGenerator::createCoinParticle(2, 50, 60, 1);
    ASSERT_EQ(live().size(), 2u);
    // Destroying from last to first pools made[2], then made[1], then made[0]. The last one saved
    // is handed out first, so made[0] leads the new list.
    EXPECT_EQ(live()[0], made[0]);
    EXPECT_EQ(live()[1], made[1]);
    EXPECT_EQ(ZL_ObjectPooler::numCoinParticles(), 1u);
    // A pool never makes what it can reuse: one left, so one more is new.
    ZL_ParticleGenerator::createCoinParticle(2, 50, 60);
    // The two live particles keep places 0 and 1. The third takes the last pooled one, made[2],
    // and the fourth finds the pool empty and is newly made.
    EXPECT_EQ(live()[2], made[2]);
    EXPECT_TRUE(live()[3] != made[0] && live()[3] != made[1] && live()[3] != made[2]);
    EXPECT_EQ(ZL_ObjectPooler::numCoinParticles(), 0u);
}

TEST_F(ParticleTest, AZeroTotalSpawnsNothing) {
    ZL_ParticleGenerator::createCoinParticle(0, 10, 10);
    ZL_ParticleGenerator::createCoinParticle(-2, 10, 10);
    EXPECT_TRUE(live().empty());
    EXPECT_EQ(ZL_Static::layerParticleInGame->numChildren(), 0);
}

TEST_F(ParticleTest, ASecondDestroyDoesNotPoolTheParticleTwice) {
    ZL_ParticleGenerator::createCoinParticle(1, 0, 0);
    std::shared_ptr<ZL_Particle> p = live()[0];
    p->destroy();
    // The second call must change nothing. A particle pooled twice would later be handed to two
    // spawns, which would then move one and the same object.
    p->destroy();
    EXPECT_EQ(ZL_ObjectPooler::numCoinParticles(), 1u);
}

// ------------------------------------------------------------ life

TEST_F(ParticleTest, ADebrisParticleLivesUntilItsStepsAddUpTo3000Ms) {
    struct Case {
        std::vector<int> steps;
        bool deadAfterLast;
    };
    // The limit is inclusive: 2999 ms leaves the particle alive and 3000 kills it, whether it is
    // reached in one step or several. A step that overshoots, such as 5000, kills it too.
    const Case cases[] = {
        {{3000}, true},
        {{2999}, false},
        {{2999, 1}, true},
        {{1000, 1000, 999}, false},
        {{1000, 1000, 1000}, true},
        {{16, 2983}, false},
        {{5000}, true},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty pool, so the pool count of 0 or 1 checked below comes
        // from this case alone.
        SetUp();
        ZL_ParticleGenerator::createCoinParticle(1, 0, 0);
        std::shared_ptr<ZL_Particle> p = live()[0];
        for (int ms : c.steps) step(ms);
        const bool removed = live().empty();
        EXPECT_EQ(removed, c.deadAfterLast) << "after " << c.steps.size() << " steps";
        // A dead particle is in the pool and off its layer, a live one on it.
        EXPECT_EQ(ZL_ObjectPooler::numCoinParticles(), removed ? 1u : 0u);
        EXPECT_EQ(ZL_Static::layerParticleInGame->numChildren(), removed ? 0 : 1);
    }
}

TEST_F(ParticleTest, TimeWhileTheGameIsPausedDoesNotCount) {
    // The manual clock goes in before the world is reset, so game time moves only when the test
    // advances it.
    auto clock = std::make_shared<qp::ManualClock>();
    qp::setClock(clock);
    ZL_World::reset();
    auto stage = std::make_shared<qp::Stage>(480, 720);
    ZL_World::sceneStage = stage;
    ZL_GameManager::reset();
    ZL_World::getInstance().setUpdaterInstance(&ZL_Updater::getInstance());
    stage->advanceFrame(0);  // the world's clock starts here

    ZL_ParticleGenerator::createCoinParticle(1, 240, 360);
    ZL_ParticleCoin& p = coin(0);
    clock->advance(1000);
    // The frame itself is given no time. The 1000 ms counted next come from the world reading the
    // clock.
    stage->advanceFrame(0);
    EXPECT_EQ(p.counter(), 1000);
    const qp::Point before = p.position;

    ZL_World::getInstance().pauseGame();
    // Five seconds pass while paused, more than a whole lifetime, so the particle would be dead if
    // any of the steps were counted in full.
    for (int i = 0; i < 5; ++i) {
        clock->advance(1000);
        stage->advanceFrame(0);
    }
    EXPECT_EQ(p.counter(), 1000);
    EXPECT_EQ(p.position.x, before.x);
    EXPECT_EQ(p.position.y, before.y);
    ASSERT_EQ(live().size(), 1u);

    ZL_World::getInstance().resumeGame();
    // 1000 ms before the pause and 1999 after make 2999, one short of death. If resuming delivered
    // the paused time as well, the particle would already be gone; the next single millisecond
    // removes it.
    clock->advance(1999);
    stage->advanceFrame(0);
    EXPECT_EQ(live().size(), 1u);
    clock->advance(1);
    stage->advanceFrame(0);
    EXPECT_TRUE(live().empty());

    // The updater is detached before the world is reset, and the system clock is put back so that
    // later tests do not run on a clock that stands still.
    ZL_World::getInstance().setUpdaterInstance(nullptr);
    ZL_World::reset();
    ZL_World::sceneStage.reset();
    qp::setClock(std::make_shared<qp::SystemClock>());
}

// ------------------------------------------------------------ set-up and reuse

// The random numbers a particle draws, in the order it draws them.
std::vector<double> nextRandoms(uint64_t seed, int n) {
    // Seeding twice lets the test look ahead: it reads the first n numbers, then rewinds the
    // generator so the code under test draws the same ones.
    qp::Random::seed(seed);
    std::vector<double> r;
    for (int i = 0; i < n; ++i) r.push_back(qp::Random::next());
    qp::Random::seed(seed);
    return r;
}

// Repeats the direction formula: r * 1000 modulo 2, less 1, gives a sideways part from -1 up to
// but not including 1, joined with -1 upwards and scaled to length 1. For r = 0.2505, 250.5 leaves
// 0.5, so x is -0.5, the length 1.118 and the direction about (-0.447, -0.894).
void expectDirectionFrom(const ZL_ParticleCoin& p, double r) {
    const double x = std::fmod(r * 1000, 2) - 1, len = std::hypot(x, 1.0);
    EXPECT_DOUBLE_EQ(p.direction().x, x / len);
    EXPECT_DOUBLE_EQ(p.direction().y, -1 / len);
}

TEST_F(ParticleTest, ANewParticleDrawsItsPictureDirectionAndSpeed) {
    for (uint64_t seed : {1u, 2u, 3u, 77u, 4242u}) {
        SetUp();
        // Three numbers are read because a new particle draws in a fixed order: picture,
        // direction, speed. Changing that order in the code would shift every value checked below.
        const std::vector<double> r = nextRandoms(seed, 3);
        ZL_ParticleGenerator::createCoinParticle(1, 120, 340);
        const ZL_ParticleCoin& p = coin(0);
        // The picture depends on whether the truncated number is even: 0.12345 gives 1234 and the
        // first rock, 0.12355 gives 1235 and the second.
        EXPECT_EQ(p.textureName(), qp::toInt32(r[0] * 10000) % 2 == 0 ? "objParticleRock01" : "objParticleRock02");
        expectDirectionFrom(p, r[1]);
        // With r = 0.12345, 1234.5 modulo 200 is 34.5, which truncates to 34 and gives a speed of
        // 334.
        EXPECT_EQ(p.speed(), qp::toInt32(std::fmod(r[2] * 10000, 200)) + 300);
        // Speed is kept in design units and only the velocity carries the screen scale: 300
        // straight up becomes -450 pixels a second at 1.5.
        EXPECT_DOUBLE_EQ(p.velocity().x, p.direction().x * p.speed() * S);
        EXPECT_DOUBLE_EQ(p.velocity().y, p.direction().y * p.speed() * S);
        // The image: centred on the point, at the screen scale, untouchable.
        const qp::Image& image = *p.image();
        EXPECT_EQ(image.parent(), ZL_Static::layerParticleInGame.get());
        EXPECT_EQ(image.x(), 120);
        EXPECT_EQ(image.y(), 340);
        EXPECT_EQ(image.scaleX(), S);
        EXPECT_FALSE(image.touchable());
    }
}

TEST_F(ParticleTest, AReusedParticleKeepsItsPictureAndDrawsAFreshDirectionAndAWiderSpeed) {
    ZL_ParticleGenerator::createCoinParticle(1, 0, 0);
    std::shared_ptr<ZL_Particle> first = live()[0];
    const std::string picture = coin(0).textureName();
    const std::shared_ptr<qp::Image> image = coin(0).image();
    // Ends the first life, so the particle is in the pool when the loop asks for one.
    step(3000);
    for (uint64_t seed : {5u, 6u, 7u, 900u}) {
        // Only two numbers are read, since a reused particle skips the picture draw and its first
        // number already decides the direction.
        const std::vector<double> r = nextRandoms(seed, 2);
        ZL_ParticleGenerator::createCoinParticle(1, 33, 44, 1);
        ASSERT_EQ(live()[0], first);
        const ZL_ParticleCoin& p = coin(0);
        EXPECT_EQ(p.textureName(), picture);
        EXPECT_EQ(p.image(), image);
        expectDirectionFrom(p, r[0]);
        // The range is 500 here, against 200 for a new particle: 1234.5 modulo 500 truncates to
        // 234, giving 534.
        EXPECT_EQ(p.speed(), qp::toInt32(std::fmod(r[1] * 10000, 500)) + 300);
        EXPECT_EQ(p.counter(), 0);
        EXPECT_FALSE(p.isDead());
        // The same image has moved from the in-game layer of its first life to the layer asked for
        // now.
        EXPECT_EQ(image->parent(), ZL_Static::layerParticle.get());
        EXPECT_EQ(image->x(), 33);
        EXPECT_EQ(image->y(), 44);
        // Returns the particle to the pool; otherwise the next round would find it empty and make
        // a new one.
        step(3000);
    }
}

TEST_F(ParticleTest, NewDebrisFlies300To499AndReusedDebris300To799) {
    int newMax = 0, reusedMax = 0, minimum = 1000;
    for (int round = 0; round < 40; ++round) {
        ZL_ParticleGenerator::createCoinParticle(10, 0, 0);
        for (size_t i = 0; i < live().size(); ++i) {
            // Round 0 starts with an empty pool and makes ten new particles. The step at the end
            // of each round pools all ten, so every later round reuses them.
            const bool reused = round > 0;
            const int speed = coin(i).speed();
            minimum = std::min(minimum, speed);
            (reused ? reusedMax : newMax) = std::max(reused ? reusedMax : newMax, speed);
        }
        step(3000);
    }
    EXPECT_GE(minimum, 300);
    EXPECT_LE(newMax, 499);
    // Shows that the wider range is really used. With 390 reused draws, missing everything above
    // 499 is next to impossible, and the fixed seed makes the outcome repeatable.
    EXPECT_GT(reusedMax, 499);
    EXPECT_LE(reusedMax, 799);
    // Every direction points up, at most 45 degrees off the vertical.
    ZL_ParticleGenerator::createCoinParticle(50, 0, 0);
    for (size_t i = 0; i < live().size(); ++i) {
        EXPECT_LT(coin(i).direction().y, 0);
        // The sideways part is at most as large as the upward part before scaling, so this still
        // holds afterwards; the small margin absorbs rounding.
        EXPECT_LE(std::abs(coin(i).direction().x), -coin(i).direction().y + 1e-12);
    }
}

TEST_F(ParticleTest, TheLayerNumberPicksTheLayer) {
    // Only 0 selects the in-game layer; any other number tried here, negative ones included, falls
    // to the other layer.
    const std::pair<int32_t, qp::Sprite*> cases[] = {
        {0, ZL_Static::layerParticleInGame.get()},
        {1, ZL_Static::layerParticle.get()},
        {7, ZL_Static::layerParticle.get()},
        {-1, ZL_Static::layerParticle.get()},
    };
    for (auto [layerNum, layer] : cases) {
        ZL_ParticleGenerator::createCoinParticle(1, 0, 0, layerNum);
        // Earlier particles are still alive and new ones are appended, so the one just spawned is
        // the last in the list.
        EXPECT_EQ(coin(live().size() - 1).image()->parent(), layer) << "layer " << layerNum;
        EXPECT_EQ(coin(live().size() - 1).layerNum(), layerNum);
    }
}

TEST_F(ParticleTest, AStepMovesByTheOldVelocityThenGravityPullsAtTheScreenScale) {
    ZL_ParticleGenerator::createCoinParticle(1, 100, 500);
    ZL_ParticleCoin& p = coin(0);
    // Taken as a copy before the step, because the step changes the particle's velocity.
    const ZL_Vec2 v0 = p.velocity();
    step(20);
    EXPECT_DOUBLE_EQ(p.position.x, 100 + v0.x * 20 / 1000);
    EXPECT_DOUBLE_EQ(p.position.y, 500 + v0.y * 20 / 1000);
    EXPECT_DOUBLE_EQ(p.velocity().x, v0.x);
    EXPECT_DOUBLE_EQ(p.velocity().y, v0.y + 1000 * S * 20 / 1000);
    EXPECT_DOUBLE_EQ(p.image()->x(), p.position.x);
    EXPECT_DOUBLE_EQ(p.image()->y(), p.position.y);
    // With a starting velocity of -450, the first 20 ms move y from 500 to 491 and gravity adds
    // 30, leaving -420. These 30 ms then move it by -12.6 to 478.4, which confirms that the
    // gravity of one step only shows in the next.
    step(30);
    EXPECT_DOUBLE_EQ(p.position.y, 500 + v0.y * 20 / 1000 + (v0.y + 1000 * S * 20 / 1000) * 30 / 1000);
}

// ------------------------------------------------------------ the other pools

TEST_F(ParticleTest, HolesComeBackLastInFirstOut) {
    auto a = std::make_shared<ZL_CustomImage>(nullptr), b = std::make_shared<ZL_CustomImage>(nullptr);
    EXPECT_EQ(ZL_ObjectPooler::getBlackHole(), nullptr);
    ZL_ObjectPooler::saveBlackHole(a);
    ZL_ObjectPooler::saveBlackHole(b);
    EXPECT_EQ(ZL_ObjectPooler::getBlackHole(), b);
    EXPECT_EQ(ZL_ObjectPooler::getBlackHole(), a);
    EXPECT_EQ(ZL_ObjectPooler::getBlackHole(), nullptr);
}

// A card with its animated grade background, on a parent and playing.
struct Card {
    std::shared_ptr<ZL_CustomSprite> sprite = std::make_shared<ZL_CustomSprite>();
    std::shared_ptr<qp::MovieClip> background;
    // Four empty textures are enough, since only the clip's frame number and play state are
    // checked. The clip carries the pooler's own name for a background.
    Card(qp::Sprite& parent) {
        background = std::make_shared<qp::MovieClip>(std::vector<qp::TexturePtr>(4, nullptr), 12);
        background->setName(ZL_ObjectPooler::BG_IMAGE);
        sprite->addChild(background);
        qp::defaultJuggler().add(background);
        // A frame other than 0, so that the rewind done when the card is saved can be seen.
        background->setCurrentFrame(2);
        parent.addChild(sprite);
    }
};

TEST_F(ParticleTest, ACardRestsOffTheClockAndIsReturnedOnlyForItsOwnId) {
    qp::Sprite grid;
    Card c1(grid), c2(grid), other(grid);
    ZL_ObjectPooler::saveCollectible(c1.sprite, "cf1");
    ZL_ObjectPooler::saveCollectible(c2.sprite, "cf1");
    ZL_ObjectPooler::saveCollectible(other.sprite, "ce3");
    // Saving detaches the card, takes its clip off the juggler, stops it and rewinds it. Otherwise
    // a card at rest would go on being animated.
    for (const Card* c : {&c1, &c2, &other}) {
        EXPECT_EQ(c->sprite->parent(), nullptr);
        EXPECT_FALSE(qp::defaultJuggler().contains(c->background.get()));
        EXPECT_FALSE(c->background->isPlaying());
        EXPECT_EQ(c->background->currentFrame(), 0);
    }
    EXPECT_EQ(ZL_ObjectPooler::getCollectible("cq9"), nullptr);
    // Within one id the card saved last comes back first, with its clip running again, while c1's
    // clip stays at rest.
    EXPECT_EQ(ZL_ObjectPooler::getCollectible("cf1"), c2.sprite);
    EXPECT_TRUE(qp::defaultJuggler().contains(c2.background.get()));
    EXPECT_TRUE(c2.background->isPlaying());
    EXPECT_FALSE(qp::defaultJuggler().contains(c1.background.get()));
    EXPECT_EQ(ZL_ObjectPooler::getCollectible("cf1"), c1.sprite);
    EXPECT_EQ(ZL_ObjectPooler::getCollectible("cf1"), nullptr);
    EXPECT_EQ(ZL_ObjectPooler::numCollectibles("ce3"), 1u);
    EXPECT_EQ(ZL_ObjectPooler::getCollectible("ce3"), other.sprite);
    // The juggler is shared by the whole program, so the clips that were started again must be
    // taken off it before the cards go.
    for (const Card* c : {&c1, &c2, &other}) qp::defaultJuggler().remove(c->background.get());
}

// ------------------------------------------------------------ explosions

// Effects on clips of `frames` frames at 20 a second, one-shot, with the
// mixer counting the explosion sounds.
class VisualEffectTest : public ::testing::Test {
protected:
    // Every call installs a new mixer with an empty log, so the tests and cases that start here
    // count explosions from zero.
    void SetUp() override {
        qtest::resetGameSingletons();
        sound = std::make_shared<qp::VirtualSoundSystem>();
        sound->defineSound("explosion", 400);
        qp::SoundSystem::install(sound);
        ZL_Sound::reset();
    }
    void TearDown() override {
        qp::SoundSystem::install(nullptr);
        ZL_Sound::reset();
        qtest::resetGameSingletons();
    }
    static std::shared_ptr<qp::MovieClip> clip(int frames) {
        auto c = std::make_shared<qp::MovieClip>(std::vector<qp::TexturePtr>(size_t(frames), nullptr), 20);
        // An effect ends once its clip is complete, and a looping clip would start over instead of
        // completing.
        c->setLoop(false);
        return c;
    }
    int explosions() const {
        int n = 0;
        // The comparison adds 1 for an explosion and 0 for any other sound.
        for (const auto& e : sound->log()) n += e.name == "explosion";
        return n;
    }
    std::shared_ptr<qp::VirtualSoundSystem> sound;
};

TEST_F(VisualEffectTest, WaitsHiddenOnTheSecondFrameThenPlaysWithTheExplosionSound) {
    struct Case {
        int32_t delay;
        std::vector<int> steps;
        int startsOnStep;  // 0-based
    };
    // The sound and picture start on the update where the summed time reaches the delay: for 50,
    // steps of 16 give 16, 32, 48 and 64, so the fourth starts it. Equality is enough, as 98 + 1
    // shows for 99, and a delay of 0 starts even on a step of 0 ms.
    const Case cases[] = {
        {0, {16, 16}, 0},
        {0, {0, 16}, 0},
        {50, {16, 16, 16, 16}, 3},
        {50, {25, 25}, 1},
        {99, {98, 1}, 1},
        {300, {100, 100, 99, 1}, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        auto frames = clip(18);
        qp::Sprite layer;
        layer.addChild(frames);
        ZL_VisualEffect effect(frames, c.delay);
        EXPECT_EQ(effect.clip(), frames);
        EXPECT_TRUE(qp::defaultJuggler().contains(frames.get()));
        EXPECT_FALSE(frames->visible());
        EXPECT_FALSE(frames->isPlaying());
        EXPECT_EQ(frames->currentFrame(), 1);
        // The shared clock may run: a stopped clip stays on its frame.
        qp::defaultJuggler().advanceTime(0.2);
        // At 20 frames a second, 0.2 s would have moved a running clip on by four frames.
        EXPECT_EQ(frames->currentFrame(), 1);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            effect.update(c.steps[i]);
            const bool started = int(i) >= c.startsOnStep;
            EXPECT_EQ(effect.isPlaying(), started) << "delay " << c.delay << ", step " << i;
            EXPECT_EQ(frames->visible(), started);
            EXPECT_EQ(frames->isPlaying(), started);
            // The count stays at 1 on the steps after the start, so the sound is played once and
            // not on every update.
            EXPECT_EQ(explosions(), started ? 1 : 0);
            EXPECT_FALSE(effect.isDead());
        }
        effect.destroy();
    }
}

TEST_F(VisualEffectTest, IsDeadOnTheUpdateAfterItsClipHasPlayedToTheEnd) {
    auto frames = clip(18);
    qp::Sprite layer;
    layer.addChild(frames);
    ZL_VisualEffect effect(frames);
    effect.update(16);
    ASSERT_TRUE(effect.isPlaying());
    // From the second frame, 17 frames of 50 ms remain.
    qp::defaultJuggler().advanceTime(0.849);
    // 849 of the 850 ms have run, so the clip is still on its last frame and the effect has to
    // live on.
    effect.update(16);
    EXPECT_FALSE(effect.isDead());
    qp::defaultJuggler().advanceTime(0.002);
    EXPECT_TRUE(frames->isComplete());
    // Completing the clip does not end the effect by itself; it notices only on its next update.
    effect.update(16);
    EXPECT_TRUE(effect.isDead());
    EXPECT_EQ(explosions(), 1);

    // Undoes both links of the clip, to the juggler and to its parent layer.
    effect.destroy();
    EXPECT_FALSE(qp::defaultJuggler().contains(frames.get()));
    EXPECT_EQ(frames->parent(), nullptr);
}

TEST_F(VisualEffectTest, TheSoundPlaysAtTheEffectsVolume) {
    // Set before the update, because that is where the sound starts and takes its volume.
    ZL_Sound::sfxTransform->volume = 0.35;
    ZL_VisualEffect effect(clip(4));
    effect.update(1);
    ASSERT_EQ(explosions(), 1);
    EXPECT_DOUBLE_EQ(sound->log().back().volume, 0.35);
    effect.destroy();
}

TEST_F(VisualEffectTest, WithoutAClipItStillSoundsAndThenEnds) {
    ZL_VisualEffect effect(nullptr, 10);
    effect.update(10);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_EQ(explosions(), 1);
    // With no clip to wait for, the first update after the start already ends the effect.
    effect.update(10);
    EXPECT_TRUE(effect.isDead());
    effect.destroy();
}

// A break's first explosion (delay 0) must still be going when the ground
// has sunk and risen again, at every screen scale.
TEST(ExplosionFrames, OutlastTheDescentAndTheRise) {
    auto backend = qp::createSoftwareSurfaceBackend(8, 8);
    ASSERT_NE(backend, nullptr);
    qtest::GeneratedAssets assets(*backend);
    ASSERT_NO_FATAL_FAILURE(assets.load(qtest::GeneratedAssets::Font::Skipped));
    const std::vector<qp::TexturePtr> frames = assets.manager().getTextures("fxExplosion");
    // The effect begins on the second frame, so a single frame would leave nothing to show.
    ASSERT_GE(frames.size(), 2u);
    for (const qp::TexturePtr& f : frames) {
        EXPECT_EQ(f->width(), frames[0]->width());
        EXPECT_EQ(f->height(), frames[0]->height());
    }
    // The effect starts on the second frame; the clip runs at 20 a second.
    const double shown = (frames.size() - 1) / 20.0;
    for (double s : {1.0, 1.125, 1.5, 2.0, 3.0, 4.5}) {
        // At scale 1 the descent takes 59 / 250 = 0.236 s and the rise 64 / 150 = 0.427 s, 0.663 s
        // together. At 20 frames a second that needs 14 frames after the first, so at least 15 in
        // all. Truncating the speeds makes 1.125 the longest of these scales, at about 0.667 s.
        const double descent = (64 * s - qp::toInt32(5 * s)) / qp::toInt32(250 * s);
        const double rise = 64 * s / qp::toInt32(150 * s);
        EXPECT_GT(shown, descent + rise) << "scale " << s;
    }
}

}  // namespace
