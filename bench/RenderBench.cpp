// The display tree's render and update costs on a scene the size of the
// game's busiest screen, drawn with SDL's software renderer into a 720 x 1280
// surface. The render is measured twice in one run: through the tree
// (Stage -> Painter -> backend) and as the very same draws issued straight to
// SDL, so the ratio is the tree's own overhead. Goals: tree <= 1.25 x direct;
// one frame's update (tweens, the clip, one touch) under 50 microseconds.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Stage.h"
#include "qp/display/TextField.h"
#include "qp/image/Bitmap.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/Painter.h"
#include "qp/render/RenderBackend.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/text/BitmapFont.h"

namespace {

constexpr int WIDTH = 720, HEIGHT = 1280;
constexpr int NUM_IMAGES = 500, NUM_TEXTS = 20, NUM_TWEENED = 50;

// Passes the tree's draw calls on to the real backend and keeps a copy, so
// the direct path can replay exactly what the tree drew.
class RecordingBackend final : public qp::RenderBackend {
public:
    struct Draw {
        const qp::NativeTexture* tex;
        qp::Rect src;
        qp::Point corners[4];
        uint32_t tint;
        double alpha;
        std::optional<qp::Rect> clip;
    };
    explicit RecordingBackend(qp::RenderBackend& real) : m_real(real) {}

    std::shared_ptr<qp::NativeTexture> createTexture(const qp::Bitmap& b, const std::string& n) override {
        return m_real.createTexture(b, n);
    }
    int outputWidth() const override { return m_real.outputWidth(); }
    int outputHeight() const override { return m_real.outputHeight(); }
    void beginFrame(uint32_t c) override { m_real.beginFrame(c); }
    void endFrame() override { m_real.endFrame(); }
    void setClip(const std::optional<qp::Rect>& r) override {
        m_clip = r;
        m_real.setClip(r);
    }
    void drawQuad(const qp::NativeTexture* t, const qp::Rect& src, const qp::Point c[4], uint32_t tint, double alpha,
                  bool smoothing, qp::BlendMode blend) override {
        draws.push_back({t, src, {c[0], c[1], c[2], c[3]}, tint, alpha, m_clip});
        m_real.drawQuad(t, src, c, tint, alpha, smoothing, blend);
    }
    void fillQuad(const qp::Point c[4], uint32_t rgb, double alpha, qp::BlendMode blend) override {
        m_real.fillQuad(c, rgb, alpha, blend);
    }
    void drawTriangles(const qp::NativeTexture* t, const qp::Vertex* v, int n, const int* i, int ni, bool s,
                       qp::BlendMode b) override {
        m_real.drawTriangles(t, v, n, i, ni, s, b);
    }
    bool readPixels(qp::Bitmap& out) override { return m_real.readPixels(out); }
    std::string driverDescription() const override { return m_real.driverDescription(); }

    std::vector<Draw> draws;

private:
    qp::RenderBackend& m_real;
    std::optional<qp::Rect> m_clip;
};

// One SDL copy, as a hand-written renderer would issue it.
struct DirectDraw {
    SDL_Rect src;
    SDL_FRect dst;
    double angle;  // degrees; 0 for a plain copy
    SDL_FPoint centre;
    uint8_t r, g, b, a;
    bool clipped;
    SDL_Rect clip;
};

struct Scene {
    std::unique_ptr<qp::RenderBackend> backend;
    std::unique_ptr<qp::AssetManager> assets;
    std::shared_ptr<qp::Stage> stage;
    std::shared_ptr<qp::MovieClip> clip;
    std::vector<std::shared_ptr<qp::DisplayObject>> tweened;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;  // the same atlas picture, uploaded for the direct path
    std::vector<DirectDraw> direct;
    int treeDraws = 0;
    int differingPixels = 0;  // between one tree frame and one direct frame

