/*
 * Builds and refreshes the shared frame of the full-screen menus from a table that gives each
 * screen its title, first value cell and kind of content. The create steps append their pieces to
 * the screen's root, so the order of calls is the drawing order, and build() picks that order from
 * the table row. Pieces not built stay null, and both refresh and resize skip them, so a screen
 * may build only some of them. The buttons get their place only in resize(), whereas the header
 * and value panel are placed while they are created.
 */
#include "p_menuBar/ZL_MenuFrame.h"

#include <cmath>

#include "p_engine/p_menuBar/ZL_MenuBar.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/QuadBatch.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/TiledRowsLayout.h"
#include "qp/ui/VerticalLayout.h"

namespace {

using Content = ZL_MenuFrame::Content;
using FirstCell = ZL_MenuFrame::FirstCell;
using Screen = ZL_MenuFrame::Screen;

// Rows are found by their screen field, not by position, so their order is free except for the
// first, which variant() falls back on. The array's size is fixed: raise NUM_VARIANTS along with a
// new row. With fewer rows than that, the rest would be zero-filled, with a null title that
// build() can't turn into a string.
const std::array<ZL_MenuFrame::Variant, ZL_MenuFrame::NUM_VARIANTS> VARIANTS = {{
    {Screen::Journal, "TextJournal", FirstCell::Gold, false, Content::TiledGrid},
    {Screen::Achievements, "TextAchievements", FirstCell::Gold, false, Content::List},
    {Screen::Statistics, "TextStatistics", FirstCell::Gold, false, Content::List},
    {Screen::Options, "TextOption", FirstCell::Gold, false, Content::ScreenContent},
    {Screen::Credits, "TextCredit", FirstCell::Gold, false, Content::CentredList},
    {Screen::Help, "TextHelp", FirstCell::Gold, false, Content::ScreenContent},
    {Screen::Shop, "TextShop", FirstCell::Gold, false, Content::List},
    {Screen::Premium, "TextPremium", FirstCell::Gold, false, Content::List},
    {Screen::Combolist, "TextCombolist", FirstCell::Gold, false, Content::List},
    {Screen::Upgrades, "TextUpgrades", FirstCell::Gold, true, Content::ScrollingList},
    {Screen::Boosts, "TextBoosts", FirstCell::Derevevi, true, Content::ScrollingList},
    {Screen::Artifacts, "", FirstCell::Gold, false, Content::ScreenContent},
}};

// TextBG is 16 x 16 with a 4-pixel rim.
const qp::Rect CELL_GRID{4, 4, 8, 8};
// Unscaled units inside a cell: the first two count from its left edge, the last from its right
// edge.
constexpr double CELL_ICON_LEFT = 2, CELL_CAPTION_LEFT = 20, CELL_VALUE_RIGHT = 4;

// A strip stretched across the screen and scaled by S downwards.
std::shared_ptr<qp::Image> headerStrip(double y) {
    auto strip = std::make_shared<qp::Image>(ZL_World::texture("bg_TitleHeader"));
    strip->setPosition(0, y);
    strip->setScaleY(ZL_World::screenScale());
    // The picture's own width divides the screen's, so a strip without a texture keeps its
    // horizontal scale.
    if (strip->texture()) strip->setScaleX(ZL_World::GAME_WIDTH / strip->texture()->width());
    strip->setTouchable(false);
    return strip;
}

// Right-aligns by the label's measured width, so it must run again after each change of text. In a
// 120-wide cell a value 30 wide starts at 120 - 4 - 30 = 86.
void placeValue(qp::ui::Label& value, double cellWidth = ZL_MenuFrame::CELL_WIDTH) {
    value.setPosition(cellWidth - CELL_VALUE_RIGHT - value.width(),
                      std::round((ZL_MenuFrame::CELL_HEIGHT - value.height()) / 2));
}

// Compares the formatted text, not the number: a value that changes without altering what is shown
// costs no new layout. A null label, such as the density's where that cell was not built, is
// skipped.
void setValue(const std::shared_ptr<qp::ui::Label>& label, double value,
              double cellWidth = ZL_MenuFrame::CELL_WIDTH) {
    if (!label) return;
    std::string text = ZL_Static::convertNum(std::floor(value));
    if (text == label->text()) return;
    label->setText(std::move(text));
    placeValue(*label, cellWidth);
}

}  // namespace

