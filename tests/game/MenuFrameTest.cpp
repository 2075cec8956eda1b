// The full-screen menu frame in every variant the menus use.
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/QuadBatch.h"
#include "qp/display/Stage.h"
#include "qp/input/TouchProcessor.h"
#include "qp/render/SdlRenderBackend.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/Theme.h"
#include "support/GameReset.h"
#include "support/GeneratedAssets.h"
#include "support/Golden.h"
#include "support/RenderStage.h"

namespace {

// Opens a menu screen per variant and checks the child order, texts, positions and button
// behaviour its frame ends up with, finishing with a comparison against a stored picture. SetUp()
// must run in order: world size, assets, theme, text formats and layers come first, because open()
// builds a frame out of them. After that the tests drive the screen from outside, with setValues()
// followed by update() for the value labels, setScreen() followed by resize() for the layout, and
// tap() for the buttons. World size, scale, layers and balances are static and shared with other
// tests, so TearDown() puts the balances back and empties the layers.
constexpr int SCREEN_W = 360, SCREEN_H = 640;
// 360 / 320 = 1.125, so one design unit covers 1.125 screen pixels throughout the fixture's
// default set-up.
constexpr double S = 1.125;
using Align = qp::TextFormat::Align;
using Frame = ZL_MenuFrame;

// A full-screen menu as the screens compose the frame: built in its set-up
// hook by variant, refreshed while visible, laid out on resize; its hide()
// is counted.
class FrameScreen : public ZL_MenuBar {
public:
    // Only stores the variant. The frame is built later, in initSprite(), because a virtual call
    // made from the base constructor would not reach this class.
    FrameScreen(Parent parent, ZL_GameState* state, const Frame::Variant& variant)
        : ZL_MenuBar(std::move(parent), state), m_variant(variant) {}
    // The visibility check belongs to the screen: the frame is simply not asked to refresh while
    // hidden, so its labels keep their last text.
    void update(int) override {
        if (m_sprite->visible()) frame.updateGoldDiamond();
    }
    void resize() override { frame.resize(); }
    // Calls hideComplete() straight away, with no closing animation, so a test can check the
    // sprite's visibility right after the tap.
    void hide() override {
        ++hides;
        hideComplete();
    }
    // Constructed before m_variant, which is declared further down, so it gets just a reference to
    // the screen here and the variant later through build().
    Frame frame{*this};
    int hides = 0;

protected:
    void initSprite() override { frame.build(m_variant); }
    void destroyListeners() override { frame.destroyListeners(); }

private:
    Frame::Variant m_variant;
};

// A 360 x 640 screen with the six layers on a stage fed by touches, the
// generated atlas and PixelFont on a software renderer, the theme finding
// its skins there and a plain play state owning the screens.
class MenuFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A fatal failure inside the helper leaves only the helper. The wrapper turns it into an
        // early return here as well.
        ASSERT_NO_FATAL_FAILURE(
            qtest::openSuiteScreen(SCREEN_W, SCREEN_H, qtest::GeneratedAssets::Font::Registered, backend, assets));
    }
    static void TearDownTestSuite() { qtest::closeSuiteScreen(backend, assets); }

    // Runs before each test on a fresh fixture object. The backend and the assets are the suite's
    // and are reused; stage, layers, theme and game state are set up anew.
    void SetUp() override {
        setScreen(SCREEN_W, SCREEN_H, S);
        ZL_World::assetManager = assets->sharedManager();
        auto theme = std::make_shared<qp::ui::Theme>();
        // Looks textures up through the static assets pointer at the time of the call, so the
        // theme holds no copy of the manager.
        theme->setTextureLookup([](const std::string& name) { return assets->manager().getTexture(name); });
        qp::ui::Theme::install(theme);
        ZL_Static::bitmapFontGoldFormat = {"PixelFont", 12, 0xFFFF00, Align::Left};
        ZL_Static::bitmapFontPinkFormat = {"PixelFont", 12, 0x5CD1A0, Align::Left};
        ZL_Static::bitmapFontWhiteRightFormat = {"PixelFont", 12, 0xFFFFFF, Align::Right};
        ZL_Static::bitmapFontGoldCenterFormat = {"PixelFont", 12, 0xFFFF00, Align::Center};
        ZL_Static::initLayers(*stage);
        // Has to come before setValues() below, which overwrites the balances. The order of the
        // eight entries is the one TearDown() reads back by index.
        m_saved = {ZL_Status::gold(), ZL_Status::diamond(), ZL_Status::derevevi(), ZL_Status::dps, ZL_Status::dpc,
                   ZL_Status::goldCollected, ZL_Status::diamondCollected, ZL_Status::dereveviCollected};
        setValues(0, 0, 0, 0, 0);

        // Clears what an earlier test left in the singletons before a new state is installed; the
        // other way round the new state would be thrown away.
        qtest::resetGameSingletons();
        ZL_GameManager::getInstance().changeGameStateInstant(
            [](const ZL_GameManager::Parent& p) { return std::make_shared<ZL_GameState>(p); }, ZL_Static::layerInGame);
        state = ZL_GameManager::getInstance().currentGameState();
    }

    // Resets the game singletons first, then takes the layers apart, then restores the statics and
    // drops the theme and the asset manager.
    void TearDown() override {
        qtest::resetGameSingletons();
        // The layers are held by statics and can outlive this test's stage, so they are emptied
        // and detached from it here.
        for (const auto& layer : {ZL_Static::layerInGame, ZL_Static::layerParticleInGame, ZL_Static::layerMenuBar,
                                  ZL_Static::layerParticle, ZL_Static::layerWarning, ZL_Static::layerTransition}) {
            layer->removeChildren();
            layer->removeFromParent();
        }
        // The rules' statics are shared with every other test: as they were.
        setValues(m_saved[0], m_saved[1], m_saved[2], m_saved[3], m_saved[4]);
        // Written after setValues(), so whatever its increase calls may have added to the
        // collected totals is overwritten with the saved figures.
        ZL_Status::goldCollected = m_saved[5];
        ZL_Status::diamondCollected = m_saved[6];
        ZL_Status::dereveviCollected = m_saved[7];
        qp::ui::Theme::install(nullptr);
        ZL_World::assetManager.reset();
    }

    // Changes the world's numbers only. The stage keeps its 360 x 640 size, so a test with a
    // larger screen checks layout coordinates, not pixels. Both scale fields get the same value,
    // which lets the expectations use a single factor.
    static void setScreen(double w, double h, double s) {
        ZL_World::GAME_WIDTH = w;
        ZL_World::GAME_HEIGHT = h;
        ZL_World::SCALE_ROUNDED = ZL_World::SCALE = s;
    }
    // The balances change only through their operations.
    static void setValues(double gold, double diamond, double derevevi, double dps, double dpc) {
        // Taking away the whole current balance brings it to 0, and the increase then lands on the
        // target. From 20 to 50: 20 - 20 = 0, then 0 + 50 = 50.
        ZL_Status::goldDecrease(ZL_Status::gold());
        ZL_Status::goldIncrease(gold);
        ZL_Status::diamondDecrease(ZL_Status::diamond());
        ZL_Status::diamondIncrease(diamond);
        ZL_Status::dereveviDecrease(ZL_Status::derevevi());
        ZL_Status::dereveviIncrease(derevevi);
        ZL_Status::dps = dps;
        ZL_Status::dpc = dpc;
    }
    // Lays the frame out with the world size and scale in force now, so setScreen() has to be
    // called before it, not after.
    std::shared_ptr<FrameScreen> open(Frame::Screen which) {
        return ZL_MenuBar::create<FrameScreen>(ZL_Static::layerMenuBar, state, Frame::variant(which));
    }
    // Index within the screen's own sprite, where a lower index is drawn earlier and so lies
    // beneath a higher one.
    static int indexOf(const FrameScreen& screen, const qp::DisplayObject* piece) {
        return screen.sprite()->getChildIndex(piece);
    }
    // Relies on a cell's child order: box at 0, icon at 1, caption at 2. Casting to a reference
    // throws std::bad_cast if another type sits there, so a changed order fails the test instead
    // of giving a wrong text.
    static std::string caption(const qp::Sprite& cell) {
        return dynamic_cast<const qp::ui::Label&>(*cell.childAt(2)).text();
    }
    static const qp::TexturePtr& icon(const qp::Sprite& cell) {
        return dynamic_cast<const qp::Image&>(*cell.childAt(1)).texture();
    }
    // Press and release each get their own advance(), so the processor handles them as two
    // separate steps. The coordinates are stage pixels, which is why callers take them from
    // bounds(nullptr).
    void tap(double x, double y) {
        touches.enqueue(0, qp::TouchPhase::Began, x, y);
        touches.advance();
        touches.enqueue(0, qp::TouchPhase::Ended, x, y);
        touches.advance();
    }

    // Static because SetUpTestSuite() opens them once for the whole suite; fixture members are
    // created again for each test.
    static inline std::unique_ptr<qp::RenderBackend> backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> assets;

    // Must stay above touches, which is initialised from *stage; members are constructed in the
    // order they are declared.
    std::shared_ptr<qp::Stage> stage = std::make_shared<qp::Stage>(SCREEN_W, SCREEN_H);
    qp::TouchProcessor touches{*stage};
    ZL_GameState* state = nullptr;
    std::array<double, 8> m_saved{};
};

