// Every text the game draws on a box of its own art is readable on it: the
// contrast ratio between the text's colour and the colour of the picture
// under it reaches 4.5 to 1. The colours are the game's own (the registry's
// formats and the theme it installs, after a real start-up) and the pictures
// are read from the generated atlas, so a change to either side is checked.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TableFixture.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_menuBar/ZL_PremiumMenuBar.h"
#include "p_menuBar/ZL_ToolTip.h"
#include "p_static/ZL_Static.h"
#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_util/ZL_AndroidIAB.h"
#include "p_util/ZL_RewardAds.h"
#include "platform/ServicesTestFixture.h"
#include "qp/anim/Juggler.h"
#include "qp/image/Bitmap.h"
#include "qp/render/RenderBackend.h"
#include "qp/services/BillingService.h"
#include "qp/services/NotificationService.h"
#include "qp/services/RatePromptService.h"
#include "qp/services/RewardedAdService.h"
#include "qp/text/TextFormat.h"
#include "qp/ui/Theme.h"
#include "support/GeneratedAssets.h"

namespace {

// --- Relative luminance and contrast ratio of 0xRRGGBB colours.

double linear(uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(uint32_t rgb) {
    return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}

double contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// rgb drawn at alpha over backdrop.
uint32_t over(uint32_t rgb, double alpha, uint32_t backdrop) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double c = ((rgb >> shift) & 0xFF) * alpha + ((backdrop >> shift) & 0xFF) * (1 - alpha);
        out |= static_cast<uint32_t>(std::lround(c)) << shift;
    }
    return out;
}

std::string hex(uint32_t rgb) {
    std::ostringstream s;
    s << "#" << std::hex << std::uppercase;
    s.width(6);
    s.fill('0');
    s << rgb;
    return s.str();
}