const std::array<ZL_MenuFrame::Variant, ZL_MenuFrame::NUM_VARIANTS>& ZL_MenuFrame::variants() { return VARIANTS; }

const ZL_MenuFrame::Variant& ZL_MenuFrame::variant(Screen screen) {
    for (const Variant& v : VARIANTS)
        if (v.screen == screen) return v;
    // A screen without a row gets the first one, the journal's.
    return VARIANTS.front();
}

ZL_MenuFrame::ZL_MenuFrame(ZL_MenuBar& screen) : m_screen(&screen) {}

ZL_MenuFrame::~ZL_MenuFrame() { destroyListeners(); }

// Dereferenced by every create step, so the screen's sprite must exist before the first of them.
qp::Sprite& ZL_MenuFrame::root() const { return *m_screen->sprite(); }

void ZL_MenuFrame::build(const Variant& variant) {
    createBackground();
    // A list under the header has to enter the root before the title does. ScreenContent matches
    // neither this test nor the grid's below, so no list is made for it.
    const bool listUnderHeader = variant.content == Content::List || variant.content == Content::ScrollingList ||
                                 variant.content == Content::CentredList;
    if (listUnderHeader) createContentList(variant.content);
    createTitle(variant.title);
    createGoldDiamond(variant.firstCell, variant.buyMultipleButton);
    createBackButton();
    if (variant.content == Content::TiledGrid) createContentList(variant.content);
    resize();
}

// Has no built-once check, unlike the other create steps: call it once and first, since a later
// quad would be appended above everything already in the root.
void ZL_MenuFrame::createBackground(uint32_t color) {
    m_background = std::make_shared<qp::Quad>(ZL_World::GAME_WIDTH, ZL_World::GAME_HEIGHT, color);
    // Opaque over the whole screen: while the menu is up, the play screen
    // under it is not drawn.
    m_background->setBackdrop(true);
    root().addChild(m_background);
}

void ZL_MenuFrame::createTitle(const std::string& titleTexture) {
    if (m_titleSprite) return;
    const double s = ZL_World::screenScale();
    const double w = ZL_World::GAME_WIDTH;
    m_titleSprite = std::make_shared<qp::Sprite>();
    m_titleSprite->setTouchable(false);
    root().addChild(m_titleSprite);

    m_topStrip = headerStrip(0);
    m_titleSprite->addChild(m_topStrip);
    // Exact multiples of S, so the pieces meet without a seam.
    const double bandTop = m_topStrip->height();
    const double bandBottom = bandTop + BAND_HEIGHT * s;
    m_band = std::make_shared<qp::Quad>(w, bandBottom - bandTop, BAND_COLOR);
    m_band->setPosition(0, bandTop);
    m_titleSprite->addChild(m_band);
    m_bottomStrip = headerStrip(bandBottom);
    m_titleSprite->addChild(m_bottomStrip);

    // Without a title the arrow row and title picture stay null, so users of their accessors must
    // check.
    if (titleTexture.empty()) return;
    qp::TexturePtr arrow = ZL_World::texture("ArrowTexture");
    m_arrowRow = std::make_shared<qp::QuadBatch>();
    if (arrow) {
        const double aw = arrow->width() * s, ah = arrow->height() * s;
        // The row is as wide as its whole arrows, so its left end may be negative: 8 arrows of 64
        // on a screen of 480 make 512, and the row starts at -16.
        const int n = arrowCount(w, arrow->width(), s);
        for (int i = 0; i < n; ++i) m_arrowRow->addImage(arrow, i * aw, 0, s);
        // Centred across the screen, a little wider or narrower than it.
        m_arrowRow->setPosition(std::round((w - n * aw) / 2), bandBottom - ah);
    }
    m_titleSprite->addChild(m_arrowRow);

    m_titlePicture = std::make_shared<qp::Image>(ZL_World::texture(titleTexture));
    m_titlePicture->setScale(s);
    // Standing on the arrow row, its foot on the band's lower edge, clear of
    // the value panel above.
    m_titlePicture->setPosition(std::round((w - m_titlePicture->width()) / 2),
                                std::round(bandBottom - m_titlePicture->height()));
    m_titleSprite->addChild(m_titlePicture);
}