// ------------------------------------------------------------ variants

TEST_F(MenuFrameTest, EachScreenGetsItsTitleFirstCellButtonAndContentInItsDrawingOrder) {
    // Where the scroll list sits among the screen's children: right above the background, on top
    // of everything, or not there at all.
    enum Content { UnderHeader, AfterHeader, None };
    struct Row {
        Frame::Screen screen;
        const char* title;
        bool derevevi, buyMultiple;
        Content content;
        qp::ui::ScrollPolicy vertical;
    };
    using P = qp::ui::ScrollPolicy;
    const Row rows[] = {
        {Frame::Screen::Journal, "TextJournal", false, false, AfterHeader, P::Auto},
        {Frame::Screen::Achievements, "TextAchievements", false, false, UnderHeader, P::Auto},
        {Frame::Screen::Statistics, "TextStatistics", false, false, UnderHeader, P::Auto},
        {Frame::Screen::Options, "TextOption", false, false, None, P::Auto},
        {Frame::Screen::Credits, "TextCredit", false, false, UnderHeader, P::Auto},
        {Frame::Screen::Help, "TextHelp", false, false, None, P::Auto},
        {Frame::Screen::Shop, "TextShop", false, false, UnderHeader, P::Auto},
        {Frame::Screen::Premium, "TextPremium", false, false, UnderHeader, P::Auto},
        {Frame::Screen::Combolist, "TextCombolist", false, false, UnderHeader, P::Auto},
        {Frame::Screen::Upgrades, "TextUpgrades", false, true, UnderHeader, P::On},
        {Frame::Screen::Boosts, "TextBoosts", true, true, UnderHeader, P::On},
        {Frame::Screen::Artifacts, "", false, false, None, P::Auto},
    };
    // Ties the table's length to the number of variants, so adding a variant without adding a row
    // stops the test here.
    ASSERT_EQ(std::size(rows), Frame::variants().size());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        auto screen = open(r.screen);
        const Frame& f = screen->frame;
        ASSERT_NE(f.background(), nullptr);
        EXPECT_EQ(indexOf(*screen, f.background().get()), 0);
        EXPECT_EQ(f.background()->color(), Frame::BACKGROUND_COLOR);
        ASSERT_NE(f.titleSprite(), nullptr);
        EXPECT_EQ(f.band()->color(), Frame::BAND_COLOR);
        if (*r.title) {
            ASSERT_NE(f.titlePicture(), nullptr);
            EXPECT_EQ(f.titlePicture()->texture(), assets->manager().getTexture(r.title));
            ASSERT_NE(f.arrowRow(), nullptr);
        } else {
            // Only the strips and the band.
            EXPECT_EQ(f.titlePicture(), nullptr);
            EXPECT_EQ(f.arrowRow(), nullptr);
            EXPECT_EQ(f.titleSprite()->numChildren(), 3);
        }
        EXPECT_EQ(caption(*f.goldSprite()), r.derevevi ? "Derevevi" : "Gold");
        EXPECT_EQ(icon(*f.goldSprite()),
                  assets->manager().getTexture(r.derevevi ? "icon_AttribDerevevi" : "icon_AttribGold"));
        // The balances are 0 at this point. The 9999 texts come from build() and stay until the
        // first update() replaces them.
        EXPECT_EQ(f.goldLabel()->text(), r.derevevi ? "9999 ZL" : "9999 G");
        EXPECT_EQ(f.buttonXTime() != nullptr, r.buyMultiple);
        ASSERT_NE(f.buttonClose(), nullptr);

        const int header = indexOf(*screen, f.titleSprite().get());
        const int panel = indexOf(*screen, f.currencySprite().get());
        const int back = indexOf(*screen, f.buttonClose().get());
        EXPECT_LT(header, panel);
        EXPECT_LT(panel, back);
        if (r.content == None) {
            EXPECT_EQ(f.contentList(), nullptr);
            continue;
        }
        ASSERT_NE(f.contentList(), nullptr);
        const int list = indexOf(*screen, f.contentList().get());
        // Index 1 is directly above the background at 0 and below the header. The last index puts
        // the list above even the back button.
        EXPECT_EQ(list, r.content == UnderHeader ? 1 : screen->sprite()->numChildren() - 1);
        EXPECT_EQ(f.contentList()->verticalScrollPolicy(), r.vertical);
        EXPECT_EQ(f.contentList()->horizontalScrollPolicy(), P::Off);
        screen->destroy();
    }
}

