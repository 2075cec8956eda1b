// The ground view: the band stack with its tint, buried objects and depth
// labels, the order in which bands take their levels, the build grid and its
// cross-fade, the side walls, and what the whole looks like on a phone.
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "p_engine/ZL_Engine.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_ground/ZL_Filler.h"
#include "p_ground/ZL_Ground.h"
#include "p_ground/ZL_GroundSlot.h"
#include "p_ground/ZL_Grounds.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"
#include "qp/display/Quad.h"
#include "qp/display/Stage.h"
#include "qp/display/TextField.h"
#include "qp/render/SdlRenderBackend.h"
#include "support/GameReset.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

constexpr int SCREEN_W = 360, SCREEN_H = 640;

struct Screen {
    double w, h;
};

std::string hex(uint32_t rgb) {
    char s[8];
    std::snprintf(s, sizeof s, "%06X", rgb & 0xFFFFFF);
    return s;
}

// The generated atlas and font on a 360 x 640 software renderer, the shipped
// ground tables, and the level counters of a new game. Each test picks its
// screen with useScreen; the metrics of ZL_World are put back afterwards.
class GroundViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(
            qtest::openSuiteScreen(SCREEN_W, SCREEN_H, qtest::GeneratedAssets::Font::RegisteredIfMissing, backend, assets));
        s_grounds = ZL_Static::groundType;
        s_levels = ZL_Static::groundLevels;
        ZL_Static::groundType.clear();
        ZL_Static::groundLevels.clear();
        tablefixture::NullBackend none;
        qp::AssetManager tables(none);
        ZL_Static::enqueueTables(tables, std::string(QUARVEL_ASSET_DIR) + "/tables");
        tables.loadAll();
        ASSERT_EQ(ZL_Static::initGroundType(tables), "");
        ASSERT_EQ(ZL_Static::initGroundLevels(tables), "");
    }
    static void TearDownTestSuite() {
        ZL_Static::groundType = s_grounds;
        ZL_Static::groundLevels = s_levels;
        qtest::closeSuiteScreen(backend, assets);
    }

    void SetUp() override {
        qtest::resetGameSingletons();
        m_metrics = {ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT};
        ZL_World::assetManager = assets->sharedManager();
        ZL_Static::bitmapFontGoldFormat = qp::TextFormat{"PixelFont", 12, 0xFFFF00, qp::TextFormat::Align::Left};
        useScreen({SCREEN_W, SCREEN_H});
        startAtLayer(0);
        qp::Random::seed(20240611);
    }
    void TearDown() override {
        startAtLayer(0);
        ZL_Status::arriveAt = 0;
        ZL_World::assetManager.reset();
        ZL_Grounds::resetOffsetY();
        if (m_metrics.w > 0) ZL_Engine::fitScreen(m_metrics.w, m_metrics.h, 320, 480);
        qtest::resetGameSingletons();
    }

    static void useScreen(Screen s) {
        ZL_Engine::fitScreen(s.w, s.h, 320, 480);
        ZL_Grounds::resetOffsetY();
    }
    // What the play screen does before it builds a stack.
    static void startAtLayer(double layer) {
        ZL_Status::hpCounter = layer;
        ZL_Status::depthCounter = layer;
        ZL_Status::groundCounter = qp::toInt32(layer);
        ZL_Status::levels.clear();
    }
    static int positionOf(const ZL_XmlRecordPtr& level) {
        const auto& list = ZL_Static::groundLevels.list();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == level) return static_cast<int>(i);
        return -1;
    }
    // One break as the play screen runs it at the end of the descent, with
    // the cross-fade run to its end.
    static void breakLayer(ZL_Grounds& grounds) {
        grounds.addAnotherGround();
        grounds.destroyTopGround();
        grounds.createNewGroundSlot();
        grounds.changeGroundColor();
        grounds.update(ZL_Grounds::ALPHA_DELAY);
    }
    // The stack on a stage with its grid in a grid container, as the play
    // screen holds them.
    struct OnStage {
        std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(SCREEN_W, SCREEN_H);
        std::shared_ptr<qp::Sprite> gridHolder = std::make_shared<qp::Sprite>();
        std::shared_ptr<ZL_Grounds> grounds;
        explicit OnStage(std::shared_ptr<qp::DisplayObject> under = nullptr) {
            if (under) stage->addChild(under);
            grounds = std::make_shared<ZL_Grounds>();
            stage->addChild(grounds);
            stage->addChild(gridHolder);
            gridHolder->addChild(grounds->groundSlot());
        }
    };
    static std::vector<std::shared_ptr<qp::TextField>> labels(const ZL_Grounds& g) {
        std::vector<std::shared_ptr<qp::TextField>> out;
        for (const auto& o : g.objects())
            if (auto label = std::dynamic_pointer_cast<qp::TextField>(o)) out.push_back(label);
        return out;
    }

    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> assets;
    static inline ZL_Table<const ZL_XmlRecord> s_grounds, s_levels;
    Screen m_metrics{};
};

