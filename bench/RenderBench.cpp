// The display tree's render and update costs on a scene the size of the
// game's busiest screen, drawn with SDL's software renderer into a 720 x 1280
// surface. The render is measured twice in one run: through the tree
// (Stage -> Painter -> backend) and as the best plain SDL code for the same
// picture, written by hand: the pictures drawn bigger than the atlas holds
// them scaled once in advance and copied 1:1, opaque ones copied without
// blending, every edge on a whole pixel. Both must give the same picture
// (within MAX_DIFFERING_PIXELS) or the benchmark refuses to run, so the ratio
// is the tree's own cost. Goals: tree <= 1.1 x direct; one frame's update
// (tweens, the clip, one touch) under 50 microseconds.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <algorithm>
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
// the direct path can draw the same pictures at the same places.
class RecordingBackend final : public qp::RenderBackend {
public:
    struct Draw {
        const qp::NativeTexture* tex;
        qp::Rect src;
        qp::Point corners[4];
        uint32_t tint;
        double alpha;
        bool smoothing;
        qp::BlendMode blend;
        std::optional<qp::Rect> clip;
    };
    explicit RecordingBackend(qp::RenderBackend& real) : m_real(real) {}

    std::shared_ptr<qp::NativeTexture> createTexture(const qp::Bitmap& b, const std::string& n) override {
        return m_real.createTexture(b, n);
    }
    std::shared_ptr<qp::NativeTexture> createScreenTexture(const qp::Bitmap& b, const std::string& n) override {
        return m_real.createScreenTexture(b, n);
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
        draws.push_back({t, src, {c[0], c[1], c[2], c[3]}, tint, alpha, smoothing, blend, m_clip});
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
    int texture;  // into Scene::textures
    SDL_Rect src;
    bool wholeSource;  // a picture scaled in advance: all of it, 1:1
    SDL_FRect dst;
    double angle;  // degrees; 0 for a plain copy
    SDL_RendererFlip flip;
    uint8_t r, g, b, a;
    SDL_BlendMode blend;
    bool clipped;
    SDL_Rect clip;
};

// A texture of the direct path with the state last set on it, so that a
// draw only sets what changed.
struct DirectTexture {
    SDL_Texture* tex = nullptr;
    uint32_t mod = 0;  // colour << 8 | alpha
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
};

struct Scene {
    std::unique_ptr<qp::RenderBackend> backend;
    std::unique_ptr<qp::AssetManager> assets;
    std::shared_ptr<qp::Stage> stage;
    std::shared_ptr<qp::MovieClip> clip;
    std::vector<std::shared_ptr<qp::DisplayObject>> tweened;
    SDL_Renderer* renderer = nullptr;
    // The direct path's own textures: the atlas (sharp, then smooth) and the
    // pictures it scaled in advance.
    std::vector<DirectTexture> textures;
    std::vector<DirectDraw> direct;
    int treeDraws = 0;
    int differingPixels = -1;  // between one tree frame and one direct frame