TEST_F(MenuFrameTest, TheOtherCellsAreDiamondDamagePerSecondAndPerTapInTwoRows) {
    auto screen = open(Frame::Screen::Shop);
    const Frame& f = screen->frame;
    const struct {
        const std::shared_ptr<qp::Sprite>& cell;
        const char* caption;
        const char* icon;
        double x, y;
    } cells[] = {
        {f.goldSprite(), "Gold", "icon_AttribGold", 0, 0},
        {f.diamondSprite(), "Diamond", "icon_AttribDiamond", Frame::CELL_WIDTH, 0},
        {f.dpsSprite(), "Dmg/s", "icon_AttribDmgsec", 0, Frame::CELL_HEIGHT},
        {f.dpcSprite(), "Dmg/clk", "icon_AttribDmgclick", Frame::CELL_WIDTH, Frame::CELL_HEIGHT},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(caption(*c.cell), c.caption);
        EXPECT_EQ(icon(*c.cell), assets->manager().getTexture(c.icon));
        // Positions are in the panel's own units. The scale is applied once to the panel as a
        // whole, so the cells' numbers carry no factor.
        EXPECT_EQ(c.cell->x(), c.x);
        EXPECT_EQ(c.cell->y(), c.y);
        const auto& box = dynamic_cast<const qp::NineSliceImage&>(*c.cell->childAt(0));
        EXPECT_EQ(box.texture(), assets->manager().getTexture("TextBG"));
        EXPECT_EQ(box.width(), Frame::CELL_WIDTH);
    }
    for (const auto& label : {f.diamondLabel(), f.dpsLabel(), f.dpcLabel()}) EXPECT_EQ(label->text(), "9999");
    // Centred across the screen, 7 design units below its top, at the scale.
    const qp::Rect panel = f.currencySprite()->bounds(nullptr);
    // Half a pixel of tolerance leaves room for a panel whose x is rounded to a whole pixel.
    EXPECT_NEAR(panel.x + panel.width / 2, SCREEN_W / 2.0, 0.5);
    // 7 * 1.125 = 7.875, which rounds to 8.
    EXPECT_EQ(f.currencySprite()->y(), std::round(7 * S));
    EXPECT_EQ(f.currencySprite()->scaleX(), S);
    EXPECT_FALSE(f.currencySprite()->touchable());
}