TEST_F(GroundViewTest, TintsEachBandByItsPlaceInTheStack) {
    const std::vector<std::string> six = {"FFFFFF", "E1DFF3", "C3C0E7", "A6A0DB", "8881CF", "6B62C3"};
    const struct {
        Screen screen;
        std::vector<std::string> tints;
    } cases[] = {
        // Screens of the frame's own shape hold six bands.
        {{320, 480}, six},
        {{360, 540}, six},
        {{640, 960}, six},
        // A taller phone holds seven, stepping from white to the same end.
        {{360, 640}, {"FFFFFF", "E6E4F5", "CDCAEB", "B5B0E1", "9C96D7", "837CCD", "6B62C3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.w << "x" << c.screen.h);
        useScreen(c.screen);
        startAtLayer(0);
        OnStage view;
        auto expectTints = [&] {
            ASSERT_EQ(view.grounds->grounds().size(), c.tints.size());
            for (size_t i = 0; i < c.tints.size(); ++i)
                for (const auto& tile : view.grounds->grounds()[i]->tiles())
                    EXPECT_EQ(hex(tile->color()), c.tints[i]) << "band " << i;
        };
        expectTints();
        // The tint follows the place, not the band: after a break every band
        // has moved up one place and taken that place's tint.
        breakLayer(*view.grounds);
        expectTints();
        // Objects, labels and the grid are never tinted.
        for (const auto& o : view.grounds->objects()) {
            if (auto image = std::dynamic_pointer_cast<qp::Image>(o)) {
                EXPECT_EQ(image->color(), 0xFFFFFFu);
            }
        }
        for (const auto& tile : view.grounds->groundSlot()->getSlots()) EXPECT_EQ(tile->color(), 0xFFFFFFu);
    }
}

TEST_F(GroundViewTest, BandsTakeTheirLevelsInTableOrderAndRepeatTheTopOne) {
    const struct {
        const char* what;
        int32_t counter;
        std::vector<int> built;     // positions of the six bands, top first
        std::vector<int> appended;  // positions of the bands appended by the breaks that follow
    } cases[] = {
        // A fresh record serves four appended bands; the first three after a
        // build repeat the record of the band that was on top.
        {"new game", 0, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 9, 9, 9, 9, 13}},
        {"after three layers", 3, {3, 4, 5, 6, 7, 8}, {3, 3, 3, 12, 12, 12, 12, 16}},
        // A layer broken before any tap leaves the counter at -1: picked as 0.
        {"counter at -1", -1, {0, 1, 2, 3, 4, 5}, {0, 0, 0, 9, 9, 9, 9, 13}},
    };
    useScreen({320, 480});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAtLayer(0);
        ZL_Status::groundCounter = c.counter;
        OnStage view;
        std::vector<int> built;
        for (const auto& level : ZL_Status::levels) built.push_back(positionOf(level));
        EXPECT_EQ(built, c.built);
        EXPECT_EQ(ZL_Status::groundCounter, c.built.back() + 1);
        EXPECT_EQ(view.grounds->levelChangingCounter, ZL_Grounds::LEVEL_REPEAT);
        EXPECT_EQ(view.grounds->savedXML, ZL_Status::levels.front());

        std::vector<int> appended;
        for (size_t i = 0; i < c.appended.size(); ++i) {
            breakLayer(*view.grounds);
            appended.push_back(positionOf(ZL_Status::levels.back()));
            // Band i shows levels[i] again, and the grid shows the top band's type.
            ASSERT_EQ(ZL_Status::levels.size(), view.grounds->grounds().size());
            for (size_t b = 0; b < ZL_Status::levels.size(); ++b)
                EXPECT_EQ(view.grounds->grounds()[b]->xml->id(), ZL_Status::levels[b]->text("groundId"));
            EXPECT_EQ(view.grounds->groundSlot()->xml->id(), ZL_Status::levels.front()->text("groundId"));
        }
        EXPECT_EQ(appended, c.appended);
    }
}