    ~Scene() {
        if (atlas) SDL_DestroyTexture(atlas);
        stage.reset();
        assets.reset();
        backend.reset();
    }
};

const char* const IMAGE_NAMES[] = {"icon_AttribGold",     "icon_AttribDiamond", "demo_Miner0001", "demo_Miner0003",
                                   "SparklingEffect0002", "btn_Default",        "objParticleRock01", "bg05_Box2",
                                   "icon_Back",           "SparklingEffect0005"};
// The screen scale of the game's devices (360 to 720 pixels wide).
const double SCALES[] = {1.125, 1.5, 1.6875, 2.25};

bool buildScene(Scene& s, std::string* error) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    s.backend = qp::createSoftwareSurfaceBackend(WIDTH, HEIGHT);
    if (!s.backend) {
        *error = "no software backend";
        return false;
    }
    s.renderer = static_cast<SDL_Renderer*>(qp::sdlBackendRenderer(*s.backend));
    const std::string dir = QUARVEL_ASSET_DIR;
    s.assets = std::make_unique<qp::AssetManager>(*s.backend);
    s.assets->enqueueAtlas("textureatlas", dir + "/textureatlas.png", dir + "/textureatlasXML.xml");
    s.assets->enqueueXml("PixelFont", dir + "/PixelFont.fnt");
    s.assets->loadAll();
    if (!s.assets->errors().empty()) {
        *error = s.assets->errors().front();
        return false;
    }
    std::string err;
    auto font = qp::BitmapFont::load(*s.assets->getXml("PixelFont"), s.assets->getTexture("PixelFont"), &err);
    if (!font) {
        *error = err;
        return false;
    }
    qp::BitmapFont::registerFont("PixelFont", font);

    s.stage = std::make_shared<qp::Stage>(WIDTH, HEIGHT);
    s.stage->setColor(0x1C2430);
    std::mt19937 rng(1234);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };

    // Layers as the game has them: a background, a field of images, panels, labels.
    auto field = std::make_shared<qp::Sprite>();
    s.stage->addChild(field);
    for (int i = 0; i < NUM_IMAGES; ++i) {
        auto img = std::make_shared<qp::Image>(s.assets->getTexture(IMAGE_NAMES[i % std::size(IMAGE_NAMES)]));
        img->setScale(SCALES[i % std::size(SCALES)]);
        img->setPosition(uniform(-20, WIDTH - 40), uniform(-20, HEIGHT - 40));
        if (i % 25 == 7) {  // a few turned ones: debris, a spinning coin
            img->alignPivotCenter();
            img->setRotation(uniform(10, 80));
        }
        if (i % 9 == 0) img->setColor(0xFFE080);
        if (i % 13 == 0) img->setAlpha(0.6);
        field->addChild(img);
        if (static_cast<int>(s.tweened.size()) < NUM_TWEENED && i % 10 == 3) s.tweened.push_back(img);
    }
    auto panels = std::make_shared<qp::Sprite>();
    s.stage->addChild(panels);
    const qp::Rect grid{12, 12, 24, 24};
    for (int i = 0; i < 3; ++i) {
        auto box = std::make_shared<qp::NineSliceImage>(s.assets->getTexture("bg06_Box"), grid);
        box->setTextureScale(2.25);
        box->setSize(600, 160);
        box->setPosition(60, 100 + i * 380);
        panels->addChild(box);
    }
    s.clip = std::make_shared<qp::MovieClip>(s.assets->getTextures("demo_Miner"), 12);
    s.clip->setScale(2.25);
    s.clip->setPosition(320, 600);
    panels->addChild(s.clip);
    auto labels = std::make_shared<qp::Sprite>();
    s.stage->addChild(labels);
    for (int i = 0; i < NUM_TEXTS; ++i) {
        qp::TextFormat fmt;
        fmt.color = i % 2 ? 0xFFD040 : 0xFFFFFF;
        auto t = std::make_shared<qp::TextField>("Gold " + std::to_string(1000 + i * 7919) + " / sec", fmt);
        t->setScale(SCALES[i % std::size(SCALES)]);
        t->setPosition(40 + (i % 2) * 340, 60 + i * 60);
        labels->addChild(t);
    }

    // Record one frame of the tree and turn its draws into SDL calls.
    RecordingBackend rec(*s.backend);
    rec.beginFrame(s.stage->color());
    qp::Painter painter(rec);
    s.stage->render(painter);
    rec.endFrame();
    s.treeDraws = painter.drawCount();

    std::string perr;
    auto pixels = qp::Bitmap::loadPng(dir + "/textureatlas.png", &perr);
    if (!pixels) {
        *error = perr;
        return false;
    }
    s.atlas = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels->width(),
                                pixels->height());
    SDL_UpdateTexture(s.atlas, nullptr, pixels->bytes(), pixels->pitch());
    SDL_SetTextureBlendMode(s.atlas, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(s.atlas, SDL_ScaleModeNearest);
    for (const auto& d : rec.draws) {
        DirectDraw dd{};
        dd.src = {int(d.src.x), int(d.src.y), int(d.src.width), int(d.src.height)};
        // Width along the top edge, height along the left edge, angle of the top edge.
        const qp::Point& p0 = d.corners[0];
        double w = std::hypot(d.corners[1].x - p0.x, d.corners[1].y - p0.y);
        double h = std::hypot(d.corners[2].x - p0.x, d.corners[2].y - p0.y);
        dd.angle = std::atan2(d.corners[1].y - p0.y, d.corners[1].x - p0.x) * 180.0 / std::numbers::pi;
        if (std::fabs(dd.angle) < 1e-6) dd.angle = 0;
        // SDL turns about the centre of the destination rectangle.
        double cx = (d.corners[0].x + d.corners[3].x) / 2, cy = (d.corners[0].y + d.corners[3].y) / 2;
        dd.dst = {float(cx - w / 2), float(cy - h / 2), float(w), float(h)};
        dd.centre = {float(w / 2), float(h / 2)};
        dd.r = (d.tint >> 16) & 0xFF;
        dd.g = (d.tint >> 8) & 0xFF;
        dd.b = d.tint & 0xFF;
        dd.a = static_cast<uint8_t>(std::lround(d.alpha * 255));
        dd.clipped = d.clip.has_value();
        if (d.clip) dd.clip = {int(d.clip->x), int(d.clip->y), int(d.clip->width), int(d.clip->height)};
        s.direct.push_back(dd);
    }
    return true;
}