// ------------------------------------------------------------ values

TEST_F(MenuFrameTest, TheValuesAreRoundedDownThenFormattedWithoutAUnit) {
    struct Row {
        double value;
        const char* shown;
    };
    // Rounding down comes first: 999.999 becomes 999 and never reaches 1K, and 1234.5 becomes
    // 1234, shown as 1.23K. 1150 is a floating-point trap, since 1.15 * 100 falls just under 115
    // in a double and plain truncation would give 1.14K. At 1e66 the number grows to 1000 while
    // the suffix stays Vg.
    const Row rows[] = {
        {0, "0"}, {7.9, "7"}, {999.99, "999"}, {999.999, "999"}, {1000, "1K"}, {1234.5, "1.23K"},
        {1150, "1.15K"}, {2.5e9, "2.5B"}, {1e66, "1000Vg"},
    };
    auto screen = open(Frame::Screen::Boosts);
    const Frame& f = screen->frame;
    for (const Row& r : rows) {
        // Gold is one higher than the rest, so a cell wired to gold would show 1 instead of 0 in
        // the first row. The big rows cannot tell the two apart: 1e66 + 1 is still 1e66 in a
        // double.
        setValues(r.value + 1, r.value, r.value, r.value, r.value);
        screen->update(16);
        EXPECT_EQ(f.goldLabel()->text(), r.shown) << "the Derevevi cell shows Derevevi, not gold";
        EXPECT_EQ(f.diamondLabel()->text(), r.shown);
        EXPECT_EQ(f.dpsLabel()->text(), r.shown);
        EXPECT_EQ(f.dpcLabel()->text(), r.shown);
        // Right-aligned inside its cell.
        EXPECT_NEAR(f.dpcLabel()->x() + f.dpcLabel()->width(), Frame::CELL_WIDTH - 4, 1e-9) << r.shown;
    }
    auto gold = open(Frame::Screen::Journal);
    // The reverse check: Derevevi is 99 here, so a Journal cell reading the wrong balance would
    // show 99 rather than 4.35K.
    setValues(4350.7, 0, 99, 0, 0);
    gold->update(16);
    EXPECT_EQ(gold->frame.goldLabel()->text(), "4.35K");
}