    ~Scene() {
        for (DirectTexture& t : textures) SDL_DestroyTexture(t.tex);
        stage.reset();
        assets.reset();
        backend.reset();
    }
};

// The two pictures may differ in this many pixels by more than
// PIXEL_TOLERANCE in a channel, and no more.
constexpr int MAX_DIFFERING_PIXELS = 0;
constexpr int PIXEL_TOLERANCE = 8;

SDL_BlendMode toSdl(qp::BlendMode b) {
    switch (b) {
        case qp::BlendMode::Add: return SDL_BLENDMODE_ADD;
        case qp::BlendMode::None: return SDL_BLENDMODE_NONE;
        default: return SDL_BLENDMODE_BLEND;
    }
}

int addTexture(Scene& s, SDL_Texture* tex) {
    s.textures.push_back({tex});
    return static_cast<int>(s.textures.size()) - 1;
}

// `src` of the atlas scaled to dw x dh once, as SDL scales it while drawing:
// straight into a picture of the output's format inside the output, through
// one of the source's format where the picture reaches past its edge.
int prescaled(Scene& s, const qp::Bitmap& atlas, const SDL_Rect& src, int dw, int dh, bool edge, bool& opaque) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(atlas.bytes()), atlas.width(),
                                                           atlas.height(), 32, atlas.pitch(), SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, edge ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect from_rect = src, to_rect{0, 0, dw, dh};
    SDL_BlitScaled(from, &from_rect, to, &to_rect);
    opaque = true;
    for (int y = 0; y < dh && opaque; ++y) {
        const auto* row = static_cast<const Uint32*>(to->pixels) + static_cast<ptrdiff_t>(y) * (to->pitch / 4);
        for (int x = 0; x < dw && opaque; ++x) opaque = (row[x] & to->format->Amask) == to->format->Amask;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(s.renderer, to);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return addTexture(s, tex);
}

// The recorded frame as plain SDL copies. Pictures that are not in the atlas
// (the text lines, which the tree makes at their size on screen) are
// uploaded as they are, once, as a hand-written renderer keeps its
// prepared text.
bool planDirectDraws(Scene& s, const std::vector<RecordingBackend::Draw>& draws, const qp::Bitmap& atlas,
                     const qp::NativeTexture* atlasNative, std::string* error) {
    const auto upload = [&](const qp::Bitmap& pixels, SDL_ScaleMode mode) {
        SDL_Texture* t = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           pixels.width(), pixels.height());
        SDL_UpdateTexture(t, nullptr, pixels.bytes(), pixels.pitch());
        SDL_SetTextureScaleMode(t, mode);
        return addTexture(s, t);
    };
    const int sharp = upload(atlas, SDL_ScaleModeNearest), smooth = upload(atlas, SDL_ScaleModeLinear);
    std::map<const qp::NativeTexture*, int> ownPictures;
    struct Prescaled {
        int texture;
        bool opaque;
    };
    std::map<std::tuple<int, int, int, int, int, int, bool>, Prescaled> made;
    for (const auto& d : draws) {
        DirectDraw dd{};
        dd.src = {int(d.src.x), int(d.src.y), int(d.src.width), int(d.src.height)};
        const bool fromAtlas = d.tex == atlasNative;
        dd.texture = d.smoothing ? smooth : sharp;
        if (!fromAtlas) {
            auto it = ownPictures.find(d.tex);
            if (it == ownPictures.end()) {
                const qp::Bitmap* pixels = d.tex ? d.tex->pixels() : nullptr;
                if (!pixels) {
                    *error = "a picture outside the atlas whose pixels the backend does not keep";
                    return false;
                }
                it = ownPictures.emplace(d.tex, upload(*pixels, SDL_ScaleModeNearest)).first;
            }
            dd.texture = it->second;
        }
        dd.flip = SDL_FLIP_NONE;
        dd.r = (d.tint >> 16) & 0xFF;
        dd.g = (d.tint >> 8) & 0xFF;
        dd.b = d.tint & 0xFF;
        dd.a = static_cast<uint8_t>(std::lround(std::clamp(d.alpha, 0.0, 1.0) * 255));
        dd.blend = toSdl(d.blend);
        dd.clipped = d.clip.has_value();
        if (d.clip) dd.clip = {int(d.clip->x), int(d.clip->y), int(d.clip->width), int(d.clip->height)};
        const qp::Point* c = d.corners;
        if (std::fabs(c[0].y - c[1].y) < 1e-6 && std::fabs(c[0].x - c[2].x) < 1e-6) {
            // Upright: every edge on a whole pixel, so pieces that meet on a
            // fractional edge leave no gap.
            double x0 = c[0].x, x1 = c[1].x, y0 = c[0].y, y1 = c[2].y;
            if (x1 < x0) std::swap(x0, x1), dd.flip = SDL_RendererFlip(dd.flip | SDL_FLIP_HORIZONTAL);
            if (y1 < y0) std::swap(y0, y1), dd.flip = SDL_RendererFlip(dd.flip | SDL_FLIP_VERTICAL);
            const int x = int(std::floor(x0)), y = int(std::floor(y0));
            const int w = int(std::floor(x1)) - x, h = int(std::floor(y1)) - y;
            dd.dst = {float(x), float(y), float(w), float(h)};
            const bool edge = x < 0 || y < 0 || x + w > WIDTH || y + h > HEIGHT;
            const bool cut = !edge && d.clip &&
                             (x < dd.clip.x || y < dd.clip.y || x + w > dd.clip.x + dd.clip.w || y + h > dd.clip.y + dd.clip.h);
            if (fromAtlas && !d.smoothing && dd.flip == SDL_FLIP_NONE && !cut && w > 0 && h > 0 &&
                (w != dd.src.w || h != dd.src.h)) {
                auto key = std::make_tuple(dd.src.x, dd.src.y, dd.src.w, dd.src.h, w, h, edge);
                auto it = made.find(key);
                if (it == made.end()) {
                    bool opaque = false;
                    const int t = prescaled(s, atlas, dd.src, w, h, edge, opaque);
                    it = made.emplace(key, Prescaled{t, opaque}).first;
                }
                dd.texture = it->second.texture;
                dd.wholeSource = true;
                if (it->second.opaque && dd.a == 255 && dd.blend == SDL_BLENDMODE_BLEND) dd.blend = SDL_BLENDMODE_NONE;
            }
        } else {
            // Turned about the centre of the destination rectangle.
            const double w = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
            const double h = std::hypot(c[2].x - c[0].x, c[2].y - c[0].y);
            dd.angle = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x) * 180.0 / std::numbers::pi;
            const double cx = (c[0].x + c[3].x) / 2, cy = (c[0].y + c[3].y) / 2;
            dd.dst = {float(cx - w / 2), float(cy - h / 2), float(w), float(h)};
        }
        s.direct.push_back(dd);
    }
    return true;
}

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
    const qp::TexturePtr anyAtlasPicture = s.assets->getTexture("bg06_Box");
    return planDirectDraws(s, rec.draws, *pixels, anyAtlasPicture ? anyAtlasPicture->native().get() : nullptr, error);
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
    s.differingPixels = qp::Bitmap::countDiffPixels(tree, direct, PIXEL_TOLERANCE);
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
        // Twice: the tree scales a picture in advance when a size comes
        // back, so its first frames are not yet the steady ones.
        comparePictures(s);
        comparePictures(s);
        if (s.differingPixels > MAX_DIFFERING_PIXELS) {
            std::fprintf(stderr,
                         "render bench: the tree and the direct path draw different pictures (%d pixels differ by more "
                         "than %d, at most %d may): the comparison would mean nothing\n",
                         s.differingPixels, PIXEL_TOLERANCE, MAX_DIFFERING_PIXELS);
            std::exit(1);
        }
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
    bool clipped = false;
    for (const DirectDraw& d : s.direct) {
        DirectTexture& t = s.textures[static_cast<size_t>(d.texture)];
        const uint32_t mod = (uint32_t(d.r) << 24) | (uint32_t(d.g) << 16) | (uint32_t(d.b) << 8) | d.a;
        if (mod != t.mod) {
            SDL_SetTextureColorMod(t.tex, d.r, d.g, d.b);
            SDL_SetTextureAlphaMod(t.tex, d.a);
            t.mod = mod;
        }
        if (d.blend != t.blend) {
            SDL_SetTextureBlendMode(t.tex, d.blend);
            t.blend = d.blend;
        }
        if (d.clipped != clipped || d.clipped) {
            SDL_RenderSetClipRect(r, d.clipped ? &d.clip : nullptr);
            clipped = d.clipped;
        }
        const SDL_Rect* src = d.wholeSource ? nullptr : &d.src;
        if (d.angle == 0 && d.flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, t.tex, src, &d.dst);
        else
            SDL_RenderCopyExF(r, t.tex, src, &d.dst, d.angle, nullptr, d.flip);
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
}

// The last comparison, printed once the run is over.
struct Summary {
    double ratio = 0;
    ~Summary() {
        if (ratio > 0) std::printf("tree/direct ratio: %.2f (goal <= 1.1)\n", ratio);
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