TEST(ContrastRatio, MatchesTheReferenceValues) {
    struct {
        uint32_t a, b;
        double ratio;
    } cases[] = {
        {0xFFFFFF, 0x000000, 21.0},
        {0x000000, 0xFFFFFF, 21.0},  // order does not matter
        {0x3D2630, 0x3D2630, 1.0},
        // Grey #777777 on white is the classic just-failing pair, #767676 the
        // just-passing one; a formula without linearisation gets both wrong.
        {0x777777, 0xFFFFFF, 4.48},
        {0x767676, 0xFFFFFF, 4.54},
        {0xFF0000, 0xFFFFFF, 4.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(contrast(c.a, c.b), c.ratio, 0.01) << hex(c.a) << " on " << hex(c.b);
}

// --- The table.

// Where a text stands in its picture, in the untrimmed picture's pixels.
// For a nine-sliced box this is the centre cell, which is what stretches
// under the text.
struct Area {
    int x, y, w, h;
};
constexpr std::optional<Area> WHOLE = std::nullopt;

// One text on one picture. format points at a format the game made at
// start-up; alpha is the opacity the picture is drawn at.
struct TextOnPicture {
    const char* text;
    const qp::TextFormat* format;
    const char* picture;
    std::optional<Area> area;
    double alpha = 1;
};

// Formats of the stock theme the registry installs, copied out at start-up:
// plain labels (message texts) and the default labels of buttons.
qp::TextFormat THEME_LABEL, THEME_BUTTON_LABEL;

// Nine-slice centres of the boxes, as the screens slice them.
constexpr Area DIALOG_CENTRE{12, 12, 24, 24};   // bg06_Box
constexpr Area WELL_CENTRE{8, 8, 16, 16};       // bg05_Box2
constexpr Area BUTTON_FACE{6, 6, 28, 8};        // btn_Default
constexpr Area CARD_CENTRE{8, 8, 16, 16};       // bg_HelpCard
constexpr Area TUTORIAL_CENTRE{2, 2, 2, 2};     // bg05_Box
constexpr Area CELL_CENTRE{4, 4, 8, 8};         // TextBG
constexpr Area TITLE_BAND{0, 3, 16, 14};        // bg_TitleBuild between its gold trims
constexpr Area SMALL_BOX_CENTRE{6, 6, 12, 12};  // bg06_Box2
constexpr Area DEPTH_PLATE_CENTRE{3, 3, 2, 2};  // bg_DepthLabel
constexpr Area TAG_CENTRE{3, 3, 2, 2};          // bg_MoleHoldTag
constexpr Area SHOP_X10{30, 36, 18, 12};        // the shop's chest icons, under "X10"
constexpr Area CARD_BACK_CORNER{3, 3, 26, 34};   // bg_Card?0001 inside its 3-pixel border

// A screen that draws a text on a box adds its line here.
// The premium rows' store prices, white in the TrueType face.
const qp::TextFormat PREMIUM_PRICE{"Verdana", ZL_PremiumMenuBar::PRICE_SIZE, 0xFFFFFF};

const TextOnPicture PAIRS[] = {
    // Message dialogs (the warning and the reward dialog).
    {"dialog title", &ZL_Static::bitmapFontGoldFormat, "bg06_Box", DIALOG_CENTRE},
    {"dialog message", &THEME_LABEL, "bg06_Box", DIALOG_CENTRE},
    {"dialog OK / CANCEL", &THEME_BUTTON_LABEL, "btn_Default", BUTTON_FACE},
    {"dialog button held down", &THEME_BUTTON_LABEL, "btn_DefaultDown", BUTTON_FACE},
    {"dialog button disabled", &THEME_BUTTON_LABEL, "btn_DefaultDisabled", BUTTON_FACE},
    // The shared tooltip, a translucent well.
    {"tooltip", &ZL_Static::bitmapFontWhiteCenterDesc, "bg05_Box2", WELL_CENTRE, ZL_ToolTip::BOX_ALPHA},
    // The tutorial's text box under the hand.
    {"tutorial box", &ZL_Static::bitmapFontWhiteCenterFormat, "bg05_Box", TUTORIAL_CENTRE},
    // The help card.
    {"help card title", &ZL_Static::bitmapFontUpgradeNameFormat, "bg_TitleBuild", TITLE_BAND},
    {"help card subtitle", &ZL_Static::bitmapFontGoldRightFormat, "bg_LevelBuild", WHOLE},
    {"help card text", &ZL_Static::bitmapFontWhiteCenterDesc, "bg_HelpCard", CARD_CENTRE},
    {"help card CLOSE", &ZL_Static::bitmapFontGoldFormat, "btn_Default", BUTTON_FACE},
    // The value cells of the in-game bar and the menu frames.
    {"bar cell caption", &ZL_Static::bitmapFontGoldFormat, "TextBG", CELL_CENTRE},
    {"bar cell Derevevi caption", &ZL_Static::bitmapFontPinkFormat, "TextBG", CELL_CENTRE},
    {"bar cell value", &ZL_Static::bitmapFontWhiteRightFormat, "TextBG", CELL_CENTRE},
    {"menu frame x1 button", &ZL_Static::bitmapFontGoldCenterFormat, "bg05_Box2", WELL_CENTRE},
    // The start screen.
    {"start screen PLAY", &ZL_Static::bitmapFontGoldFormat, "btn_Default", BUTTON_FACE},
    // The skill-unlock dialog.
    {"skill dialog title and price", &ZL_Static::bitmapFontGoldFormat, "bg06_Box", DIALOG_CENTRE},
    {"skill dialog description", &ZL_Static::bitmapFontWhiteDesc, "bg06_Box", DIALOG_CENTRE},
    {"skill dialog effect", &ZL_Static::bitmapFontGoldDesc, "bg06_Box", DIALOG_CENTRE},
    // The new-item notice.
    {"new-item title", &ZL_Static::bitmapFontGoldFormat, "bg06_Box2", SMALL_BOX_CENTRE},
    {"new-item prompt", &ZL_Static::bitmapFontWhiteDesc, "bg06_Box2", SMALL_BOX_CENTRE},
    // The worker list's rows and the slot panel.
    {"worker name", &ZL_Static::bitmapFontUpgradeNameFormat, "bg_TitleBuild", TITLE_BAND},
    {"worker level", &THEME_LABEL, "bg_LevelBuild", WHOLE},
    {"worker button caption", &ZL_Static::bitmapFontGoldFormat, "btn_Default", BUTTON_FACE},
    {"worker button caption held down", &ZL_Static::bitmapFontGoldFormat, "btn_DefaultDown", BUTTON_FACE},
    {"worker button caption disabled", &ZL_Static::bitmapFontGoldFormat, "btn_DefaultDisabled", BUTTON_FACE},
    {"worker button price", &THEME_LABEL, "btn_Default", BUTTON_FACE},
    {"worker button price disabled", &THEME_LABEL, "btn_DefaultDisabled", BUTTON_FACE},
    // The zoomed-out view's depth mark and centre mark, on their plates.
    {"zoom view YOU ARE HERE and depth", &ZL_Static::bitmapFontDepthFormat, "bg_DepthLabel", DEPTH_PLATE_CENTRE},
    {"zoom view Earth's Center", &ZL_Static::bitmapFontSkyRightFormat, "bg_DepthLabel", DEPTH_PLATE_CENTRE},
    // The boost list's rows: the level on its widened plate, BOOST UP.
    {"boost level", &THEME_LABEL, "bg_LevelBuild", WHOLE},
    {"BOOST UP caption", &ZL_Static::bitmapFontGoldFormat, "btn_Default", BUTTON_FACE},
    {"BOOST UP caption disabled", &ZL_Static::bitmapFontGoldFormat, "btn_DefaultDisabled", BUTTON_FACE},
    {"BOOST UP price", &THEME_LABEL, "btn_Default", BUTTON_FACE},
    {"BOOST UP price disabled", &THEME_LABEL, "btn_DefaultDisabled", BUTTON_FACE},
    // The mole rat's HOLD, on its tag under the sack.
    {"mole rat HOLD", &ZL_Static::bitmapFontRedFormat, "bg_MoleHoldTag", TAG_CENTRE},
    // The found-item dialog.
    {"found-item title", &ZL_Static::bitmapFontGoldFormat, "bg06_Box", DIALOG_CENTRE},
    {"found-item text", &ZL_Static::bitmapFontWhiteCenterDesc, "bg06_Box", DIALOG_CENTRE},
    // The artifact description panel and pop-up, and the card tile's letters
    // on every grade's background.
    {"artifact name", &ZL_Static::bitmapFontUpgradeNameFormat, "bg_TitleBuild", TITLE_BAND},
    {"artifact level", &ZL_Static::bitmapFontGoldRightFormat, "bg_LevelBuild", WHOLE},
    {"artifact button caption", &ZL_Static::bitmapFontGoldFormat, "btn_Default", BUTTON_FACE},
    {"artifact button caption held down", &ZL_Static::bitmapFontGoldFormat, "btn_DefaultDown", BUTTON_FACE},
    {"card grade letter, grade F", &ZL_Static::bitmapFontGoldFormat, "bg_CardF0001", CARD_BACK_CORNER},
    {"card level, grade F", &ZL_Static::bitmapFontWhiteDesc, "bg_CardF0001", CARD_BACK_CORNER},
    {"card grade letter, grade E", &ZL_Static::bitmapFontGoldFormat, "bg_CardE0001", CARD_BACK_CORNER},
    {"card level, grade E", &ZL_Static::bitmapFontWhiteDesc, "bg_CardE0001", CARD_BACK_CORNER},
    {"card grade letter, grade D", &ZL_Static::bitmapFontGoldFormat, "bg_CardD0001", CARD_BACK_CORNER},
    {"card level, grade D", &ZL_Static::bitmapFontWhiteDesc, "bg_CardD0001", CARD_BACK_CORNER},
    {"card grade letter, grade C", &ZL_Static::bitmapFontGoldFormat, "bg_CardC0001", CARD_BACK_CORNER},
    {"card level, grade C", &ZL_Static::bitmapFontWhiteDesc, "bg_CardC0001", CARD_BACK_CORNER},
    {"card grade letter, grade B", &ZL_Static::bitmapFontGoldFormat, "bg_CardB0001", CARD_BACK_CORNER},
    {"card level, grade B", &ZL_Static::bitmapFontWhiteDesc, "bg_CardB0001", CARD_BACK_CORNER},
    {"card grade letter, grade A", &ZL_Static::bitmapFontGoldFormat, "bg_CardA0001", CARD_BACK_CORNER},
    {"card level, grade A", &ZL_Static::bitmapFontWhiteDesc, "bg_CardA0001", CARD_BACK_CORNER},
    {"card grade letter, grade S", &ZL_Static::bitmapFontGoldFormat, "bg_CardS0001", CARD_BACK_CORNER},
    {"card level, grade S", &ZL_Static::bitmapFontWhiteDesc, "bg_CardS0001", CARD_BACK_CORNER},

    {"journal tile caption", &ZL_Static::bitmapFontGoldFormat, "bg05_Box2", WELL_CENTRE},
    {"achievement name, light row", &ZL_Static::bitmapFontPinkFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"achievement name, dark row", &ZL_Static::bitmapFontPinkFormat, "bg05_Box2", WELL_CENTRE},
    {"achievement condition and percentage, light row", &THEME_LABEL, "bg05_Box", TUTORIAL_CENTRE},
    {"achievement condition and percentage, dark row", &THEME_LABEL, "bg05_Box2", WELL_CENTRE},
    {"achievement reward and ACHIEVED, light row", &ZL_Static::bitmapFontGoldFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"achievement reward and ACHIEVED, dark row", &ZL_Static::bitmapFontGoldFormat, "bg05_Box2", WELL_CENTRE},
    {"achievement pop-up title and reward", &ZL_Static::bitmapFontGoldFormat, "bg06_Box2", SMALL_BOX_CENTRE},
    {"achievement pop-up name", &ZL_Static::bitmapFontPinkFormat, "bg06_Box2", SMALL_BOX_CENTRE},
    {"achievement pop-up condition", &THEME_LABEL, "bg06_Box2", SMALL_BOX_CENTRE},
    // The stash's stored-chest counts, at the chest's bottom-right corner.
    {"stash chest count, platinum", &ZL_Static::bitmapFontWhiteDesc, "PlatinumChest", Area{20, 16, 12, 12}},
    {"stash chest count, gold", &ZL_Static::bitmapFontWhiteDesc, "TreasureChest-Gold", Area{20, 16, 12, 12}},
    {"stash chest count, silver", &ZL_Static::bitmapFontWhiteDesc, "TreasureChest-Silver", Area{20, 16, 12, 12}},
    {"stash chest count, bronze", &ZL_Static::bitmapFontWhiteDesc, "TreasureChest-Bronze", Area{20, 16, 12, 12}},
    {"combo list worker names, light row", &ZL_Static::bitmapFontPinkFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"combo list worker names, dark row", &ZL_Static::bitmapFontPinkFormat, "bg05_Box2", WELL_CENTRE},
    {"combo list boost text, light row", &ZL_Static::bitmapFontGoldFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"combo list boost text, dark row", &ZL_Static::bitmapFontGoldFormat, "bg05_Box2", WELL_CENTRE},
    {"credits A Game by", &THEME_LABEL, "bg05_Box", TUTORIAL_CENTRE},
    {"credits role caption", &ZL_Static::bitmapFontWhiteCenterFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"credits names", &ZL_Static::bitmapFontGoldCenterFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"credits studio name", &ZL_Static::bitmapFontGoldFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"help page title", &ZL_Static::bitmapFontUpgradeNameFormat, "bg_TitleBuild", TITLE_BAND},
    {"statistics caption, light row", &ZL_Static::bitmapFontPinkFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"statistics caption, dark row", &ZL_Static::bitmapFontPinkFormat, "bg05_Box2", WELL_CENTRE},
    {"statistics value, light row", &ZL_Static::bitmapFontGoldRightFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"statistics value, dark row", &ZL_Static::bitmapFontGoldRightFormat, "bg05_Box2", WELL_CENTRE},
    {"options MUSIC and SFX captions", &THEME_LABEL, "bg05_Box", TUTORIAL_CENTRE},
    {"options button texts", &ZL_Static::bitmapFontGoldFormat, "bg05_Box2", WELL_CENTRE},
    {"shop price on BUY", &THEME_LABEL, "btn_Default", BUTTON_FACE},
    {"shop X10 on the bronze chest", &ZL_Static::bitmapFontWhiteRightFormat, "icon_ItemShopChest01", SHOP_X10},
    {"shop X10 on the silver chest", &ZL_Static::bitmapFontWhiteRightFormat, "icon_ItemShopChest02", SHOP_X10},
    {"shop X10 on the gold chest", &ZL_Static::bitmapFontWhiteRightFormat, "icon_ItemShopChest03", SHOP_X10},
    {"shop X10 on the platinum chest", &ZL_Static::bitmapFontWhiteRightFormat, "icon_ItemShopChest04", SHOP_X10},
    {"premium pack reward, light row", &ZL_Static::bitmapFontGoldDoubleFormat, "bg05_Box", TUTORIAL_CENTRE},
    {"premium pack reward, dark row", &ZL_Static::bitmapFontGoldDoubleFormat, "bg05_Box2", WELL_CENTRE},
    {"premium BUY price", &PREMIUM_PRICE, "btn_Default", BUTTON_FACE},
    {"premium BUY price pressed", &PREMIUM_PRICE, "btn_DefaultDown", BUTTON_FACE},
    {"Combine tab COMBINE", &ZL_Static::bitmapFontGoldFormat, "btn_Default", BUTTON_FACE},
    {"Combine tab COMBINE held down", &ZL_Static::bitmapFontGoldFormat, "btn_DefaultDown", BUTTON_FACE},
    {"enhance tab Add Material", &THEME_BUTTON_LABEL, "btn_Default", BUTTON_FACE},
    {"enhance tab Add Material held down", &THEME_BUTTON_LABEL, "btn_DefaultDown", BUTTON_FACE},
    {"enhance tab ENHANCE", &ZL_Static::bitmapFontGoldFormat, "btn_Default", BUTTON_FACE},
    {"enhance tab ENHANCE held down", &ZL_Static::bitmapFontGoldFormat, "btn_DefaultDown", BUTTON_FACE},
    {"artifact screen tab names", &THEME_BUTTON_LABEL, "btn_Default", BUTTON_FACE},
    {"artifact screen tab names pressed", &THEME_BUTTON_LABEL, "btn_DefaultDown", BUTTON_FACE},
    {"artifact screen current tab's name", &THEME_BUTTON_LABEL, "btn_DefaultDisabled", BUTTON_FACE},
};

// The colour under a text: the most frequent opaque colour of the area. The
// box art is flat-filled pixel art, so that is the fill the letters stand
// on; an average would be pulled towards the rim, shadow and rivet pixels
// that the text never covers, and the darkest or lightest pixel would let a
// single highlight decide. Half-transparent pixels are edge smoothing, not
// fill. nullopt when the area holds no opaque pixel.
std::optional<uint32_t> dominantColour(const qp::Bitmap& picture) {
    std::map<uint32_t, int> count;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t p = picture.pixel(x, y);
            if ((p & 0xFF) == 0xFF) ++count[p >> 8];
        }
    if (count.empty()) return std::nullopt;
    return std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

class TextContrast : public qtest::ServicesTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(
            qtest::openSuiteScreen(64, 64, qtest::GeneratedAssets::Font::Skipped, s_backend, s_assets));
        s_sheet = qp::Bitmap::loadPng(std::string(QUARVEL_ASSET_DIR) + "/textureatlas.png");
    }
    static void TearDownTestSuite() {
        s_sheet.reset();
        qtest::closeSuiteScreen(s_backend, s_assets);
    }

    void SetUp() override {
        qtest::ServicesTest::SetUp();
        resetRegistry();
        ASSERT_TRUE(s_sheet) << "textureatlas.png does not load";
        // A real start-up on the shipped tables makes the formats and the theme.
        qp::AssetManager& assets = s_assets->manager();
        ZL_Static::enqueueTables(assets, std::string(QUARVEL_ASSET_DIR) + "/tables");
        assets.loadAll();
        ASSERT_TRUE(assets.errors().empty()) << assets.errors().front();
        ZL_World::assetManager = s_assets->sharedManager();
        ASSERT_EQ(ZL_Static::init(assets), "");
        THEME_LABEL = qp::ui::Theme::current().labelFormat();
        THEME_BUTTON_LABEL = qp::ui::Theme::current().buttonLabelFormat();
    }
    void TearDown() override {
        resetRegistry();
        ZL_World::assetManager.reset();
        qtest::ServicesTest::TearDown();
    }
    static void resetRegistry() {
        tablefixture::clearRegistry();
        ZL_Hooks::clear();
        ZL_AndroidIAB::reset();
        ZL_RewardAds::reset();
        qp::services::BillingService::install(nullptr);
        qp::services::RewardedAdService::install(nullptr);
        qp::services::RatePromptService::install(nullptr);
        qp::services::NotificationService::install(nullptr);
        qp::ui::Theme::install(nullptr);
        qp::defaultJuggler().purge();
    }

    // The named picture as drawn, untrimmed; empty when the atlas lacks it.
    static qp::Bitmap picture(const std::string& name) {
        if (!s_assets->manager().hasTexture(name)) return {};
        qp::TexturePtr t = s_assets->manager().getTexture(name);
        const qp::Rect& r = t->region();
        qp::Bitmap out(static_cast<int>(t->width()), static_cast<int>(t->height()));
        out.blit(s_sheet->cropped(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                  static_cast<int>(r.height)),
                 static_cast<int>(t->offsetX()), static_cast<int>(t->offsetY()));
        return out;
    }

    static inline std::unique_ptr<qp::RenderBackend> s_backend;
    static inline std::unique_ptr<qtest::GeneratedAssets> s_assets;
    static inline std::optional<qp::Bitmap> s_sheet;
};

