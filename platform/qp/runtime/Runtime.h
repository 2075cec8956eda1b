#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "qp/core/Geom.h"
#include "qp/events/EventDispatcher.h"

namespace qp {

class Stage;
class Sprite;
class RenderBackend;
class TouchProcessor;
class Bitmap;

struct RuntimeOptions {
    int width = 360;
    int height = 640;
    bool fullscreen = false;
    // No window on screen: SDL's offscreen video driver, the software
    // renderer and the dummy audio driver; time only moves when told to.
    bool headless = false;
    std::string title = "Quarvel";
    double frameRate = 60;
};

struct DeviceInfo {
    int screenWidth = 0, screenHeight = 0;
    double dpi = 160;
    std::string renderer;  // lower case, "software" for the software rasteriser
};

// The application runtime: window, render device, the frame loop and the
// platform's notices. It raises these events on events():
//   "activate", "deactivate"  - the app came back / went to the background,
//                               exactly once per transition;
//   "keyDown"                 - data: int platform key code (see Keys.h);
//   "close"                   - the window is being closed; the handler saves
//                               and calls exit(). With no handler it exits.
//   "contextRestored"         - the render device was lost and every texture
//                               has been uploaded again.
class Runtime {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* CONTEXT_RESTORED = "contextRestored";

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The one live runtime, or null.
    static Runtime* current();

    bool init(const RuntimeOptions& options, std::string* error);
    void shutdown();

    Stage& stage();
    // Drawn above the stage: the start-up picture and timeline clips.
    Stage& overlay();
    RenderBackend& backend();
    TouchProcessor& touches();
    EventDispatcher& events() { return m_events; }
    const RuntimeOptions& options() const { return m_options; }
    DeviceInfo deviceInfo() const;
    // The stage's size in pixels: the window's drawable size when the
    // runtime started. The game lays itself out once for it; a window that
    // changes size later shows the whole stage scaled to fit, centred, with
    // bars of the stage colour, and touches are mapped back through the
    // same transform. The next start lays out for the new size.
    int width() const;
    int height() const;
    // The window's drawable size in pixels now.
    int windowWidth() const;
    int windowHeight() const;
    // How the stage sits in the window: window = stage * scale + (x, y).
    struct View {
        double scale = 1, x = 0, y = 0;
    };
    const View& view() const { return m_view; }

    double frameRate() const { return m_frameRate; }
    void setFrameRate(double fps);

    // The display engine's start/stop: no frames run while stopped.
    void start();
    void stop();
    bool isStarted() const { return m_started; }
    bool isActive() const { return m_active; }

    void exit();
    bool exitRequested() const { return m_exit; }

    // Runs one frame now: delivers queued touches, raises the enter-frame
    // event with the milliseconds since the previous frame, advances the
    // shared animation clock, the installed sound system and the overlay,
    // draws. Does nothing while stopped.
    void runFrame();
    // How long the last runFrame() took, in its three parts: advancing the
    // scene (touches, frame events, tweens, sound), drawing it, and
    // presenting it. Wall-clock milliseconds, for benchmarks and the driver.
    struct FrameTiming {
        double updateMs = 0, renderMs = 0, presentMs = 0;
    };
    const FrameTiming& lastFrameTiming() const { return m_lastTiming; }
    // Draws the current scene without advancing anything.
    void render();
    // The real loop: polls SDL's events, paces frames by the clock, returns
    // the exit code when exit() was called.
    int runLoop();
    // Runs the work handed over from other threads (sound completions), then
    // handles pending SDL events (input, window, lifecycle) without running a frame.
    void pollEvents();

    // Window pixels to stage pixels and back, through view(). Injected and
    // real touches arrive in window pixels and are mapped with windowToStage.
    Point windowToStage(double x, double y) const;
    Point stageToWindow(double x, double y) const;

    // Scripted input, for the headless driver and tests.
    void injectTouch(int id, int phase /* TouchPhase */, double x, double y);
    void injectKey(int code);
    void injectActivate();
    void injectDeactivate();
    void injectResize(int w, int h);
    void injectClose();
    void injectDeviceReset();

    bool screenshot(Bitmap& out);
    bool saveScreenshot(const std::string& path, std::string* error);

    // Opens a link in the browser without a shell. A handler may take over
    // (the services' stand-ins log requests and spawn nothing in tests).
    void openUrl(const std::string& url);
    void setOpenUrlHandler(std::function<void(const std::string&)> handler) { m_openUrl = std::move(handler); }

    int64_t frameCount() const { return m_frames; }

private:
    void handleActivate();
    void handleDeactivate();
    void handleKey(int code);
    void handleResize(int w, int h);
    void handleClose();
    void updateView();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    RuntimeOptions m_options;
    EventDispatcher m_events;
    double m_frameRate = 60;
    bool m_started = false;
    bool m_active = true;
    bool m_exit = false;
    int64_t m_lastFrameMs = 0;
    FrameTiming m_lastTiming;
    View m_view;
    int64_t m_frames = 0;
    std::function<void(const std::string&)> m_openUrl;
};

}  // namespace qp
