/*
 * Connects a game to SDL: it opens a window and renderer, turns SDL events into touches, key codes
 * and lifecycle events, and advances and draws two stages, one over the other. Once init has
 * succeeded, runLoop alternates pollEvents, which queues input and sends notices, with runFrame,
 * which advances by the elapsed time, renders and presents. The stage size is fixed at init while
 * the window may change, so the shared view (scale plus offset) maps stage units to drawable
 * pixels for drawing and back again for touches. The inject methods follow the same paths as real
 * events, so a test can drive a headless runtime with them.
 */
#include "qp/runtime/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "qp/anim/Juggler.h"
#include "qp/core/Clock.h"
#include "qp/core/Log.h"
#include "qp/core/MainThreadQueue.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/display/TtfTextField.h"
#include "qp/image/Bitmap.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/Painter.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/runtime/Keys.h"
#include "qp/sound/SoundSystem.h"

namespace qp {

namespace {
// Set as the last part of a successful init, so a runtime whose init failed never shows up here.
Runtime* g_current = nullptr;
}

// The pointers stay null until init fills them. Window and renderer are raw SDL handles, which
// shutdown must destroy by hand and in order.
struct Runtime::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderBackend> backend;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Stage> overlay;
    std::unique_ptr<TouchProcessor> touches;
    std::map<SDL_FingerID, int> fingerIds;  // SDL finger -> small stable id (1, 2, ...)
    bool sdlInited = false;
    // Follows the left button only; it decides whether mouse motion is reported as Moved or Hover.
    bool mouseDown = false;
    // Taken from the drawable size at init and not changed by a resize.
    int stageWidth = 0, stageHeight = 0;

    // Gives a new finger the lowest free id from 1 up; 0 is the mouse's id. With ids 1 and 2 held,
    // lifting the first finger frees 1 and the next finger down gets 1, not 3. An unknown finger
    // yields -1 unless `create` is set.
    int fingerId(SDL_FingerID f, bool create) {
        auto it = fingerIds.find(f);
        if (it != fingerIds.end()) return it->second;
        if (!create) return -1;
        int id = 1;
        for (;; ++id) {
            bool used = false;
            for (auto& [k, v] : fingerIds) used = used || v == id;
            if (!used) break;
        }
        fingerIds[f] = id;
        return id;
    }
};

Runtime::Runtime() : m_impl(std::make_unique<Impl>()) {}

Runtime::~Runtime() { shutdown(); }

Runtime* Runtime::current() { return g_current; }

// Stops at the first step that fails and leaves what was already made for shutdown to release. The
// environment variables and hints come before SDL_Init because SDL picks its video driver there.
bool Runtime::init(const RuntimeOptions& options, std::string* error) {
    m_options = options;
    m_frameRate = options.frameRate;
    if (options.headless) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // No one sees a headless window: without this SDL presents its
        // surface through an OpenGL texture, which on a machine without a
        // GPU costs a software GL upload of the whole screen every frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Touches are their own input: no mouse events made from fingers and
    // no touch events made from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Android's back button then arrives as a key event, which keyCodeFor maps to BACK, instead of
    // leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    // Set before the steps that can still fail, so that shutdown quits the subsystems even after a
    // half-done init.
    m_impl->sdlInited = true;
    // With high DPI allowed, the drawable can have more pixels than the window has units;
    // pollEvents scales mouse positions for that reason.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    m_impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(1, options.width), std::max(1, options.height), flags);
    if (!m_impl->window) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    Uint32 rflags = options.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, rflags);
    // Without a usable graphics driver the game still starts, drawn by the software renderer.
    if (!m_impl->renderer && !options.headless)
        m_impl->renderer = SDL_CreateRenderer(m_impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_impl->renderer) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    m_impl->backend = createSdlRenderBackend(m_impl->renderer);
    // Asks the renderer rather than the options, since a fullscreen or high-DPI window gets
    // another size than requested. The minimum of 1 keeps updateView's divisions valid.
    m_impl->stageWidth = std::max(1, windowWidth());
    m_impl->stageHeight = std::max(1, windowHeight());
    m_impl->stage = std::make_shared<Stage>(width(), height());
    m_impl->overlay = std::make_shared<Stage>(width(), height());
    updateView();
    m_impl->overlay->setTouchable(false);
    // Touches are looked up in the main stage alone; the overlay takes none.
    m_impl->touches = std::make_unique<TouchProcessor>(*m_impl->stage);
    SDL_DisableScreenSaver();  // keep the screen awake while the game runs
    g_current = this;
    m_lastFrameMs = clock().millis();
    return true;
}

