/*
 * Builds the journal's grid of tiles from one fixed table and turns a press on a tile into a
 * command string for the game state. A tile's place in the table is also its index in m_tiles and
 * the number its listener passes on, so the three stay in step. Opening and closing also swap the
 * tutorial hint out and back. While open, the per-frame update refreshes the frame's gold and
 * diamond display and checks whether another screen covers the journal, so its pieces can be
 * switched off without closing it.
 */
#include "p_menuBar/ZL_OtherMenuBar.h"

#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_menuBar/ZL_MenuFrame.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/display/Image.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/TiledRowsLayout.h"

namespace {

// The order here is the order of the tiles in the grid. The command strings go to doSomething()
// unchanged, so a renamed command must be changed on both sides.
const std::array<ZL_OtherMenuBar::Entry, ZL_OtherMenuBar::NUM_ENTRIES> ENTRIES = {{
    {"ARTIFACTS", "icon_MenuArtifacts", "showCollectible"},
    {"ACHIEVEMENTS", "icon_MenuAchievement", "showAchievement"},
    {"STATISTICS", "icon_MenuStatistic", "showStatistic"},
    {"PREMIUM", "icon_MenuShopPremium", "showPremium"},
    {"SHOP", "icon_MenuShop", "showShop"},
    {"OPTIONS", "icon_MenuOptions", "showOption"},
    {"CREDITS", "icon_MenuCredits", "showCredit"},
    {"COMBO LIST", "icon_MenuCombo", "showCombolist"},
    {"HELP", "icon_MenuHelp", "showHelp"},
}};

// A dark wooden well that lightens under the pointer and darkens when
// pressed, so a tile answers the finger.
qp::ui::ButtonSkin tileSkin() {
    const qp::Rect grid{8, 8, 16, 16};
    qp::ui::ButtonSkin skin;
    skin.up = {"bg05_Box2", grid};
    skin.hover = {"bg05_Box2", grid, 0xFFE8C8};
    skin.down = {"bg05_Box2", grid, 0xA0A0A0};
    skin.disabled = {"bg05_Box2", grid, 0x808080};
    return skin;
}

// Everything is placed in design units. The caption hangs below the icon, so a taller icon pushes
// it down: an icon 40 wide and 40 high stands at x 30, y 20, and its caption starts at y 70.
std::shared_ptr<qp::ui::Button> makeTile(const ZL_OtherMenuBar::Entry& entry) {
    using Bar = ZL_OtherMenuBar;
    auto tile = std::make_shared<qp::ui::Button>(tileSkin());
    tile->setName(entry.caption);
    tile->setSize(Bar::TILE_SIZE, Bar::TILE_SIZE);
    auto icon = std::make_shared<qp::Image>(ZL_World::texture(entry.icon));
    icon->setName("icon");
    // Keeps the icon from taking the touch meant for the tile beneath it.
    icon->setTouchable(false);
    icon->setPosition(std::round((Bar::TILE_SIZE - icon->width()) / 2), Bar::ICON_TOP);
    tile->addChild(icon);
    auto caption = std::make_shared<qp::ui::Label>(entry.caption, ZL_Static::bitmapFontGoldFormat);
    caption->setPosition(std::round((Bar::TILE_SIZE - caption->width()) / 2),
                         Bar::ICON_TOP + icon->height() + Bar::CAPTION_GAP);
    tile->addLabel("labelCaption", caption);
    return tile;
}

}  // namespace

const std::array<ZL_OtherMenuBar::Entry, ZL_OtherMenuBar::NUM_ENTRIES>& ZL_OtherMenuBar::entries() {
    return ENTRIES;
}

// Counts up while one more tile and the gap before it still fit, and never returns less than 1.
// Two tiles need 226 units and three need 352, so a width of 320 gives 2 and exactly 352 gives 3.
int ZL_OtherMenuBar::tilesPerRow(double widthInUnits) {
    int n = 1;
    while ((n + 1) * TILE_SIZE + n * TILE_GAP <= widthInUnits) ++n;
    return n;
}

ZL_OtherMenuBar::ZL_OtherMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