// Rounds to the nearest count: 480 / (32 * 2) = 7.5 gives 8. The negated test also turns away a
// NaN step, which a plain "step <= 0" would let through to the division.
int ZL_MenuFrame::arrowCount(double screenWidth, double arrowWidth, double scale) {
    const double step = arrowWidth * scale;
    if (!(step > 0)) return 0;
    return static_cast<int>(std::floor(screenWidth / step + 0.5));
}

// Works in unscaled units, as the panel that holds the cells carries the scale. The panel must
// already exist, because the cell is added to it here. The new value label is handed back through
// valueLabel, which callers bind to the member that updateGoldDiamond() later writes to.
std::shared_ptr<qp::Sprite> ZL_MenuFrame::makeCell(double x, double y, const std::string& icon,
                                                   const std::string& caption, bool derevevi,
                                                   const std::string& placeholder,
                                                   std::shared_ptr<qp::ui::Label>& valueLabel, double width) {
    auto cell = std::make_shared<qp::Sprite>();
    cell->setPosition(x, y);
    auto box = std::make_shared<qp::NineSliceImage>(ZL_World::texture("TextBG"), CELL_GRID);
    box->setSize(width, CELL_HEIGHT);
    cell->addChild(box);
    auto iconImage = std::make_shared<qp::Image>(ZL_World::texture(icon));
    iconImage->setPosition(CELL_ICON_LEFT, std::round((CELL_HEIGHT - iconImage->height()) / 2));
    cell->addChild(iconImage);
    auto captionLabel = std::make_shared<qp::ui::Label>(
        caption, derevevi ? ZL_Static::bitmapFontPinkFormat : ZL_Static::bitmapFontGoldFormat);
    captionLabel->setPosition(CELL_CAPTION_LEFT, std::round((CELL_HEIGHT - captionLabel->height()) / 2));
    cell->addChild(captionLabel);
    valueLabel = std::make_shared<qp::ui::Label>(placeholder, ZL_Static::bitmapFontWhiteRightFormat);
    placeValue(*valueLabel, width);
    cell->addChild(valueLabel);
    m_currencySprite->addChild(cell);
    return cell;
}

