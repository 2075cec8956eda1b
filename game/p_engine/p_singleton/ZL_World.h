#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qp {
class Stage;
class AssetManager;
class Texture;
using TexturePtr = std::shared_ptr<const Texture>;
}  // namespace qp
class ZL_UpdaterInterface;

// The screen metrics, the display engine's stage and asset manager, and the
// game's only loop: each frame of the display engine it measures the elapsed
// milliseconds on the runtime's clock and steps, in a fixed order, the
// particle updater, the collision detector, the achievement checker and the
// game-state machine.
class ZL_World {
public:
    // Set by the screen fit (ZL_Engine); all 0 before the first fit.
    inline static double GAME_WIDTH = 0, GAME_HEIGHT = 0;
    inline static double NORMAL_WIDTH = 0, NORMAL_HEIGHT = 0;
    inline static double NORMAL_WIDTH_ROUNDED = 0, NORMAL_HEIGHT_ROUNDED = 0;
    // The exact fit scale (1.125 on a 360-pixel-wide portrait screen).
    inline static double SCALE_ROUNDED = 0;
    inline static double SCALE = 0;
    static double OFFSETX() { return (GAME_WIDTH - NORMAL_WIDTH) * 0.5; }
    static double OFFSETX_ROUNDED() { return OFFSETX(); }
    static double OFFSETY() { return (GAME_HEIGHT - NORMAL_HEIGHT) * 0.5; }
    static double OFFSETY_ROUNDED() { return OFFSETY(); }
    // The scale every screen draws at: SCALE_ROUNDED, 0 before the first fit.
    static double S() { return SCALE_ROUNDED; }
    // The same, but 1 before the first fit, for pieces that may be laid out
    // before the screen is measured and must not collapse to nothing.
    static double screenScale() { return SCALE_ROUNDED > 0 ? SCALE_ROUNDED : 1; }

    // The stage whose frame event drives frameStep(). A notice from the
    // runtime may create the world before start-up has set the stage, so the
    // world subscribes whenever it is reached and the stage it listens to is
    // not this one: once per stage, whoever created the world first.
    inline static std::shared_ptr<qp::Stage> sceneStage;
    inline static std::shared_ptr<qp::AssetManager> assetManager;

    // The atlas picture of that name; null when there is none or no atlas
    // yet. The asset manager logs each missing name once.
    static qp::TexturePtr texture(const std::string& name);
    // The same without the log, for pictures that may rightly be absent
    // (data tables name them, the stock look of the UI kit asks for them).
    static qp::TexturePtr textureIfPresent(const std::string& name);
    // Every picture whose name starts with prefix, in name order (a
    // flipbook's frames); empty with no atlas.
    static std::vector<qp::TexturePtr> textures(const std::string& prefix);

    static ZL_World& getInstance();
    // Unsubscribes and forgets the world, so the next getInstance() makes a
    // new one (tests; a fresh start-up).
    static void reset();

    void setUpdaterInstance(ZL_UpdaterInterface* u) { m_updater = u; }
    void setCollisionDetectorInstance(ZL_UpdaterInterface* c) { m_collisionDetector = c; }
    ZL_UpdaterInterface* updaterInstance() const { return m_updater; }
    ZL_UpdaterInterface* collisionDetectorInstance() const { return m_collisionDetector; }

    void pauseGame() { m_running = false; }
    void resumeGame();
    bool running() const { return m_running; }

    // One frame; normally called by the stage's frame event.
    void frameStep();

private:
    ZL_World() = default;
    void listenToSceneStage();
    ZL_UpdaterInterface* m_updater = nullptr;
    ZL_UpdaterInterface* m_collisionDetector = nullptr;
    int32_t m_previousClock = 0;
    bool m_running = true;
    uint64_t m_frameListener = 0;
    std::weak_ptr<qp::Stage> m_listenedStage;
};
