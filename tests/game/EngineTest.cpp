/*
 * Exercises screen fitting, the state and menu bar life cycle, the particle updater, the world's
 * frame timing and the listeners of a bar. The state tests drive the game manager with small
 * states and bars that append each hook to the shared g_log, then compare the whole log, so the
 * order of calls is what is being checked. A switch destroys the old state and its bars and builds
 * the new one before it returns. The manager, the updater and the world are process-wide
 * singletons, so the tests that use them put them into a known condition first.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "p_engine/ZL_Engine.h"
#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Updater.h"
#include "qp/core/Clock.h"
#include "qp/display/Stage.h"
#include "support/GameReset.h"

namespace {

// w and h are the screen size given to fitScreen; the other fields are the values expected in
// ZL_World afterwards.
struct FitCase {
    double w, h;
    double scale, normalW, normalH, offX, offY;
};

TEST(ScreenFit, FitsTheDesignFrameFirstByWidth) {
    // Width is tried first: 360 / 320 = 1.125 makes the frame 540 high, which fits in 640 and
    // leaves 100, so 50 above and below. At 600 x 800 the width would give 1.875 and a height of
    // 900, which is too tall, so the height decides with 800 / 480.
    const FitCase cases[] = {
        {360, 640, 1.125, 360, 540, 0, 50},
        {640, 360, 1.125, 540, 360, 50, 0},  // landscape turns the frame to 480 x 320
        {600, 800, 800.0 / 480, 320 * 800.0 / 480, 800, (600 - 320 * 800.0 / 480) / 2, 0},
        {500, 500, 500.0 / 480, 320 * 500.0 / 480, 500, (500 - 320 * 500.0 / 480) / 2, 0},  // square: upright
        {320, 480, 1, 320, 480, 0, 0},
    };
    for (const auto& c : cases) {
        ZL_Engine::fitScreen(c.w, c.h, 320, 480);
        EXPECT_DOUBLE_EQ(ZL_World::SCALE_ROUNDED, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(ZL_World::SCALE, c.scale);
        EXPECT_NEAR(ZL_World::NORMAL_WIDTH, c.normalW, 1e-9);
        EXPECT_NEAR(ZL_World::NORMAL_HEIGHT, c.normalH, 1e-9);
        EXPECT_DOUBLE_EQ(ZL_World::NORMAL_WIDTH_ROUNDED, ZL_World::NORMAL_WIDTH);
        EXPECT_NEAR(ZL_World::OFFSETX(), c.offX, 1e-9);
        EXPECT_NEAR(ZL_World::OFFSETY(), c.offY, 1e-9);
    }
    ZL_Engine::fitScreen(0, -5, 320, 480);  // no size is taken as 1
    EXPECT_EQ(ZL_World::GAME_WIDTH, 1);
    EXPECT_EQ(ZL_World::GAME_HEIGHT, 1);
}

// A state that records its hooks, switches when asked inside its update, and
// builds bars as a test tells it.
std::vector<std::string> g_log;

// hide and update only log and do not call the base, while destroy logs and then lets the base do
// its work.
class RecordingBar : public ZL_MenuBar {
public:
    RecordingBar(Parent parent, ZL_GameState* state, std::string name, bool buildsOnHide = false)
        : ZL_MenuBar(std::move(parent), state), m_name(std::move(name)), m_buildsOnHide(buildsOnHide) {}
    void hide() override {
        g_log.push_back("hide " + m_name);
        // The child is made with the default flag, so it builds nothing when it is hidden itself
        // and the chain stops after one bar.
        if (m_buildsOnHide) ZL_MenuBar::create<RecordingBar>(m_sprite, m_gameState, m_name + "-child");
    }
    void update(int e) override { g_log.push_back("update " + m_name); }
    void destroy() override {
        g_log.push_back("destroy " + m_name);
        ZL_MenuBar::destroy();
    }

protected:
    void initSprite() override { g_log.push_back("initSprite " + m_name); }
    void resize() override { g_log.push_back("resize " + m_name); }

private:
    std::string m_name;
    bool m_buildsOnHide;
};

class SecondState;

class FirstState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    bool switchNow = false;
    void update(int e) override;
    void destroy() override {
        g_log.push_back("FirstState destroy");
        ZL_GameState::destroy();
    }

protected:
    void initMenuBars() override {
        ZL_GameState::initMenuBars();
        // Creation order matters: the expected logs list a before b in every pass. Only a builds a
        // child when hidden.
        ZL_MenuBar::create<RecordingBar>(m_sprite, this, "a", true);
        ZL_MenuBar::create<RecordingBar>(m_sprite, this, "b");
    }
};

class SecondState : public ZL_GameState {
public:
    using ZL_GameState::ZL_GameState;
    void update(int) override { g_log.push_back("SecondState update"); }
    void doSomething(const std::string& s) override { g_log.push_back("command " + s); }

protected:
    // Logs whether the manager already reports this state as the current one while the state is
    // still being built.
    void initEverythingElse() override { g_log.push_back(std::string("SecondState built, current=") +
                                                         (ZL_GameManager::getInstance().currentGameState() == this ? "me" : "other")); }
};

// Defined after SecondState because the switch constructs one and so needs the complete type.
void FirstState::update(int e) {
    // The base passes the update to the bars, so their entries come before this state's own.
    ZL_GameState::update(e);
    g_log.push_back("FirstState update");
    if (switchNow) {
        switchNow = false;
        ZL_GameManager::getInstance().changeGameStateInstant<SecondState>(m_parent);
        // Still alive and usable here, after it was destroyed.
        g_log.push_back(std::string("after switch ready=") + (ready ? "1" : "0"));
    }
}

class StateMachine : public ::testing::Test {
protected:
    // The layer is on a stage before any state is made, so a state placed in it can build within
    // the switch instead of waiting for a stage.
    void SetUp() override {
        g_log.clear();
        m_stage = std::make_shared<qp::Stage>(320, 480);
        m_layer = std::make_shared<qp::Sprite>();
        m_stage->addChild(m_layer);
        qtest::resetGameSingletons();
    }
    // Runs before the fixture's members go, so the singletons are reset while the stage and the
    // layer still exist.
    void TearDown() override { qtest::resetGameSingletons(); }
    std::shared_ptr<qp::Stage> m_stage;
    std::shared_ptr<qp::Sprite> m_layer;
};

TEST_F(StateMachine, BuildChainRunsInsideTheSwitch) {
    ZL_GameManager::getInstance().changeGameStateInstant<FirstState>(m_layer);
    auto* s = ZL_GameManager::getInstance().currentGameState();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->ready);
    ASSERT_TRUE(s->menuBars);
    EXPECT_EQ(s->menuBars->size(), 2u);
    // Each bar is resized once as it is built, and both are resized again once the list is
    // complete, hence the second pair.
    EXPECT_EQ(g_log, (std::vector<std::string>{"initSprite a", "resize a", "initSprite b", "resize b", "resize a",
                                               "resize b"}));
}

TEST_F(StateMachine, SwitchAskedInsideAnUpdate) {
    auto& gm = ZL_GameManager::getInstance();
    gm.changeGameStateInstant<FirstState>(m_layer);
    static_cast<FirstState*>(gm.currentGameState())->switchNow = true;
    g_log.clear();
    gm.update(16);
    // The switch is nested in the old state's update: its destroy and its bars' come first, then
    // the new build, and only then does control return to the old state, whose ready flag is still
    // set.
    EXPECT_EQ(g_log, (std::vector<std::string>{"update a", "update b", "FirstState update", "FirstState destroy",
                                               "destroy a", "destroy b", "SecondState built, current=me",
                                               "after switch ready=1"}));
    g_log.clear();
    gm.update(16);
    EXPECT_EQ(g_log, (std::vector<std::string>{"SecondState update"}));
    // One child means the old state's sprite has left the layer and only the new one's remains.
    EXPECT_EQ(m_layer->numChildren(), 1);
    gm.currentGameState()->doSomething("anything");
    EXPECT_EQ(g_log.back(), "command anything");
}

TEST_F(StateMachine, BackKeyHidesTheBarsCountedBeforeThePass) {
    auto& gm = ZL_GameManager::getInstance();
    gm.changeGameStateInstant<FirstState>(m_layer);
    g_log.clear();
    gm.currentGameState()->backButtonPressed();
    // Bar a builds a child bar while hiding: it is registered but not hidden now.
    EXPECT_EQ(g_log, (std::vector<std::string>{"hide a", "initSprite a-child", "resize a-child", "hide b"}));
    EXPECT_EQ(gm.currentGameState()->menuBars->size(), 3u);
}

TEST_F(StateMachine, DestroyedStateAndBarsIgnoreLateCalls) {
    auto& gm = ZL_GameManager::getInstance();
    gm.changeGameStateInstant<FirstState>(m_layer);
    // Index 1 is bar b. The copy taken here keeps it usable after the switch has destroyed its
    // state.
    auto bar = (*gm.currentGameState()->menuBars)[1];
    gm.changeGameStateInstant<SecondState>(m_layer);
    g_log.clear();
    bar->destroy();  // a second destroy, as a shared dialog gets
    bar->hide();
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy b", "hide b"}));
    EXPECT_EQ(bar->sprite()->parent(), nullptr);
}

// Logs its id for an update and the negated id for a destroy, so one list of numbers shows both
// and their order.
class CountingParticle : public ZL_Particle {
public:
    CountingParticle(std::vector<int>& log, int id, bool diesAtOnce) : m_log(log), m_id(id), m_dies(diesAtOnce) {}
    void update(int) override { m_log.push_back(m_id); }
    bool isDead() const override { return m_dies; }
    void destroy() override { m_log.push_back(-m_id); }

private:
    std::vector<int>& m_log;
    int m_id;
    bool m_dies;
};

TEST(Updater, StepsBackToFrontAndDropsTheDeadInThePass) {
    auto& u = ZL_Updater::getInstance();
    u.init();
    std::vector<int> log;
    u.particles.push_back(std::make_shared<CountingParticle>(log, 1, false));
    u.particles.push_back(std::make_shared<CountingParticle>(log, 2, true));
    u.particles.push_back(std::make_shared<CountingParticle>(log, 3, false));
    u.update(16);
    // Going from the back, 3 is stepped, then 2 is stepped, found dead and destroyed, then 1.
    // Removing 2 moves only entries already stepped, so none is skipped.
    EXPECT_EQ(log, (std::vector<int>{3, 2, -2, 1}));
    EXPECT_EQ(u.particles.size(), 2u);
    // Also empties the list, whose particles hold a reference to the local log and must not
    // outlive this test.
    u.init();
    u.update(16);  // empty: nothing
}

TEST(World, ElapsedTimeFromTheClockAndResume) {
    auto clock = std::make_shared<qp::ManualClock>();
    // The manual clock goes in before the world is made, because the first frame is measured from
    // the world's start.
    qp::setClock(clock);
    ZL_World::reset();
    auto stage = std::make_shared<qp::Stage>(320, 480);
    ZL_World::sceneStage = stage;
    ZL_GameManager::reset();
    ZL_World::getInstance();
    std::vector<int> seen;
    class Probe : public ZL_UpdaterInterface {
    public:
        explicit Probe(std::vector<int>& s) : m_seen(s) {}
        void init() override {}
        void update(int e) override { m_seen.push_back(e); }
        std::vector<int>& m_seen;
    } probe(seen);
    ZL_World::getInstance().setUpdaterInstance(&probe);
    clock->advance(1234);
    // The frame is given 0 yet the updater sees 1234, so the elapsed time comes from the clock and
    // not from this argument.
    stage->advanceFrame(0);  // the first frame carries the clock since start
    ZL_World::getInstance().pauseGame();
    clock->advance(5000);
    ZL_World::getInstance().resumeGame();  // no frame between: the pause is not counted
    clock->advance(16);
    stage->advanceFrame(0);
    ZL_World::getInstance().pauseGame();
    clock->advance(16);
    stage->advanceFrame(0);  // paused: the updater is skipped
    // Three frames give two entries: 1234, then 16 without the 5000 spent paused, and nothing for
    // the frame run while paused.
    EXPECT_EQ(seen, (std::vector<int>{1234, 16}));
    // The world holds a plain pointer to the local probe, so it is cleared before the probe goes
    // out of scope.
    ZL_World::getInstance().setUpdaterInstance(nullptr);
    ZL_World::reset();
    ZL_World::sceneStage.reset();
    qp::setClock(std::make_shared<qp::SystemClock>());
}

}  // namespace

// A bar that listens to a button-like source through the base's listen().
class ListeningBar : public ZL_MenuBar {
public:
    ListeningBar(std::shared_ptr<qp::EventDispatcher> source, int& calls)
        : ZL_MenuBar(nullptr, nullptr), m_source(std::move(source)), m_calls(calls) {}
    // When set, points at the test's own shared pointer to this bar, which the ping handler
    // empties. Null leaves the bar alone.
    std::shared_ptr<ListeningBar>* holder = nullptr;

protected:
    void initListeners() override {
        listen(*m_source, "ping", [this] {
            // Counted before the reset, since the bar may be gone after it and its members must
            // not be touched.
            ++m_calls;
            // A handler may drop the last reference to its own bar.
            if (holder) holder->reset();
        });
        // The event has to carry exactly an int; any other type makes the cast throw.
        listen(*m_source, "pong", [this](qp::Event& e) { m_calls += std::any_cast<int>(e.data()); });
        m_source.reset();  // the bar does not keep its source alive
    }

private:
    std::shared_ptr<qp::EventDispatcher> m_source;
    int& m_calls;
};

TEST(MenuBarListeners, RunWhileTheBarLivesAndLeaveWithItsDestroy) {
    auto source = std::make_shared<qp::EventDispatcher>();
    int calls = 0;
    // No parent: the build runs when the root reaches a stage.
    auto bar = ZL_MenuBar::create<ListeningBar>(source, calls);
    // Sent by hand in place of a real stage; it starts the build, which registers the listeners.
    bar->sprite()->dispatchEventWith(qp::Event::ADDED_TO_STAGE);
    source->dispatchEventWith("ping");
    source->dispatchEventWith("pong", false, 5);
    // The ping adds 1 and the pong adds its data, 5.
    EXPECT_EQ(calls, 6);
    bar->destroy();
    EXPECT_FALSE(source->hasEventListener("ping"));
    EXPECT_FALSE(source->hasEventListener("pong"));

    // Dropped inside its own handler: the handler ends, later events find
    // nothing alive and call nothing.
    calls = 0;
    auto second = ZL_MenuBar::create<ListeningBar>(source, calls);
    second->sprite()->dispatchEventWith(qp::Event::ADDED_TO_STAGE);
    second->holder = &second;
    source->dispatchEventWith("ping");
    EXPECT_EQ(second, nullptr);
    source->dispatchEventWith("ping");
    EXPECT_EQ(calls, 1);

    // A source that goes first is simply forgotten.
    auto third = ZL_MenuBar::create<ListeningBar>(source, calls);
    third->sprite()->dispatchEventWith(qp::Event::ADDED_TO_STAGE);
    // The bars gave up their own references when they registered, so this really destroys the
    // dispatcher, and the destroy below has to cope with a source that no longer exists.
    source.reset();
    third->destroy();
}
