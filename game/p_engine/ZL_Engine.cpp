/*
 * Fits the game to the screen, holds the start-up picture and turns the runtime's activate,
 * deactivate, key and close events into resuming, pausing, saving and leaving. The constructor
 * works out the screen figures in ZL_World first, because placing the picture reads them, then
 * listens for events, starts the runtime and puts the scene root on the stage. The root later
 * comes back through current() to call initialize() and removeStartupPicture(). Both going to the
 * background and leaving finish the save before the runtime is stopped.
 */
#include "p_engine/ZL_Engine.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_util/ZL_DeviceServices.h"
#include "p_util/ZL_MobileAnalytics.h"
#include "qp/services/RatePromptService.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/Stage.h"
#include "qp/runtime/Keys.h"
#include "qp/runtime/Runtime.h"

namespace {
ZL_Engine* g_current = nullptr;
}

ZL_Engine* ZL_Engine::current() { return g_current; }

ZL_Engine::ZL_Engine(qp::Runtime& runtime, CoreFactory coreClass, double normalWidth, double normalHeight,
                     std::shared_ptr<qp::Image> bitmap)
    : m_runtime(runtime),
      m_coreClass(std::move(coreClass)),
      m_normalWidth(normalWidth),
      m_normalHeight(normalHeight),
      m_bitmap(std::move(bitmap)) {
    startEngine();
    // Set before the root is created and staged, because the root finds the engine through
    // current().
    g_current = this;
    // The display engine's context is ready at once on SDL: start it, with
    // 30 frames a second on a software rasteriser, then build the root.
    std::string driver = m_runtime.deviceInfo().renderer;
    // Lower case makes the search below independent of how the driver spells its name. The
    // unsigned char matters: tolower is undefined for negative values.
    std::transform(driver.begin(), driver.end(), driver.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (driver.find("software") != std::string::npos) m_runtime.setFrameRate(30);
    m_runtime.start();
    if (m_coreClass) {
        m_core = m_coreClass();
        if (m_core) m_runtime.stage().addChild(m_core);
    }
}

ZL_Engine::~ZL_Engine() {
    // The listeners capture this engine, so they must be gone from the runtime, which outlives it,
    // before the engine is.
    for (qp::ListenerId id : m_listeners) m_runtime.events().removeEventListener(id);
    // Another engine may have become the current one since; its pointer is left in place.
    if (g_current == this) g_current = nullptr;
}

void ZL_Engine::fitScreen(double W, double H, double normalWidth, double normalHeight) {
    // The negated test also catches NaN, which a plain W <= 0 would let through.
    if (!(W > 0)) W = 1;
    if (!(H > 0)) H = 1;
    ZL_World::GAME_WIDTH = W;
    ZL_World::GAME_HEIGHT = H;
    const double w = qp::toInt32(W), h = qp::toInt32(H);
    double dw = qp::toInt32(normalWidth), dh = qp::toInt32(normalHeight);
    // Turns the design frame to the screen's orientation; a square screen gets the upright frame.
    // On a 1280 x 720 screen, 320 x 480 becomes 480 x 320.
    if (W > H && dh > dw) std::swap(dw, dh);
    else if (W <= H && dw > dh)
        std::swap(dw, dh);
    // Fits the width first and falls back to the height if the frame would be too tall. For 480 x
    // 320 on 1280 x 720 the width gives 2.67, which makes the frame 853 high, so the height
    // decides: the scale is 2.25 and the frame 1080 x 720.
    double s = w / dw;
    if (dh * s > h) s = h / dh;
    ZL_World::NORMAL_WIDTH = dw * s;
    ZL_World::NORMAL_HEIGHT = dh * s;
    ZL_World::SCALE_ROUNDED = s;
    ZL_World::NORMAL_WIDTH_ROUNDED = dw * ZL_World::SCALE_ROUNDED;
    ZL_World::NORMAL_HEIGHT_ROUNDED = dh * ZL_World::SCALE_ROUNDED;
    ZL_World::SCALE = s;
}

void ZL_Engine::startEngine() {
    // No immersive mode on a desktop: the full drawable size is the screen.
    calculateScreen();
    placeStartupPicture();
    m_listeners.push_back(m_runtime.events().addEventListener(qp::Runtime::ACTIVATE, [this](qp::Event&) { onActivate(); }));
    m_listeners.push_back(
        m_runtime.events().addEventListener(qp::Runtime::DEACTIVATE, [this](qp::Event&) { onDeactivate(); }));
    m_listeners.push_back(m_runtime.events().addEventListener(qp::Runtime::KEY_DOWN, [this](qp::Event& e) {
        // A key event that carries no code is ignored.
        if (const int* code = e.dataAs<int>()) onKeyDown(*code);
    }));
    m_listeners.push_back(m_runtime.events().addEventListener(qp::Runtime::CLOSE, [this](qp::Event&) { onClose(); }));
}

void ZL_Engine::placeStartupPicture() {
    if (!m_bitmap) return;
    const double w = qp::toInt32(ZL_World::GAME_WIDTH), h = qp::toInt32(ZL_World::GAME_HEIGHT);
    m_bitmap->setSmoothing(false);
    m_bitmap->setScale(ZL_World::SCALE);
    const double bw = m_bitmap->localBounds().width * ZL_World::SCALE;
    const double bh = m_bitmap->localBounds().height * ZL_World::SCALE;
    // Centred across, with 35 percent of the spare height above. On a 640 x 1136 screen at scale
    // 2, a 320 x 480 picture is 960 high, which leaves 176 spare and puts its top at 61.6.
    m_bitmap->setPosition((w - bw) * 0.5, (h - bh) * 0.35);
    m_runtime.overlay().addChild(m_bitmap);
}

void ZL_Engine::removeStartupPicture() {
    if (!m_bitmap) return;
    m_bitmap->removeFromParent();
    // Letting go of the picture makes a further call harmless, so both the normal and the failed
    // start-up can end here.
    m_bitmap.reset();
}

void ZL_Engine::initialize(const std::shared_ptr<qp::Stage>& stage, ZL_UpdaterInterface* updater,
                           ZL_UpdaterInterface* collisionDetector) {
    ZL_World::sceneStage = stage;
    ZL_World& world = ZL_World::getInstance();
    world.setUpdaterInstance(updater);
    world.setCollisionDetectorInstance(collisionDetector);
}

void ZL_Engine::calculateScreen() {
    fitScreen(m_runtime.width(), m_runtime.height(), m_normalWidth, m_normalHeight);
}

void ZL_Engine::soundOff() {
    if (!ZL_Sound::musicTransform) return;
    // Only the transform is silenced. ZL_Sound::musicLevel keeps the chosen level, which soundOn()
    // reads to restore the music.
    ZL_Sound::musicTransform->volume = 0;
    ZL_Sound::applyMusicTransform();
}

void ZL_Engine::soundOn() {
    if (!ZL_Sound::musicTransform) return;
    ZL_Sound::musicTransform->volume = ZL_Sound::musicLevel;
    ZL_Sound::applyMusicTransform();
}

void ZL_Engine::onActivate() {
    // Time away is credited only for a return from the background, never
    // for an activate that follows no deactivate.
    const bool returning = m_inBackground;
    // Cleared as soon as it is read, so a second activate in a row credits nothing.
    m_inBackground = false;
    if (returning) {
        if (ZL_GameState* s = ZL_GameManager::getInstance().currentGameState()) s->doSomething("simulateAll");
    }
    ZL_DeviceServices::getInstance().cancelAllNotification();
    m_runtime.start();
    ZL_World::getInstance().resumeGame();
    qp::services::RatePromptService& prompt = qp::services::RatePromptService::instance();
    if (prompt.isSupported() && prompt.isCreated()) prompt.reportLaunch();
    soundOn();
}

void ZL_Engine::onDeactivate() {
    m_inBackground = true;
    soundOff();
    // The delay is 172800 seconds, two days; coming back sooner cancels the reminder in
    // onActivate().
    ZL_DeviceServices::getInstance().scheduleLocalNotification(ZL_DeviceServices::TWO_DAYS_ID, 86400 * 2, "Come Back",
                                                               "We haven't seen you for a while", "Let's Play");
    ZL_Status::saveTheLongestActiveBuildingSchedule();
    ZL_Status::saveGame();
    // A phone may end an app in the background without a word: the save must
    // be on the device before this returns.
    ZL_Status::finishSaves();
    m_runtime.stop();
    ZL_World::getInstance().pauseGame();
}

void ZL_Engine::onKeyDown(int code) {
    switch (code) {
        // The current state decides what going back means; with no state yet the key does nothing.
        case qp::keys::BACK:
            // The system's default (leaving the app) is never taken.
            if (ZL_GameState* s = ZL_GameManager::getInstance().currentGameState()) s->backButtonPressed();
            break;
        case qp::keys::MENU:
        case qp::keys::SEARCH:
        case qp::keys::HOME: exitApplication(); break;
        default: break;
    }
}

void ZL_Engine::onClose() { exitApplication(); }

void ZL_Engine::exitApplication() {
    // Every way out saves the main store first, when saving is allowed, and
    // the application ends only once it is on the device.
    ZL_Status::saveGame();
    // Waits for the save just requested, since the runtime is stopped and told to exit right
    // after.
    ZL_Status::finishSaves();
    ZL_MobileAnalytics::getInstance().endSession();
    m_runtime.stop();
    m_runtime.exit();
}