TEST_F(GroundViewTest, PastTheLastLevelAnyLevelComesWithEqualChance) {
    useScreen({320, 480});
    ZL_Status::groundCounter = 1000;
    OnStage view;
    std::map<int, int> seen;
    constexpr int PICKS = 3200;
    for (int i = 0; i < PICKS; ++i) {
        view.grounds->levelChangingCounter = 0;  // every appended band a fresh pick
        view.grounds->addAnotherGround();
        ++seen[positionOf(ZL_Status::levels.back())];
        view.grounds->destroyTopGround();
        ZL_Status::levels.erase(ZL_Status::levels.begin());
    }
    const int levels = static_cast<int>(ZL_Static::groundLevels.size());
    ASSERT_EQ(static_cast<int>(seen.size()), levels);
    for (const auto& [position, count] : seen) {
        EXPECT_GE(position, 0);
        EXPECT_GT(count, PICKS / levels / 2) << "position " << position;
        EXPECT_LT(count, PICKS / levels * 2) << "position " << position;
    }
}

TEST_F(GroundViewTest, LaysOutBandsGridAndObjectsForTheScreen) {
    const struct {
        Screen screen;
        int32_t offsetY, startingY;
        size_t bands, tilesPerBand;
    } cases[] = {
        {{320, 480}, 5, 208, 6, 5},
        {{640, 960}, 10, 416, 6, 5},
        // Wider than the frame: the frame stands 116.7 pixels in from the left.
        {{900, 1000}, 10, 433, 6, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.w << "x" << c.screen.h);
        useScreen(c.screen);
        startAtLayer(0);
        OnStage view;
        const ZL_Grounds& g = *view.grounds;
        const double s = ZL_World::S(), ox = ZL_World::OFFSETX_ROUNDED(), tile = 64 * s;
        EXPECT_EQ(ZL_Grounds::offsetY(), c.offsetY);
        EXPECT_EQ(g.startingY, c.startingY);

        // Bands: one below the other, overlapping by offsetY, tiles edge to edge.
        ASSERT_EQ(g.grounds().size(), c.bands);
        for (size_t i = 0; i < c.bands; ++i) {
            const ZL_Ground& band = *g.grounds()[i];
            EXPECT_DOUBLE_EQ(band.y(), c.startingY + c.offsetY + i * (tile - c.offsetY)) << "band " << i;
            EXPECT_EQ(band.x(), 0);
            ASSERT_EQ(band.tiles().size(), c.tilesPerBand);
            for (size_t k = 0; k < c.tilesPerBand; ++k) {
                EXPECT_DOUBLE_EQ(band.tiles()[k]->x(), k * tile);
                EXPECT_EQ(band.tiles()[k]->y(), 0);
                EXPECT_DOUBLE_EQ(band.tiles()[k]->width(), tile);
            }
            // Later bands lie behind earlier ones.
            EXPECT_EQ(g.layerGrounds()->getChildIndex(&band), static_cast<int>(c.bands - 1 - i));
        }
        ASSERT_TRUE(g.layerObjects()->clipRect().has_value());
        EXPECT_EQ(g.layerObjects()->clipRect()->y, c.startingY);
        EXPECT_EQ(g.layerObjects()->clipRect()->width, c.screen.w);
        EXPECT_EQ(g.layerObjects()->clipRect()->height, c.screen.h);

        // Grid: at the frame's left edge, its top offsetY below 80 units;
        // slot tiles in index order over five columns, end tiles outside them.
        const ZL_GroundSlot& grid = *g.groundSlot();
        EXPECT_DOUBLE_EQ(grid.x(), ox);
        EXPECT_DOUBLE_EQ(grid.y(), 80 * s + c.offsetY);
        EXPECT_NEAR(grid.posX, 0, 1e-9);
        ASSERT_EQ(grid.getSlots().size(), 10u);
        for (int i = 0; i < 10; ++i) {
            const qp::Image& slot = *grid.getSlots()[static_cast<size_t>(i)];
            EXPECT_EQ(slot.name(), std::to_string(i));
            EXPECT_NEAR(slot.x(), (i % 5) * tile, 1e-9) << "slot " << i;
            EXPECT_DOUBLE_EQ(slot.y(), (i / 5) * tile) << "slot " << i;
        }
        ASSERT_EQ(grid.endTiles().size(), 4u);
        for (size_t e = 0; e < 4; ++e) {
            EXPECT_EQ(grid.endTiles()[e]->name(), ZL_GroundSlot::REPLACE);
            EXPECT_NEAR(grid.endTiles()[e]->x(), e % 2 ? 320 * s : -tile, 1e-9);
            EXPECT_DOUBLE_EQ(grid.endTiles()[e]->y(), (e / 2) * tile);
        }
        // Decorations stand on the top edge from x 5, a random gap of under 30
        // pixels apart, until one starts at 480 units or beyond.
        const auto& decorations = grid.decorations();
        ASSERT_FALSE(decorations.empty());
        EXPECT_EQ(decorations.front()->x(), 5);
        for (size_t d = 0; d < decorations.size(); ++d) {
            const qp::Image& deco = *decorations[d];
            EXPECT_EQ(deco.name(), ZL_GroundSlot::REPLACE);
            EXPECT_FALSE(deco.touchable());
            EXPECT_EQ(deco.y(), 1);
            EXPECT_EQ(deco.pivotY(), deco.texture()->height() - 5);
            EXPECT_EQ(deco.scaleX(), s);
            if (d + 1 < decorations.size()) {
                EXPECT_LT(deco.x(), 480 * s);
                const double gap = decorations[d + 1]->x() - deco.x() - deco.width();
                EXPECT_GE(gap, 0);
                EXPECT_LT(gap, 30);
                EXPECT_NEAR(gap, std::round(gap), 1e-9);
            } else {
                EXPECT_GE(deco.x(), 480 * s);
            }
        }
        // Decorations come after the tiles in the drawing order.
        EXPECT_GT(grid.getChildIndex(decorations.front().get()), grid.getChildIndex(grid.endTiles().back().get()));

        // Buried objects: inside their band, off the strips beside the frame,
        // none on another; each band's objects are followed by its label.
        size_t band = 0;
        std::vector<const qp::DisplayObject*> ofBand;
        for (const auto& o : g.objects()) {
            const ZL_Ground& b = *g.grounds()[band];
            if (auto label = std::dynamic_pointer_cast<qp::TextField>(o)) {
                EXPECT_EQ(label->parent(), g.layerLabel().get());
                ++band;
                ofBand.clear();
                continue;
            }
            EXPECT_EQ(o->parent(), g.layerObjects().get());
            EXPECT_FALSE(o->touchable());
            EXPECT_EQ(o->scaleX(), s);
            const double across = c.tilesPerBand * tile - 2 * ox;
            EXPECT_GE(o->x() - ox, 0);
            EXPECT_LT(o->x() - ox, across - o->width());
            EXPECT_EQ(o->x() - ox, std::floor(o->x() - ox + 1e-9));
            EXPECT_GE(o->y(), b.y());
            EXPECT_LT(o->y() - b.y(), tile - o->height());
            const qp::Rect mine{o->x(), o->y(), o->width(), o->height()};
            for (const qp::DisplayObject* other : ofBand)
                EXPECT_TRUE(mine.intersection({other->x(), other->y(), other->width(), other->height()}).empty());
            ofBand.push_back(o.get());
        }
        EXPECT_EQ(band, c.bands);
        for (const auto& b : g.grounds()) EXPECT_TRUE(b->getObjects().empty());
    }
}