TEST_F(MenuFrameTest, AHiddenScreenLeavesItsValuesStale) {
    auto screen = open(Frame::Screen::Statistics);
    // Hides the sprite directly instead of calling hide(), which leaves the rest of the screen as
    // it was built.
    screen->sprite()->setVisible(false);
    setValues(50, 5, 0, 3, 2);
    screen->update(16);
    EXPECT_EQ(screen->frame.goldLabel()->text(), "9999 G");
    screen->sprite()->setVisible(true);
    screen->update(16);
    EXPECT_EQ(screen->frame.goldLabel()->text(), "50");
}

// ------------------------------------------------------------ header

TEST_F(MenuFrameTest, TheArrowRowIsAWholeNumberOfArrowsInOneBatchCentredOnTheScreen) {
    struct Row {
        double w, h, s;
        int arrows;
    };
    // ArrowTexture is 16 wide: the count is W / (16 S), halves up.
    const Row rows[] = {
        {320, 480, 1, 20},       {360, 640, 1.125, 20}, {480, 640, 4.0 / 3, 23},
        {1024, 768, 1024.0 / 480, 30}, {336, 480, 1, 21},  {328, 480, 1, 21}, {327, 480, 1, 20},
    };
    // The expected widths below use a literal 16, so a differently sized texture has to stop the
    // test before they are compared.
    ASSERT_EQ(assets->manager().getTexture("ArrowTexture")->width(), 16);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.w);
        // 480 / (16 * 4/3) = 22.5 gives 23, and 328 / 16 = 20.5 gives 21, while 327 / 16 = 20.44
        // gives 20.
        EXPECT_EQ(Frame::arrowCount(r.w, 16, r.s), r.arrows);
        setScreen(r.w, r.h, r.s);
        auto screen = open(Frame::Screen::Premium);
        const qp::QuadBatch& row = *screen->frame.arrowRow();
        ASSERT_EQ(row.numQuads(), r.arrows);
        const qp::Rect b = row.bounds(nullptr);
        // The row need not match the screen's width. 21 arrows on a 328 wide screen make 336
        // pixels, 4 over at either side; 20 arrows on 327 make 320 and leave 3.5 free at either
        // side.
        EXPECT_NEAR(b.width, r.arrows * 16 * r.s, 1e-9);
        EXPECT_NEAR(b.x + b.width / 2, r.w / 2, 0.5);
        // Along the band's lower edge, under the centred title picture.
        const qp::Rect band = screen->frame.band()->bounds(nullptr);
        EXPECT_NEAR(b.y + b.height, band.y + band.height, 1e-9);
        EXPECT_NEAR(band.height, Frame::BAND_HEIGHT * r.s, 1e-9);
        EXPECT_NEAR(band.width, r.w, 1e-9);
        const qp::Rect title = screen->frame.titlePicture()->bounds(nullptr);
        EXPECT_NEAR(title.x + title.width / 2, r.w / 2, 0.5);
        const qp::Rect bottom = screen->frame.bottomStrip()->bounds(nullptr);
        EXPECT_NEAR(bottom.y + bottom.height, Frame::HEADER_HEIGHT * r.s, 1e-9);
        screen->destroy();
    }
}