TEST_F(TextContrast, EveryTextReachesFourAndAHalfToOneOnItsBox) {
    for (const TextOnPicture& pair : PAIRS) {
        SCOPED_TRACE(std::string(pair.text) + " on " + pair.picture);
        const qp::Bitmap whole = picture(pair.picture);
        ASSERT_FALSE(whole.empty()) << "no picture " << pair.picture << " in the atlas";
        const Area a = pair.area.value_or(Area{0, 0, whole.width(), whole.height()});
        ASSERT_TRUE(a.w > 0 && a.h > 0 && whole.contains(a.x, a.y) && whole.contains(a.x + a.w - 1, a.y + a.h - 1))
            << "the text's area lies outside the " << whole.width() << " x " << whole.height() << " picture";
        const std::optional<uint32_t> under = dominantColour(whole.cropped(a.x, a.y, a.w, a.h));
        ASSERT_TRUE(under) << "nothing opaque under the text";
        const uint32_t text = pair.format->color;
        // A translucent box takes on what lies behind it: it must hold on the
        // darkest and on the lightest backdrop.
        const double ratio = pair.alpha >= 1 ? contrast(text, *under)
                                             : std::min(contrast(text, over(*under, pair.alpha, 0x000000)),
                                                        contrast(text, over(*under, pair.alpha, 0xFFFFFF)));
        EXPECT_GE(ratio, 4.5) << hex(text) << " on " << hex(*under) << " (at alpha " << pair.alpha << ") is only "
                              << ratio << " : 1";
    }
}

// Texts drawn straight on a screen's plain background, not on a box.
TEST_F(TextContrast, TextsOnTheScreenBackgroundReachFourAndAHalfToOne) {
    const struct {
        const char* text;
        const qp::TextFormat* format;
        uint32_t background;
    } rows[] = {
        {"help page text", &ZL_Static::bitmapFontWhiteCenterDesc, ZL_MenuFrame::BACKGROUND_COLOR},
        {"credits terms sentence", &ZL_Static::bitmapFontWhiteCenterFormat, ZL_MenuFrame::BACKGROUND_COLOR},
        {"credits page addresses", &ZL_Static::bitmapFontGoldCenterFormat, ZL_MenuFrame::BACKGROUND_COLOR},
    };
    for (const auto& row : rows) {
        const double ratio = contrast(row.format->color, row.background);
        EXPECT_GE(ratio, 4.5) << row.text << ": " << hex(row.format->color) << " on " << hex(row.background)
                              << " is only " << ratio << " : 1";
    }
}

}  // namespace