TEST_F(GroundViewTest, LabelsShowTheDepthAtTheBandsLowerRightCorner) {
    const struct {
        double layer;
        std::string top;
    } cases[] = {{0, "50 m"}, {19, "1K m"}, {1999, "100K m"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        startAtLayer(c.layer);
        OnStage view;
        auto all = labels(*view.grounds);
        ASSERT_EQ(all.size(), view.grounds->grounds().size());
        EXPECT_EQ(all.front()->text(), c.top);
        EXPECT_EQ(view.grounds->grounds().front()->depth, 50 + 50 * c.layer);
    }

    // A new game on the phone: 50 m, 100 m, ... from the top, each label's
    // right edge 8 units inside the frame and its bottom on the band's edge.
    for (Screen screen : {Screen{360, 640}, Screen{640, 960}, Screen{900, 1000}}) {
        SCOPED_TRACE(testing::Message() << screen.w << "x" << screen.h);
        useScreen(screen);
        startAtLayer(0);
        OnStage view;
        const double s = ZL_World::S();
        const auto& bands = view.grounds->grounds();
        auto all = labels(*view.grounds);
        ASSERT_EQ(all.size(), bands.size());
        for (size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i]->text(), std::to_string(50 * (i + 1)) + " m");
            EXPECT_EQ(all[i]->format(), ZL_Static::bitmapFontGoldFormat);
            EXPECT_EQ(all[i]->scaleX(), s);
            EXPECT_GT(all[i]->width(), 0);
            EXPECT_NEAR(all[i]->x() + all[i]->width(),
                        ZL_World::OFFSETX_ROUNDED() + ZL_World::NORMAL_WIDTH_ROUNDED - 8 * s, 1e-9);
            EXPECT_NEAR(all[i]->y() + all[i]->height(), bands[i]->y() + 64 * s, 1e-9);
        }

        // The first break: the top label goes at once, the new bottom band
        // reads 50 x (N + 1) m and 50 m is the depth reached.
        const size_t n = bands.size();
        auto topLabel = all.front();
        breakLayer(*view.grounds);
        EXPECT_EQ(topLabel->parent(), nullptr);
        EXPECT_EQ(ZL_Status::arriveAt, 50);
        all = labels(*view.grounds);
        ASSERT_EQ(all.size(), n);
        EXPECT_EQ(all.back()->text(), std::to_string(50 * (n + 1)) + " m");
        EXPECT_NEAR(all.back()->y() + all.back()->height(), view.grounds->grounds().back()->y() + 64 * s, 1e-9);
    }
}