// Releases in reverse order of creation: the backend goes before the renderer it draws with, and
// the renderer before its window. Handles and the flag are cleared, so a second call, such as the
// destructor's after an explicit one, finds nothing left to release.
void Runtime::shutdown() {
    if (g_current == this) g_current = nullptr;
    m_impl->touches.reset();
    m_impl->overlay.reset();
    m_impl->stage.reset();
    m_impl->backend.reset();
    if (m_impl->renderer) SDL_DestroyRenderer(m_impl->renderer);
    if (m_impl->window) SDL_DestroyWindow(m_impl->window);
    m_impl->renderer = nullptr;
    m_impl->window = nullptr;
    if (m_impl->sdlInited) {
        TtfTextField::closeFaces();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    m_impl->sdlInited = false;
}

// These accessors dereference what init creates, so they may be used only between a successful
// init and shutdown.
Stage& Runtime::stage() { return *m_impl->stage; }
Stage& Runtime::overlay() { return *m_impl->overlay; }
RenderBackend& Runtime::backend() { return *m_impl->backend; }
TouchProcessor& Runtime::touches() { return *m_impl->touches; }

int Runtime::width() const { return m_impl->stageWidth; }
int Runtime::height() const { return m_impl->stageHeight; }

// The live output size in pixels, unlike width(), which is the stage's; 0 when there is no
// renderer.
int Runtime::windowWidth() const {
    int w = 0, h = 0;
    if (m_impl->renderer) SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return w;
}

int Runtime::windowHeight() const {
    int w = 0, h = 0;
    if (m_impl->renderer) SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return h;
}

// Fits the stage into the window at one scale for both axes and centres it. An 800x600 stage in a
// 1920x1080 window gets min(2.4, 1.8) = 1.8, so it covers 1440x1080 and starts at x = 240, y = 0.
void Runtime::updateView() {
    const int sw = m_impl->stageWidth, sh = m_impl->stageHeight;
    const int ww = windowWidth(), wh = windowHeight();
    // Equal sizes need no mapping. An empty window would give scale 0, by which windowToStage
    // would then divide.
    if (sw <= 0 || sh <= 0 || ww <= 0 || wh <= 0 || (ww == sw && wh == sh)) {
        m_view = View{};
        return;
    }
    const double k = std::min(static_cast<double>(ww) / sw, static_cast<double>(wh) / sh);
    // The frame starts on a whole pixel, so a pixel-art scale keeps its grid.
    m_view = View{k, std::floor((ww - sw * k) * 0.5), std::floor((wh - sh * k) * 0.5)};
}

DeviceInfo Runtime::deviceInfo() const {
    DeviceInfo d;
    d.screenWidth = width();
    d.screenHeight = height();
    float ddpi = 0;
    int display = m_impl->window ? SDL_GetWindowDisplayIndex(m_impl->window) : 0;
    // The dpi keeps its default when SDL cannot tell it; a failed display lookup (-1) falls back
    // to display 0.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) d.dpi = ddpi;
    d.renderer = m_impl->backend ? m_impl->backend->driverDescription() : "";
    return d;
}

// Zero and negative rates are ignored, because runLoop divides by the rate.
void Runtime::setFrameRate(double fps) {
    if (fps > 0) m_frameRate = fps;
}

void Runtime::start() {
    if (m_started) return;
    m_started = true;
    // The first frame after a start carries only the time since the start.
    m_lastFrameMs = clock().millis();
}

// Only frames stop: runLoop goes on polling events, so a later notice can start it again.
void Runtime::stop() { m_started = false; }

void Runtime::exit() { m_exit = true; }

// Input is advanced before the stage, so a frame already shows the effect of touches queued before
// it. Elapsed time is not capped: after a long stall, one frame carries all of it.
void Runtime::runFrame() {
    if (!m_started || m_exit) return;
    int64_t now = clock().millis();
    int64_t elapsed = now - m_lastFrameMs;
    m_lastFrameMs = now;
    using Wall = std::chrono::steady_clock;
    auto ms = [](Wall::time_point a, Wall::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const Wall::time_point t0 = Wall::now();
    m_impl->touches->advance();
    m_impl->stage->advanceFrame(elapsed);
    // The juggler counts in seconds, the stages and sound in milliseconds: 20 ms is passed here as
    // 0.02.
    defaultJuggler().advanceTime(static_cast<double>(elapsed) / 1000.0);
    if (SoundSystem* sound = SoundSystem::current()) sound->update(static_cast<double>(elapsed));
    m_impl->overlay->advanceFrame(elapsed);
    ++m_frames;
    const Wall::time_point t1 = Wall::now();
    render();
    const Wall::time_point t2 = Wall::now();
    if (m_impl->renderer) SDL_RenderPresent(m_impl->renderer);
    const Wall::time_point t3 = Wall::now();
    // Advancing, drawing and presenting, in that order, measured on the steady clock apart from
    // the clock that drives animation.
    m_lastTiming = {ms(t0, t1), ms(t1, t2), ms(t2, t3)};
}

// Draws a whole frame but does not present it, which lets screenshot read the pixels back first.
void Runtime::render() {
    if (!m_impl->backend) return;
    RenderBackend& b = *m_impl->backend;
    // The window's size as the device has it now: a size notice can come
    // before the device's output has followed it.
    updateView();
    // The clear fills the whole window: outside a scaled stage it makes the
    // bars, in the stage's colour.
    b.beginFrame(m_impl->stage->color());
    Painter painter(b);
    const bool scaled = m_view.scale != 1 || m_view.x != 0 || m_view.y != 0;
    // The clip keeps whatever reaches past the stage's edges out of the bars.
    if (scaled) {
        painter.setMatrix(Matrix{m_view.scale, 0, 0, m_view.scale, m_view.x, m_view.y});
        painter.pushClip(Rect{0, 0, static_cast<double>(m_impl->stageWidth), static_cast<double>(m_impl->stageHeight)});
    }
    // Under a full-screen opaque backdrop nothing shows: it is not drawn.
    painter.setHiddenUntil(
        Quad::coveringBackdrop(*m_impl->stage, m_impl->stage->stageWidth(), m_impl->stage->stageHeight()));
    m_impl->stage->render(painter);
    // The backdrop was looked for in the main stage only, so the overlay must be drawn without the
    // skip.
    painter.setHiddenUntil(nullptr);
    m_impl->overlay->render(painter);
    if (scaled) painter.popClip();
    b.endFrame();
}

// Draws afresh, since SDL does not promise the back buffer's contents after a present. No time is
// advanced.
bool Runtime::screenshot(Bitmap& out) {
    render();
    return m_impl->backend->readPixels(out);
}

bool Runtime::saveScreenshot(const std::string& path, std::string* error) {
    Bitmap b;
    if (!screenshot(b)) {
        if (error) *error = "cannot read the frame";
        return false;
    }
    return b.savePng(path, error);
}

void Runtime::openUrl(const std::string& url) {
    if (m_openUrl) {
        m_openUrl(url);
        return;
    }
    // SDL spawns the desktop's opener with the address as one argument: no shell.
    if (SDL_OpenURL(url.c_str()) != 0) logError(std::string("cannot open link: ") + SDL_GetError());
}

void Runtime::handleActivate() {
    if (m_active) return;  // one notice per transition
    m_active = true;
    m_events.dispatchEventWith(ACTIVATE);
}

void Runtime::handleDeactivate() {
    if (!m_active) return;
    m_active = false;
    // The releases may never arrive while the app is in the background, so touches are ended
    // before listeners hear of it.
    m_impl->touches->cancelAll();
    m_events.dispatchEventWith(DEACTIVATE);
}

void Runtime::handleKey(int code) { m_events.dispatchEventWith(KEY_DOWN, false, code); }

void Runtime::handleResize(int w, int h) {
    // The stage keeps its size: only the way it is shown changes.
    (void)w, (void)h;
    updateView();
}

// A CLOSE listener takes over the decision: the loop then ends only if something calls exit().
void Runtime::handleClose() {
    if (m_events.hasEventListener(CLOSE)) m_events.dispatchEventWith(CLOSE);
    else
        exit();
}

// Inverse of stageToWindow. With scale 1.8 and offset 240, 0, window point (1140, 540) becomes
// (500, 300); a point in the left bar, x = 60, becomes -100, outside the stage.
Point Runtime::windowToStage(double x, double y) const {
    return {(x - m_view.x) / m_view.scale, (y - m_view.y) / m_view.scale};
}

Point Runtime::stageToWindow(double x, double y) const {
    return {x * m_view.scale + m_view.x, y * m_view.scale + m_view.y};
}

// Takes drawable pixels, not stage units, and `phase` must be a TouchPhase value. The touch is
// only queued here; runFrame advances the processor.
void Runtime::injectTouch(int id, int phase, double x, double y) {
    const Point p = windowToStage(x, y);
    m_impl->touches->enqueue(id, static_cast<TouchPhase>(phase), p.x, p.y);
}
void Runtime::injectKey(int code) { handleKey(code); }
void Runtime::injectActivate() { handleActivate(); }
void Runtime::injectDeactivate() { handleDeactivate(); }
void Runtime::injectClose() { handleClose(); }

void Runtime::injectResize(int w, int h) {
    if (m_impl->window) SDL_SetWindowSize(m_impl->window, std::max(1, w), std::max(1, h));
    // The offscreen driver resizes at once; take the drawable size it reports.
    int dw = windowWidth(), dh = windowHeight();
    if (dw <= 0 || dh <= 0) {
        dw = w;
        dh = h;
    }
    handleResize(dw, dh);
}

// Also the path for real device resets. Textures are uploaded again before listeners are told, so
// they can draw with them at once.
void Runtime::injectDeviceReset() {
    sdlBackendDeviceReset(*m_impl->backend);
    m_events.dispatchEventWith(CONTEXT_RESTORED);
}

namespace {
// Returns 0 for keys that have no code, which pollEvents drops. The keyboard's Home key is among
// them, as only SDLK_AC_HOME gives HOME.
int keyCodeFor(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return keys::BACK;
        case SDLK_MENU:
        case SDLK_APPLICATION: return keys::MENU;
        case SDLK_AC_SEARCH: return keys::SEARCH;
        case SDLK_AC_HOME: return keys::HOME;
        default: return 0;
    }
}
}  // namespace

void Runtime::pollEvents() {
    // Notices from other threads (finished sounds) run before this poll's input.
    drainMainThreadQueue();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: handleClose(); break;
            case SDL_APP_WILLENTERBACKGROUND: handleDeactivate(); break;
            case SDL_APP_DIDENTERFOREGROUND: handleActivate(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: handleDeactivate(); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED: handleActivate(); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: handleResize(windowWidth(), windowHeight()); break;
                    case SDL_WINDOWEVENT_CLOSE: handleClose(); break;
                    default: break;
                }
                break;
            case SDL_RENDER_DEVICE_RESET:
            case SDL_RENDER_TARGETS_RESET: injectDeviceReset(); break;
            case SDL_KEYDOWN:
                // Holding a key down sends its code once.
                if (!e.key.repeat) {
                    if (int code = keyCodeFor(e.key.keysym)) handleKey(code);
                }
                break;
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Mouse events that SDL makes from a finger are dropped, or one touch would count
                // twice.
                if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                              : e.button.which == SDL_TOUCH_MOUSEID)
                    break;
                int ww = 1, wh = 1;
                SDL_GetWindowSize(m_impl->window, &ww, &wh);
                // Mouse positions come in window units: with 800 units across 1600 pixels, sx is 2
                // and x = 100 becomes 200.
                double sx = static_cast<double>(windowWidth()) / std::max(1, ww);
                double sy = static_cast<double>(windowHeight()) / std::max(1, wh);
                if (e.type == SDL_MOUSEMOTION) {
                    injectTouch(0, static_cast<int>(m_impl->mouseDown ? TouchPhase::Moved : TouchPhase::Hover),
                                e.motion.x * sx, e.motion.y * sy);
                } else if (e.button.button == SDL_BUTTON_LEFT) {
                    bool down = e.type == SDL_MOUSEBUTTONDOWN;
                    m_impl->mouseDown = down;
                    injectTouch(0, static_cast<int>(down ? TouchPhase::Began : TouchPhase::Ended), e.button.x * sx,
                                e.button.y * sy);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a finger going down gets a new id; motion or release of an unknown finger
                // is ignored.
                int id = m_impl->fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                // Finger coordinates come as 0..1 of the window.
                double x = e.tfinger.x * windowWidth(), y = e.tfinger.y * windowHeight();
                TouchPhase ph = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                           : TouchPhase::Moved;
                injectTouch(id, static_cast<int>(ph), x, y);
                // Forgotten only after its Ended is queued, which frees the id for the next
                // finger.
                if (e.type == SDL_FINGERUP) m_impl->fingerIds.erase(e.tfinger.fingerId);
                break;
            }
            default: break;
        }
    }
}

// Paces frames against a running due time, so one late frame is made up by shorter waits after it.
// The period is whole milliseconds: 60 fps gives 17. Up to 250 ms behind, frames run without delay
// until they catch up.
int Runtime::runLoop() {
    int64_t next = clock().millis();
    while (!m_exit) {
        pollEvents();
        if (m_exit) break;
        if (!m_started) {
            // The null event leaves what arrives in the queue for pollEvents. Resetting the due
            // time afterwards keeps the pause from counting as lateness.
            SDL_WaitEventTimeout(nullptr, 100);
            next = clock().millis();
            continue;
        }
        runFrame();
        int64_t period = static_cast<int64_t>(std::lround(1000.0 / m_frameRate));
        next += period;
        int64_t now = clock().millis();
        if (next > now) SDL_Delay(static_cast<Uint32>(next - now));
        else if (now - next > 250)
            next = now;  // fell far behind: do not try to catch up
    }
    return 0;
}

}  // namespace qp