void ZL_MenuFrame::createGoldDiamond(FirstCell firstCell, bool buyMultipleButton) {
    if (m_currencySprite) return;
    // Remembered so that updateGoldDiamond() feeds this cell the value its icon and caption
    // announce; m_goldSprite and m_goldLabel serve for either kind.
    m_firstCell = firstCell;
    const double s = ZL_World::screenScale();
    m_currencySprite = std::make_shared<qp::Sprite>();
    // The panel only shows values; touches go to whatever lies beneath.
    m_currencySprite->setTouchable(false);
    root().addChild(m_currencySprite);
    if (firstCell == FirstCell::Derevevi) {
        m_goldSprite = makeCell(0, 0, "icon_AttribDerevevi", "Derevevi", true, DEREVEVI_PLACEHOLDER, m_goldLabel);
    } else {
        m_goldSprite = makeCell(0, 0, "icon_AttribGold", "Gold", false, GOLD_PLACEHOLDER, m_goldLabel);
    }
    m_diamondSprite = makeCell(CELL_WIDTH, 0, "icon_AttribDiamond", "Diamond", false, VALUE_PLACEHOLDER, m_diamondLabel);
    m_dpsSprite = makeCell(0, CELL_HEIGHT, "icon_AttribDmgsec", "Dmg/s", false, VALUE_PLACEHOLDER, m_dpsLabel);
    m_dpcSprite = makeCell(CELL_WIDTH, CELL_HEIGHT, "icon_AttribDmgclick", "Dmg/clk", false, VALUE_PLACEHOLDER,
                           m_dpcLabel);
    // Scaling the whole panel scales its cells. On a screen 640 wide at scale 2 the two columns
    // take 480, so the panel starts at x = 80 and y = 14.
    m_currencySprite->setScale(s);
    m_currencySprite->setPosition(std::round((ZL_World::GAME_WIDTH - 2 * CELL_WIDTH * s) / 2),
                                  std::round(PANEL_TOP * s));

    if (!buyMultipleButton) return;
    // A dark wooden well, so the gold label reads on it.
    qp::ui::ButtonSkin skin;
    // The four states share one picture and grid and differ only in their colour value.
    skin.up = {"bg05_Box2", qp::Rect{8, 8, 16, 16}};
    skin.hover = {"bg05_Box2", qp::Rect{8, 8, 16, 16}, 0xFFE8C8};
    skin.down = {"bg05_Box2", qp::Rect{8, 8, 16, 16}, 0xB0B0B0};
    skin.disabled = {"bg05_Box2", qp::Rect{8, 8, 16, 16}, 0x808080};
    m_buttonXTime = std::make_shared<qp::ui::Button>(skin);
    m_buttonXTime->setName(XTIME_BUTTON_NAME);
    m_buttonXTime->setSize(XTIME_WIDTH, XTIME_HEIGHT);
    m_buttonXTime->setScale(s);
    auto label = std::make_shared<qp::ui::Label>("x1", ZL_Static::bitmapFontGoldCenterFormat);
    label->setWrapWidth(XTIME_WIDTH);
    // One unit above the rounded centre: a label 9 high gets round(5.5) - 1 = 5.
    label->setPosition(0, std::round((XTIME_HEIGHT - label->height()) / 2) - 1);
    m_buttonXTime->addLabel(XTIME_LABEL_NAME, label);
    m_labelXTimes = label;
    // Goes into the root rather than the panel, which takes no touches. It has no position yet: a
    // screen that calls this step without build() must call resize() afterwards.
    root().addChild(m_buttonXTime);
}

// Does nothing before the panel exists. The cell sits at y = 36, right below two rows of 18, and
// its width of 240 spans both columns.
void ZL_MenuFrame::createDensityCell() {
    if (!m_currencySprite || m_densitySprite) return;
    m_densitySprite = makeCell(0, 2 * CELL_HEIGHT, "icon_AttribDensity", "Density", false, VALUE_PLACEHOLDER,
                               m_densityLabel, DENSITY_CELL_WIDTH);
}

void ZL_MenuFrame::createBackButton() {
    if (m_buttonClose) return;
    m_buttonClose = qp::ui::Button::bare();
    m_buttonClose->setName("buttonClose");
    m_buttonClose->setSize(BACK_BUTTON_SIZE, BACK_BUTTON_SIZE);
    m_buttonClose->setIcon(std::make_shared<qp::Image>(ZL_World::texture("IconBack")));
    m_buttonClose->setScale(ZL_World::screenScale());
    root().addChild(m_buttonClose);
    // Weak: the button may outlive its screen in a running dispatch.
    std::weak_ptr<ZL_MenuBar> screen = m_screen->weak_from_this();
    // The weak pointer is empty until a shared_ptr owns the screen, so a button made in the
    // screen's constructor would do nothing when pressed. The lock keeps the screen alive until
    // hide() returns.
    m_closeListener = m_buttonClose->addEventListener(qp::Event::TRIGGERED, [screen](qp::Event&) {
        if (std::shared_ptr<ZL_MenuBar> alive = screen.lock()) alive->hide();
    });
}