TEST_F(GroundViewTest, LabelsOfAStackBuiltOffStageAreLaidOutWhenItArrives) {
    auto grounds = std::make_shared<ZL_Grounds>();
    auto label = labels(*grounds).front();
    EXPECT_EQ(label->x(), 0);
    auto stage = std::make_shared<qp::Stage>(SCREEN_W, SCREEN_H);
    stage->addChild(grounds);
    const double laidOut = label->x();
    EXPECT_NEAR(laidOut + label->width(), ZL_World::NORMAL_WIDTH_ROUNDED - 8 * ZL_World::S(), 1e-9);
    // Once only: leaving and coming back moves nothing.
    grounds->removeFromParent();
    stage->addChild(grounds);
    EXPECT_EQ(label->x(), laidOut);
}

TEST_F(GroundViewTest, CrossFadesFromTheOldGridToTheNew) {
    OnStage view;
    ZL_Grounds& g = *view.grounds;
    auto old = g.groundSlot();
    const auto oldSlots = old->getSlots();
    g.addAnotherGround();
    g.destroyTopGround();
    // Levels hold one record more until the new grid takes the next one.
    ASSERT_EQ(ZL_Status::levels.size(), g.grounds().size() + 1);
    g.createNewGroundSlot();
    g.changeGroundColor();
    ASSERT_EQ(ZL_Status::levels.size(), g.grounds().size());
    auto fresh = g.groundSlot();
    ASSERT_NE(fresh, old);
    EXPECT_EQ(g.prevGroundSlot(), old);
    EXPECT_EQ(fresh->xml->id(), ZL_Status::levels.front()->text("groundId"));
    // The old grid lies above the new one, at its place.
    EXPECT_GT(view.gridHolder->getChildIndex(old.get()), view.gridHolder->getChildIndex(fresh.get()));
    EXPECT_EQ(fresh->y(), old->y());
    const int freshChildren = fresh->numChildren();

    // The play screen moves its grid container, not the grid; a grid moved
    // all the same pulls the fading one along.
    fresh->setX(fresh->x() + 3);
    const struct {
        int elapsed;
        double alpha;     // of the old grid, from the time before this frame
        bool carried;     // the old slot tiles are on the new grid
        bool done;
    } frames[] = {
        {100, 1.0, false, false}, {100, 0.8, false, false}, {100, 0.6, false, false},
        {100, 0.4, true, false},  {99, 0.2, true, false},   {1, 0.002, true, true},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << "at " << g.alphaCounter() << " ms");
        const auto previous = g.prevGroundSlot();
        ASSERT_NE(previous, nullptr);
        g.update(f.elapsed);
        EXPECT_NEAR(previous->alpha(), f.alpha, 1e-9);
        EXPECT_EQ(previous->x(), fresh->x());
        EXPECT_EQ(previous->changedObjParent, f.carried);
        for (const auto& slot : oldSlots) {
            if (f.done) EXPECT_EQ(slot->parent(), nullptr);
            else if (f.carried) {
                EXPECT_EQ(slot->parent(), fresh.get());
                EXPECT_EQ(slot->alpha(), 1);
                EXPECT_GE(fresh->getChildIndex(slot.get()), freshChildren);
            } else {
                EXPECT_EQ(slot->parent(), old.get());
            }
        }
        EXPECT_EQ(g.prevGroundSlot() == nullptr, f.done);
    }
    EXPECT_EQ(g.alphaCounter(), 0);
    EXPECT_EQ(fresh->alpha(), 1);
    EXPECT_EQ(fresh->numChildren(), freshChildren);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(view.gridHolder->numChildren(), 1);
}