void renderTree(Scene& s);
void renderDirect(Scene& s);

// Both paths must draw the same picture, or the comparison means nothing.
void comparePictures(Scene& s) {
    qp::Bitmap tree, direct;
    renderTree(s);
    s.backend->readPixels(tree);
    renderDirect(s);
    s.backend->readPixels(direct);
    s.differingPixels = qp::Bitmap::countDiffPixels(tree, direct, 8);
}

Scene& scene() {
    static Scene s;
    static bool built = false;
    if (!built) {
        std::string err;
        if (!buildScene(s, &err)) {
            std::fprintf(stderr, "render bench: cannot build the scene: %s\n", err.c_str());
            std::exit(1);
        }
        comparePictures(s);
        built = true;
    }
    return s;
}

void renderTree(Scene& s) {
    s.backend->beginFrame(s.stage->color());
    qp::Painter painter(*s.backend);
    s.stage->render(painter);
    s.backend->endFrame();
}

void renderDirect(Scene& s) {
    SDL_Renderer* r = s.renderer;
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0x1C, 0x24, 0x30, 255);
    SDL_RenderClear(r);
    uint32_t mod = 0xFFFFFFFF;
    bool clipped = false;
    SDL_SetTextureColorMod(s.atlas, 255, 255, 255);
    SDL_SetTextureAlphaMod(s.atlas, 255);
    for (const DirectDraw& d : s.direct) {
        uint32_t m = (uint32_t(d.r) << 24) | (uint32_t(d.g) << 16) | (uint32_t(d.b) << 8) | d.a;
        if (m != mod) {
            SDL_SetTextureColorMod(s.atlas, d.r, d.g, d.b);
            SDL_SetTextureAlphaMod(s.atlas, d.a);
            mod = m;
        }
        if (d.clipped != clipped || d.clipped) {
            SDL_RenderSetClipRect(r, d.clipped ? &d.clip : nullptr);
            clipped = d.clipped;
        }
        if (d.angle == 0) SDL_RenderCopyF(r, s.atlas, &d.src, &d.dst);
        else
            SDL_RenderCopyExF(r, s.atlas, &d.src, &d.dst, d.angle, &d.centre, SDL_FLIP_NONE);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
}