// ------------------------------------------------------------ buttons

TEST_F(MenuFrameTest, TheBuyMultipleButtonAndItsLabelAreFoundByName) {
    auto screen = open(Frame::Screen::Upgrades);
    // Both names are a contract with code that finds the button and its label by string, so
    // renaming either one breaks such a lookup without a compile error.
    auto* button = dynamic_cast<qp::ui::Button*>(screen->sprite()->getChildByName("spriteButtonXTime"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button, screen->frame.buttonXTime().get());
    qp::TextField* label = button->label("labelXTimes");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label, screen->frame.labelXTimes().get());
    EXPECT_EQ(label->text(), "x1");
    EXPECT_EQ(label->format(), ZL_Static::bitmapFontGoldCenterFormat);
    // Under the back button, at the top right.
    const qp::Rect back = screen->frame.buttonClose()->bounds(nullptr);
    const qp::Rect multiple = button->bounds(nullptr);
    // The right edges must match exactly, which ties the button's x to its own width as well as to
    // the back button's position.
    EXPECT_EQ(multiple.x + multiple.width, back.x + back.width);
    EXPECT_GT(multiple.y, back.y + back.height);
    // Its trigger is the owning list's: the frame does nothing with it.
    int triggered = 0;
    button->addEventListener(qp::Event::TRIGGERED, [&](qp::Event&) { ++triggered; });
    tap(multiple.x + multiple.width / 2, multiple.y + multiple.height / 2);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(screen->hides, 0);
    EXPECT_EQ(label->text(), "x1");
}