std::shared_ptr<qp::ui::ScrollContainer> ZL_MenuFrame::createContentList(Content content) {
    // An existing list is returned as it is, even when another kind is asked for.
    if (m_contentList) return m_contentList;
    m_contentKind = content;
    m_contentList = std::make_shared<qp::ui::ScrollContainer>();
    m_contentList->setHorizontalScrollPolicy(qp::ui::ScrollPolicy::Off);
    if (content == Content::TiledGrid) {
        m_contentList->setLayout(std::make_shared<qp::ui::TiledRowsLayout>());
        m_contentList->setScrollBarDisplayMode(qp::ui::ScrollBarDisplayMode::Float);
    } else {
        auto layout = std::make_shared<qp::ui::VerticalLayout>();
        if (content == Content::CentredList) layout->setHorizontalAlign(qp::ui::HorizontalAlign::Center);
        m_contentList->setLayout(layout);
        m_contentList->setScrollBarDisplayMode(qp::ui::ScrollBarDisplayMode::Fixed);
    }
    m_contentList->setVerticalScrollPolicy(content == Content::ScrollingList ? qp::ui::ScrollPolicy::On
                                                                             : qp::ui::ScrollPolicy::Auto);
    root().addChild(m_contentList);
    // Gives the new list its place and size at once; pieces that are not built yet are skipped.
    resize();
    return m_contentList;
}

std::shared_ptr<qp::ui::ScrollContainer> ZL_MenuFrame::replaceContentList() {
    if (!m_contentList) return nullptr;
    // The move leaves the member null, without which createContentList() would return the old
    // list. The local pointer keeps the old list alive while it is emptied and detached.
    const std::shared_ptr<qp::ui::ScrollContainer> old = std::move(m_contentList);
    // Must be read before the list leaves its parent. With the list at 1 of 5 children, the new
    // one is appended at 4 and then moved back to 1, under the header again.
    const int index = root().getChildIndex(old.get());
    old->removeItems();
    old->removeFromParent();
    createContentList(m_contentKind);
    if (index >= 0) root().setChildIndex(m_contentList.get(), index);
    return m_contentList;
}

void ZL_MenuFrame::updateGoldDiamond() {
    setValue(m_goldLabel, m_firstCell == FirstCell::Derevevi ? ZL_Status::derevevi() : ZL_Status::gold());
    setValue(m_diamondLabel, ZL_Status::diamond());
    setValue(m_dpsLabel, ZL_Status::dps);
    setValue(m_dpcLabel, ZL_Status::dpc);
    setValue(m_densityLabel, ZL_Status::hp, DENSITY_CELL_WIDTH);
}

void ZL_MenuFrame::resize() {
    const double s = ZL_World::screenScale();
    const double w = ZL_World::GAME_WIDTH, h = ZL_World::GAME_HEIGHT;
    if (m_background) {
        m_background->setPosition(0, 0);
        m_background->setWidth(w);
        m_background->setHeight(h);
    }
    // At width 640 and scale 2 this is 640 - 37 * 2 = 566. The buy-multiple button starts at 640 -
    // 45 * 2 = 550, and both end at 630.
    const double buttonX = std::round(w - (BACK_BUTTON_SIZE + BACK_BUTTON_RIGHT) * s);
    if (m_buttonClose) {
        m_buttonClose->setScale(s);
        m_buttonClose->setPosition(buttonX, std::round(BACK_BUTTON_TOP * s));
    }
    if (m_buttonXTime) {
        m_buttonXTime->setScale(s);
        m_buttonXTime->setPosition(std::round(w - (XTIME_WIDTH + BACK_BUTTON_RIGHT) * s),
                                   std::round((BACK_BUTTON_TOP + BACK_BUTTON_SIZE + XTIME_GAP) * s));
    }
    if (m_contentList) {
        const double top = std::round(HEADER_HEIGHT * s);
        m_contentList->setPosition(0, top);
        // A screen shorter than the header gives the list height 0, not a negative one.
        m_contentList->setSize(w, h > top ? h - top : 0);
    }
}

// May run twice, from the screen and again from the destructor: the id is cleared, so the second
// call removes nothing.
void ZL_MenuFrame::destroyListeners() {
    if (m_buttonClose && m_closeListener) m_buttonClose->removeEventListener(m_closeListener);
    m_closeListener = 0;
}