// The last comparison, printed once the run is over.
struct Summary {
    double ratio = 0;
    ~Summary() {
        if (ratio > 0) std::printf("tree/direct ratio: %.2f (goal <= 1.25)\n", ratio);
    }
} g_summary;

void BM_RenderTree(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) renderTree(s);
    state.counters["draws"] = s.treeDraws;
}
BENCHMARK(BM_RenderTree)->Unit(benchmark::kMillisecond);

void BM_RenderDirect(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) renderDirect(s);
    state.counters["draws"] = static_cast<double>(s.direct.size());
}
BENCHMARK(BM_RenderDirect)->Unit(benchmark::kMillisecond);

// Both paths in one loop, interleaved so that both see the same machine
// state; the counters carry each path's mean frame time and their ratio.
void BM_RenderTreeVsDirect(benchmark::State& state) {
    Scene& s = scene();
    using clock = std::chrono::steady_clock;
    double treeSec = 0, directSec = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = clock::now();
        renderTree(s);
        auto t1 = clock::now();
        renderDirect(s);
        auto t2 = clock::now();
        treeSec += std::chrono::duration<double>(t1 - t0).count();
        directSec += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    if (frames == 0 || directSec <= 0) return;
    state.counters["tree_ms"] = treeSec / frames * 1e3;
    state.counters["direct_ms"] = directSec / frames * 1e3;
    state.counters["ratio"] = treeSec / directSec;
    state.counters["diff_pixels"] = s.differingPixels;
    g_summary.ratio = treeSec / directSec;
}
BENCHMARK(BM_RenderTreeVsDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One frame of the scene's logic: 50 running tweens and the frame clip on a
// juggler, and one finger moving over the field (hit test included).
void BM_TreeUpdate(benchmark::State& state) {
    Scene& s = scene();
    std::vector<qp::Point> saved;  // x and alpha, put back afterwards
    for (auto& obj : s.tweened) saved.push_back({obj->x(), obj->alpha()});
    qp::Juggler juggler;
    for (size_t i = 0; i < s.tweened.size(); ++i) {
        auto& obj = s.tweened[i];
        juggler.tween(obj, 1.0 + 0.1 * static_cast<double>(i % 7), qp::Transition::EaseInOut)
            ->to("x", obj->x() + 40)
            .to("alpha", 0.5)
            .repeatCount(0)
            .reverse(true);
    }
    juggler.add(s.clip);
    // The mouse hovering over the field: every step is a hit test, and a
    // hover-out whenever it crosses from one object to another.
    qp::TouchProcessor touches(*s.stage);
    int step = 0;
    for (auto _ : state) {
        juggler.advanceTime(1.0 / 60);
        double x = 100 + (step % 500), y = 200 + (step % 800);
        touches.enqueue(0, qp::TouchPhase::Hover, x, y);
        touches.advance();
        ++step;
    }
    juggler.purge();
    for (size_t i = 0; i < s.tweened.size(); ++i) {
        s.tweened[i]->setX(saved[i].x);
        s.tweened[i]->setAlpha(saved[i].y);
    }
    state.counters["goal_us"] = 50;
}
BENCHMARK(BM_TreeUpdate)->Unit(benchmark::kMicrosecond);

// The hit test alone, finger down on a fresh spot each time.
void BM_HitTest(benchmark::State& state) {
    Scene& s = scene();
    int step = 0;
    for (auto _ : state) {
        double x = 100 + (step % 500), y = 200 + (step % 800);
        benchmark::DoNotOptimize(s.stage->hitTest({x, y}));
        ++step;
    }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