// Every multiple the lists step through reads inside the button's rim, on a
// phone screen and on one twice as large, and the wider button stays clear of
// the value panel and of the screen's edge.
TEST_F(MenuFrameTest, TheBuyMultipleButtonHoldsEachMultipleInsideItsRim) {
    constexpr double RIM = 3;  // design units of the button's dark border
    const struct {
        int w, h;
        double s;
    } screens[] = {{360, 640, 1.125}, {720, 1280, 2.25}};
    for (const auto& sc : screens) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        setScreen(sc.w, sc.h, sc.s);
        auto screen = open(Frame::Screen::Upgrades);
        // Lays the buttons out a second time, so the checks below cover the positions resize()
        // gives and not just those from build().
        screen->resize();
        const Frame& f = screen->frame;
        const qp::Rect button = f.buttonXTime()->bounds(nullptr);
        const qp::Rect panel = f.currencySprite()->bounds(nullptr);
        EXPECT_LE(button.x + button.width, sc.w);
        EXPECT_TRUE(button.intersection(panel).empty()) << "the button covers the value panel";
        for (const char* text : {"x1", "x10", "x100", "x1000"}) {
            SCOPED_TRACE(text);
            f.labelXTimes()->setText(text);
            // textWidth() is in the label's unscaled units while bounds(nullptr) is in stage
            // pixels, hence the factor.
            const double textWidth = f.labelXTimes()->textWidth() * sc.s;
            const qp::Rect label = f.labelXTimes()->bounds(nullptr);
            // The text is centred in its box, so half of the spare width lies to its left: a box
            // of 40 with a text of 30 starts the text 5 in.
            const double left = label.x + (label.width - textWidth) / 2;
            EXPECT_GE(left, button.x + RIM * sc.s);
            EXPECT_LE(left + textWidth, button.x + button.width - RIM * sc.s);
        }
        screen->destroy();
    }
}

TEST_F(MenuFrameTest, TheBackButtonAtTheTopRightHidesTheScreen) {
    auto screen = open(Frame::Screen::Help);
    const qp::Rect back = screen->frame.buttonClose()->bounds(nullptr);
    // 360 - 37 * 1.125 = 318.375, rounded to 318. With the button 32 units wide, 37 leaves a
    // margin of 5 units to the screen's edge.
    EXPECT_EQ(back.x, std::round(SCREEN_W - 37 * S));
    EXPECT_EQ(back.y, std::round(6 * S));
    EXPECT_NEAR(back.width, 32 * S, 1e-9);
    EXPECT_EQ(screen->frame.buttonClose()->icon()->bounds(nullptr).width, 24 * S);
    tap(back.x + back.width / 2, back.y + back.height / 2);
    EXPECT_EQ(screen->hides, 1);
    EXPECT_FALSE(screen->sprite()->visible());
    // Once the screen has taken its listeners down the button is dead.
    screen->sprite()->setVisible(true);
    screen->destroy();
    // Puts the sprite back on the layer, visible, so that the second tap has a button to land on.
    // The count staying at 1 then shows that the listener is gone, not merely the picture.
    ZL_Static::layerMenuBar->addChild(screen->sprite());
    tap(back.x + back.width / 2, back.y + back.height / 2);
    EXPECT_EQ(screen->hides, 1);
}

// ------------------------------------------------------------ resize