TEST_F(GroundViewTest, NoNewGridWhileTheGridIsOffTheDisplay) {
    ZL_Grounds grounds;
    auto grid = grounds.groundSlot();
    const size_t levels = ZL_Status::levels.size();
    grounds.createNewGroundSlot();
    EXPECT_EQ(grounds.groundSlot(), grid);
    EXPECT_EQ(grounds.prevGroundSlot(), nullptr);
    EXPECT_EQ(ZL_Status::levels.size(), levels);
}

TEST_F(GroundViewTest, RebuildDuringTheCrossFadeLeavesNoGridBehind) {
    OnStage view;
    ZL_Grounds& g = *view.grounds;
    g.addAnotherGround();
    g.destroyTopGround();
    g.createNewGroundSlot();
    g.changeGroundColor();
    g.update(300);
    g.update(100);  // the old slot tiles are now on the new grid
    ASSERT_TRUE(g.prevGroundSlot()->changedObjParent);
    auto fresh = g.groundSlot(), old = g.prevGroundSlot();

    g.destroy();
    EXPECT_EQ(view.gridHolder->numChildren(), 0);
    EXPECT_EQ(g.parent(), nullptr);
    EXPECT_TRUE(ZL_Status::levels.empty());
    EXPECT_EQ(g.groundSlot(), nullptr);
    for (const auto& grid : {fresh, old})
        for (const auto& slot : grid->getSlots()) EXPECT_EQ(slot->parent(), nullptr);
    EXPECT_TRUE(g.objects().empty());
    EXPECT_EQ(g.layerObjects()->numChildren(), 0);
    EXPECT_EQ(g.layerLabel()->numChildren(), 0);
    EXPECT_EQ(g.layerGrounds()->numChildren(), 0);

    // The next stack starts where the play screen sets the counters.
    startAtLayer(1);
    OnStage again;
    EXPECT_EQ(ZL_Status::levels.size(), again.grounds->grounds().size());
    EXPECT_EQ(positionOf(ZL_Status::levels.front()), 1);
}

TEST_F(GroundViewTest, RiseEndPutsBandsObjectsAndLabelsBackAtRest) {
    for (Screen screen : {Screen{320, 480}, Screen{640, 960}}) {
        SCOPED_TRACE(testing::Message() << screen.w << "x" << screen.h);
        useScreen(screen);
        startAtLayer(0);
        OnStage view;
        ZL_Grounds& g = *view.grounds;
        const double s = ZL_World::S(), off = ZL_Grounds::offsetY();
        g.addAnotherGround();
        g.destroyTopGround();
        g.createNewGroundSlot();
        g.changeGroundColor();
        // The rise lifted the stack by a band; the grid was left lower.
        g.setY(-64 * s);
        g.groundSlot()->setY(500);
        std::map<const qp::DisplayObject*, double> before;
        for (const auto& o : g.objects()) before[o.get()] = o->y();

        g.putGroundsInInitialPos();
        EXPECT_EQ(g.y(), 0);
        EXPECT_DOUBLE_EQ(g.groundSlot()->y(), 80 * s + off);
        for (size_t i = 0; i < g.grounds().size(); ++i)
            EXPECT_DOUBLE_EQ(g.grounds()[i]->y(), g.startingY + off + i * (64 * s - off));
        // Everything moved by the same step as each band.
        for (const auto& o : g.objects()) EXPECT_DOUBLE_EQ(o->y(), before[o.get()] - (64 * s - off));
        auto all = labels(g);
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_NEAR(all[i]->y() + all[i]->height(), g.grounds()[i]->y() + 64 * s, 1e-9);
    }
}