// Defined here because the header only declares ZL_MenuFrame, and unique_ptr needs the full type
// to delete it.
ZL_OtherMenuBar::~ZL_OtherMenuBar() = default;

void ZL_OtherMenuBar::initSprite() {
    m_frame = std::make_unique<ZL_MenuFrame>(*this);
    m_frame->build(ZL_MenuFrame::variant(ZL_MenuFrame::Screen::Journal));
    const auto& grid = m_frame->contentList();
    grid->setVerticalScrollPolicy(qp::ui::ScrollPolicy::Auto);
    for (const Entry& entry : ENTRIES) {
        std::shared_ptr<qp::ui::Button> tile = makeTile(entry);
        grid->addItem(tile);
        m_tiles.push_back(std::move(tile));
    }
}

void ZL_OtherMenuBar::initListeners() {
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        // Captured by value, so the listener keeps its own number after the loop ends.
        const int index = static_cast<int>(i);
        listen(*m_tiles[i], qp::Event::TRIGGERED, [this, index] { onTileTriggered(index); });
    }
}

void ZL_OtherMenuBar::destroyListeners() {
    if (m_frame) m_frame->destroyListeners();
}

void ZL_OtherMenuBar::resize() {
    if (!m_frame) return;
    const double s = ZL_World::screenScale();
    m_frame->resize();
    // The tiles are scaled as wholes, while the layout works in unscaled lengths, hence the gap
    // times s below: at scale 2 a tile spans 200 and the gap 52.
    for (const auto& tile : m_tiles) tile->setScale(s);
    if (const auto& grid = m_frame->contentList()) {
        if (auto* layout = grid->layoutAs<qp::ui::TiledRowsLayout>()) {
            layout->setGap(TILE_GAP * s);
            layout->setPadding(qp::ui::Padding{TILE_GAP * s, 0, 0, 0});
            layout->setHorizontalAlign(qp::ui::HorizontalAlign::Center);
        }
        grid->invalidate();
    }
}

void ZL_OtherMenuBar::show() {
    m_sprite->setVisible(true);
    followCover();
    const int32_t step = ZL_Status::tutorialCounter;
    if (m_gameState && (step == 0 || step == 1)) m_gameState->doSomething("makeTutorialInvisible");
    ZL_AnalyticManager::getInstance().trackScreen("Journal Screen");
}

void ZL_OtherMenuBar::hide() {
    m_sprite->setVisible(false);
    // Comes before the game state check, so closing clicks even without a game state.
    ZL_Sound::playClickSfx();
    if (!m_gameState) return;
    // Read again at closing, so the hint put back is the one for the step reached by now.
    const int32_t step = ZL_Status::tutorialCounter;
    if (step == 0) m_gameState->doSomething("putTutorial0");
    else if (step == 1) m_gameState->doSomething("putTutorial1");
    m_gameState->doSomething("hideBuildDesc");
}

void ZL_OtherMenuBar::update(int) {
    if (!m_sprite->visible()) return;
    m_frame->updateGoldDiamond();
    followCover();
}

void ZL_OtherMenuBar::followCover() {
    // Screens open and close on touches and keys, which come before the
    // frame's updates, so this holds for the frame drawn next.
    bool covered = false;
    // A screen that has been destroyed no longer locks and counts as not covering.
    for (const auto& weak : m_coveringScreens)
        if (const std::shared_ptr<ZL_MenuBar> screen = weak.lock())
            covered = covered || (screen->sprite() && screen->sprite()->visible());
    // The children are touched only on a change. When the cover goes, every child is made visible,
    // so a piece hidden for another reason would reappear.
    if (covered == m_covered) return;
    m_covered = covered;
    for (int i = 0; i < m_sprite->numChildren(); ++i) m_sprite->childAt(i)->setVisible(!covered);
}

void ZL_OtherMenuBar::addCoveringScreen(const std::shared_ptr<ZL_MenuBar>& screen) {
    if (screen) m_coveringScreens.push_back(screen);
}

void ZL_OtherMenuBar::onTileTriggered(int index) {
    if (index < 0 || index >= NUM_ENTRIES) return;
    if (m_gameState) m_gameState->doSomething(ENTRIES[static_cast<size_t>(index)].command);
    ZL_Sound::playClickSfx();
}