TEST_F(MenuFrameTest, OnResizeTheBackgroundButtonsAndContentFollowWhileHeaderAndPanelStay) {
    auto screen = open(Frame::Screen::Boosts);
    const Frame& f = screen->frame;
    const qp::Rect list = f.contentList()->bounds(nullptr);
    // 80 design units at 1.125 make 90, which leaves 640 - 90 = 550 for the list. After the resize
    // it is 80 * 1.5 = 120 and 800 - 120 = 680.
    EXPECT_EQ(list.y, 90);
    EXPECT_EQ(f.contentList()->explicitWidth(), SCREEN_W);
    EXPECT_EQ(f.contentList()->explicitHeight(), SCREEN_H - 90);
    // Taken before the resize, as the reference for the pieces that must not move.
    const qp::Rect header = f.titleSprite()->bounds(nullptr), panel = f.currencySprite()->bounds(nullptr);

    setScreen(480, 800, 1.5);
    screen->resize();
    const qp::Rect bg = f.background()->bounds(nullptr);
    EXPECT_EQ(bg.width, 480);
    EXPECT_EQ(bg.height, 800);
    // 480 - 55.5 = 424.5, and std::round takes halves away from zero, so the button lands at 425.
    EXPECT_EQ(f.buttonClose()->x(), std::round(480 - 37 * 1.5));
    EXPECT_EQ(f.buttonClose()->y(), 9);
    EXPECT_EQ(f.buttonClose()->scaleX(), 1.5);
    EXPECT_EQ(f.buttonXTime()->x() + Frame::XTIME_WIDTH * 1.5, f.buttonClose()->x() + Frame::BACK_BUTTON_SIZE * 1.5);
    EXPECT_EQ(f.buttonXTime()->scaleX(), 1.5);
    EXPECT_EQ(f.contentList()->y(), 120);
    EXPECT_EQ(f.contentList()->explicitWidth(), 480);
    EXPECT_EQ(f.contentList()->explicitHeight(), 680);
    const qp::Rect header2 = f.titleSprite()->bounds(nullptr), panel2 = f.currencySprite()->bounds(nullptr);
    EXPECT_EQ(header2.width, header.width);
    EXPECT_EQ(panel2.x, panel.x);
    EXPECT_EQ(panel2.width, panel.width);
}

TEST_F(MenuFrameTest, EveryPictureTheFrameNamesIsInTheAtlas) {
    // These names are listed by hand, so a new fixed picture has to be added here. The titles
    // below are read from variants() and follow it by themselves.
    for (const char* name : {"bg_TitleHeader", "ArrowTexture", "TextBG", "IconBack", "icon_AttribGold",
                             "icon_AttribDerevevi", "icon_AttribDiamond", "icon_AttribDmgsec", "icon_AttribDmgclick"})
        EXPECT_TRUE(assets->manager().hasTexture(name)) << name;
    for (const Frame::Variant& v : Frame::variants()) {
        if (*v.title) {
            EXPECT_TRUE(assets->manager().hasTexture(v.title)) << v.title;
        }
    }
}

// ------------------------------------------------------------ picture

TEST_F(MenuFrameTest, Picture) {
    setValues(12345.67, 42, 0, 1520.5, 7);
    // Upgrades has both the buy-multiple button and a content list, so one picture covers them
    // together.
    auto screen = open(Frame::Screen::Upgrades);
    // Without this refresh the picture would show the 9999 texts instead of the values set above.
    screen->update(16);
    // A few rows in the content area, as the lists would show them.
    for (int i = 1; i <= 5; ++i) {
        auto row = std::make_shared<qp::Sprite>();
        // The rectangle is the stretchable middle, 24 by 24 starting 12 in from the left and top,
        // so the box's corners keep their shape at 300 x 64.
        auto box = std::make_shared<qp::NineSliceImage>(assets->manager().getTexture("bg06_Box"), qp::Rect{12, 12, 24, 24});
        box->setSize(300, 64);
        row->addChild(box);
        auto label = std::make_shared<qp::ui::Label>("ROW " + std::to_string(i), ZL_Static::bitmapFontGoldFormat);
        label->setPosition(20, 26);
        row->addChild(label);
        // Rows are made in design units and scaled as a whole: 300 * 1.125 = 337.5 pixels, which
        // fits the 360 wide screen.
        row->setScale(S);
        screen->frame.contentList()->addItem(row);
    }
    qp::Bitmap picture = qtest::renderStage(*backend, *stage);
    // Saved before the comparison, so the rendered picture is there to look at when the match
    // fails.
    picture.savePng(qtest::testOutputDir() + "/menu_frame.png");
    qtest::expectMatchesGolden(picture, "menu_frame");
}

}  // namespace