TEST_F(GroundViewTest, UpdateCullsWhatScrolledAboveTheBandArea) {
    // A seed under which the top band holds buried objects.
    for (uint64_t seed = 1;; ++seed) {
        qp::Random::seed(seed);
        startAtLayer(0);
        ZL_Grounds probe;
        if (!probe.objects().empty() && !std::dynamic_pointer_cast<qp::TextField>(probe.objects().front())) break;
        ASSERT_LT(seed, 100u);
    }
    OnStage view;
    ZL_Grounds& g = *view.grounds;
    g.addAnotherGround();
    g.destroyTopGround();
    g.setY(-64 * ZL_World::S());
    g.putGroundsInInitialPos();
    std::vector<qp::DisplayObjectPtr> kept, culled;
    for (const auto& o : g.objects()) (o->y() + o->height() < g.startingY ? culled : kept).push_back(o);
    ASSERT_FALSE(culled.empty());

    g.update(16);
    EXPECT_EQ(g.objects(), kept);
    for (const auto& o : culled) EXPECT_EQ(o->parent(), nullptr);
    for (const auto& o : kept) EXPECT_NE(o->parent(), nullptr);
}

TEST_F(GroundViewTest, FillerWallsReachIntoTheFrameAndMarginsFillTheRest) {
    const struct {
        Screen screen;
        bool margins;
    } cases[] = {
        {{320, 480}, false},
        {{360, 640}, false},
        {{640, 960}, false},
        {{900, 1000}, true},
    };
    const qp::TexturePtr wall = assets->manager().getTexture(ZL_Filler::WALL_TEXTURE);
    ASSERT_NE(wall, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.w << "x" << c.screen.h);
        useScreen(c.screen);
        ZL_Filler filler;
        const double s = ZL_World::S(), w = c.screen.w, h = c.screen.h, ox = ZL_World::OFFSETX_ROUNDED();
        const double tileW = wall->width() * s, tileH = wall->height() * s;
        const int rows = static_cast<int>(std::ceil(h / tileH)) + 1;
        EXPECT_FALSE(filler.touchable());
        ASSERT_EQ(filler.numQuads(), 2 * rows + (c.margins ? 2 : 0));
        for (int r = 0; r < rows; ++r) {
            const qp::Rect& left = filler.items()[static_cast<size_t>(2 * r)].rect;
            const qp::Rect& right = filler.items()[static_cast<size_t>(2 * r + 1)].rect;
            EXPECT_DOUBLE_EQ(left.y, r * tileH);
            EXPECT_DOUBLE_EQ(left.height, tileH);
            // Each wall reaches 8 units into the frame; the right one is drawn mirrored.
            EXPECT_NEAR(left.right(), ox + 8 * s, 1e-9);
            EXPECT_DOUBLE_EQ(left.width, tileW);
            EXPECT_NEAR(right.right(), w - ox - 8 * s, 1e-9);
            EXPECT_DOUBLE_EQ(right.width, -tileW);
            EXPECT_DOUBLE_EQ(right.y, r * tileH);
        }
        if (c.margins) {
            const qp::Rect& left = filler.items()[static_cast<size_t>(2 * rows)].rect;
            const qp::Rect& right = filler.items()[static_cast<size_t>(2 * rows + 1)].rect;
            EXPECT_EQ(left.x, 0);
            EXPECT_NEAR(left.right(), ox + 8 * s - tileW, 1e-9);
            EXPECT_NEAR(right.x, w - ox - 8 * s + tileW, 1e-9);
            EXPECT_NEAR(right.right(), w, 1e-9);
            EXPECT_EQ(left.height, h);
            EXPECT_EQ(right.height, h);
        }
        // The batch covers the screen's full height and both edges.
        EXPECT_GE(filler.bounds().bottom(), h);
        EXPECT_LE(filler.bounds().x, 0);
        EXPECT_GE(filler.bounds().right(), w);
    }
}

