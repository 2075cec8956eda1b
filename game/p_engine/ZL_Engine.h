#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "qp/events/EventDispatcher.h"

namespace qp {
class Runtime;
class Image;
class Stage;
class DisplayObjectContainer;
}  // namespace qp
class ZL_UpdaterInterface;

// Brings the display up: fits the design frame to the screen (into the
// metrics of ZL_World), shows the start-up picture above the scene, starts
// the display engine and answers the runtime's activate, deactivate, key and
// close notices.
class ZL_Engine {
public:
    // Builds the scene's root once the display engine runs (GameCore).
    using CoreFactory = std::function<std::shared_ptr<qp::DisplayObjectContainer>()>;

    ZL_Engine(qp::Runtime& runtime, CoreFactory coreClass, double normalWidth, double normalHeight,
              std::shared_ptr<qp::Image> bitmap);
    ~ZL_Engine();
    ZL_Engine(const ZL_Engine&) = delete;
    ZL_Engine& operator=(const ZL_Engine&) = delete;

    static ZL_Engine* current();

    // Called once by the scene root when the assets are loaded.
    void initialize(const std::shared_ptr<qp::Stage>& stage, ZL_UpdaterInterface* updater,
                    ZL_UpdaterInterface* collisionDetector);
    // The screen fit for the runtime's stage size. It runs once, at start:
    // a window resized later shows the fitted frame scaled (qp::Runtime).
    void calculateScreen();
    void soundOff();
    void soundOn();
    // Takes the start-up picture away and lets its pixels go.
    void removeStartupPicture();

    qp::Runtime& runtime() { return m_runtime; }
    const std::shared_ptr<qp::Image>& startupPicture() const { return m_bitmap; }

    // The screen fit on its own: sets every metric of ZL_World from a
    // usable screen size and a design frame.
    static void fitScreen(double width, double height, double normalWidth, double normalHeight);

    // Life-cycle handlers (public so tests can drive them directly).
    void onActivate();
    void onDeactivate();
    void onKeyDown(int code);
    void onClose();

private:
    void startEngine();
    void placeStartupPicture();
    void exitApplication();

    qp::Runtime& m_runtime;
    CoreFactory m_coreClass;
    double m_normalWidth, m_normalHeight;
    std::shared_ptr<qp::Image> m_bitmap;
    std::shared_ptr<qp::DisplayObjectContainer> m_core;
    std::vector<qp::ListenerId> m_listeners;
    bool m_inBackground = false;
};