TEST_F(GroundViewTest, EveryPictureOfTheGroundViewIsInTheAtlas) {
    const qp::AssetManager& atlas = assets->manager();
    std::set<std::string> dirt, slots, decorationSets;
    for (const auto& ground : ZL_Static::groundType) {
        SCOPED_TRACE(ground->id());
        for (const char* field : {"dirtTexture", "slotTexture"}) {
            const std::string& name = ground->text(field);
            ASSERT_TRUE(atlas.hasTexture(name)) << name;
            // Bands, slots and end tiles are laid out for 64 x 64 pictures.
            EXPECT_EQ(atlas.getTexture(name)->width(), 64) << name;
            EXPECT_EQ(atlas.getTexture(name)->height(), 64) << name;
        }
        dirt.insert(ground->text("dirtTexture"));
        slots.insert(ground->text("slotTexture"));
        for (const char* field : {"inGroundObjects", "onGroundObjects"}) {
            const auto names = ZL_Ground::splitNames(ground->text(field));
            ASSERT_FALSE(names.empty());
            for (const std::string& name : names) EXPECT_TRUE(atlas.hasTexture(name)) << field << ": '" << name << "'";
        }
        decorationSets.insert(ground->text("onGroundObjects"));
    }
    // Every ground type has its own look.
    EXPECT_EQ(ZL_Static::groundType.size(), 7u);
    EXPECT_EQ(dirt.size(), 7u);
    EXPECT_EQ(slots.size(), 7u);
    EXPECT_EQ(decorationSets.size(), 7u);
    for (const std::string& name : {ZL_Filler::WALL_TEXTURE, ZL_Filler::MARGIN_TEXTURE, std::string("tileGround"),
                                    std::string("bar_Empty"), std::string("bar_Fill"),
                                    std::string("icon_AttribDensity")})
        EXPECT_TRUE(atlas.hasTexture(name)) << name;
}

// Band tiles are drawn as plain copies, which is only right for pictures
// without a transparent pixel: over a magenta backdrop they must look the
// same copied as blended.
TEST_F(GroundViewTest, BandTilesLookTheSameCopiedAsBlended) {
    useScreen({320, 480});
    for (const auto& type : ZL_Static::groundType) {
        SCOPED_TRACE(type->id());
        auto level = std::make_shared<ZL_XmlRecord>("groundLevel", "");
        level->addChild(ZL_XmlRecord("groundId", type->id()));
        auto stage = std::make_shared<qp::Stage>(SCREEN_W, SCREEN_H);
        stage->addChild(std::make_shared<qp::Quad>(SCREEN_W, SCREEN_H, 0xFF00FF));
        auto band = std::make_shared<ZL_Ground>(level);
        band->setRGB(0.5, 0.75, 1);
        stage->addChild(band);
        ASSERT_FALSE(band->tiles().empty());
        EXPECT_EQ(band->tiles().front()->blendMode(), qp::BlendMode::None);
        const qp::Bitmap copied = qtest::renderStage(*backend, *stage);
        for (const auto& tile : band->tiles()) tile->setBlendMode(qp::BlendMode::Normal);
        const qp::Bitmap blended = qtest::renderStage(*backend, *stage);
        EXPECT_EQ(qp::Bitmap::countDiffPixels(copied, blended, 0), 0);
    }
}

TEST_F(GroundViewTest, SplitsNameListsAndDropsEveryBlank) {
    const struct {
        std::string list;
        std::vector<std::string> names;
    } cases[] = {
        {"a", {"a"}},
        {"objA, objB", {"objA", "objB"}},
        {"\n   objA,\tobj B ,\r\n objC\n", {"objA", "objB", "objC"}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(ZL_Ground::splitNames(c.list), c.names) << "'" << c.list << "'";
}

// The dig as the play screen shows it on a 360 x 640 phone, under a plain
// sky: the grid of chambers with its decorations, the tinted bands with
// their finds and depth labels, the side walls; at a new game, half way
// down and deep down.
TEST_F(GroundViewTest, LooksLikeADigOnAPhone) {
    const struct {
        const char* golden;
        double layer;
    } cases[] = {{"ground_view_surface", 0}, {"ground_view_middle", 10}, {"ground_view_deep", 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        qp::Random::seed(7);
        startAtLayer(c.layer);
        auto sky = std::make_shared<qp::Quad>(SCREEN_W, SCREEN_H, 0x64A6E6);
        OnStage view(sky);
        auto filler = std::make_shared<ZL_Filler>();
        view.stage->addChild(filler);
        view.grounds->update(16);
        const qp::Bitmap shot = qtest::renderStage(*backend, *view.stage);
        shot.savePng(qtest::testOutputDir() + "/" + c.golden + ".png");
        qtest::expectMatchesGolden(shot, c.golden);
    }
}

}  // namespace
