/*
 * Shows stored chests and artifacts as a scrolling grid above a docked description panel, and
 * turns taps into selection, material marking, chest opening or a discard question. refresh() is
 * the hub: it empties the grid, adds what the owner's flags let through, describes the selection
 * and lays everything out with placeTiles(), which resize() also uses. The grid exists only from
 * the first refresh() on, hence the m_grid checks. A finished press reaches tileTapped(); for a
 * chest, the dialog's event later lowers the stored count and refreshes. One frame image is shared
 * by the tiles and must come off before they are released.
 */
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardTile.h"
#include "p_menuBar/ZL_FoundItemMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescMenuBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_static/ZL_TutorialTargets.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/display/Image.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/ShownOnStage.h"
#include "qp/input/TouchEvent.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/PressTracker.h"
#include "qp/ui/ScrollContainer.h"
#include "qp/ui/TouchCancel.h"

namespace {

// pt_CardSelected: a 30 x 30 frame, its 14-pixel corners kept whole.
const qp::Rect FRAME_GRID{14, 14, 2, 2};
// How far the frame reaches past the picture on each side, in the tile's unscaled units: a 30 x 40
// picture gets a 34 x 44 frame at (-2, -2).
constexpr double FRAME_OUTSET = 2;

// The stored chests, best first: the stack's name (also the tier the
// chest record is made for), its picture, its counter and the event the
// own dialog sends when one of them became an artifact.
struct StackRow {
    const char* name;
    const char* picture;
    // Points at the live counter, so addStacks() reads and onChestOpened() lowers the same number
    // that ZL_Status holds.
    int32_t* stored;
    const std::string* event;
};
// Row order is grid order. The chest listeners are made from the same rows, so a tier's stack and
// its opening event stay paired.
const StackRow STACKS[] = {
    {"platinum", "PlatinumChest", &ZL_Status::chestPlatinumNum, &ZL_FoundItemMenuBar::CHEST_PLATINUM},
    {"gold", "TreasureChest-Gold", &ZL_Status::chestGoldNum, &ZL_FoundItemMenuBar::CHEST_GOLD},
    {"silver", "TreasureChest-Silver", &ZL_Status::chestSilverNum, &ZL_FoundItemMenuBar::CHEST_SILVER},
    {"bronze", "TreasureChest-Bronze", &ZL_Status::chestBronzeNum, &ZL_FoundItemMenuBar::CHEST_BRONZE},
};

// Tiles and stacks are both ZL_CustomSprite and are told apart by name alone, so no tier name in
// STACKS may equal ZL_CardTile::NAME.
bool isArtifactTile(const ZL_CustomSprite& child) { return child.name() == ZL_CardTile::NAME; }

// Compares addresses, not contents: two artifacts with the same id and level are still different
// entries.
bool contains(const std::vector<std::shared_ptr<ZL_Collectible>>& list, const ZL_Collectible& c) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == &c; });
}

// Every live stash: the tutorial's hand looks for the one whose USE shows.
std::set<ZL_InventoryCollectibleMenuBar*>& liveStashes() {
    // The pointers own nothing. initSprite() inserts a stash and its destructor erases it, so an
    // entry never outlives its object.
    static std::set<ZL_InventoryCollectibleMenuBar*> s;
    return s;
}

}  // namespace

ZL_InventoryCollectibleMenuBar::ZL_InventoryCollectibleMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_InventoryCollectibleMenuBar::~ZL_InventoryCollectibleMenuBar() {
    // This stash leaves the set before the test, so the shared tutorial target goes away with the
    // last stash and stays while another one lives.
    liveStashes().erase(this);
    if (liveStashes().empty()) ZL_TutorialTargets::remove(ZL_TutorialTargets::STASH_USE);
}

// Like the two getters below, it reads through m_panel and may be called only once initSprite()
// has made the panel.
const std::shared_ptr<qp::ui::Button>& ZL_InventoryCollectibleMenuBar::buttonUse() const { return m_panel->buttonUse(); }
const std::shared_ptr<qp::ui::Button>& ZL_InventoryCollectibleMenuBar::buttonCancel() const {
    return m_panel->buttonCancel();
}
const std::shared_ptr<qp::ui::Button>& ZL_InventoryCollectibleMenuBar::buttonDiscard() const {
    return m_panel->buttonDiscard();
}

// ------------------------------------------------------------ set-up

void ZL_InventoryCollectibleMenuBar::initSprite() {
    // Opaque below the header: nothing under the stash takes a touch.
    m_background = std::make_shared<qp::Quad>(1, 1, BACKGROUND_COLOR);
    m_background->setName("background");
    m_sprite->addChild(m_background);

    // Made without a parent: putFrameOn() hangs it on a tile when one is selected. It is
    // untouchable because it covers the tile and would otherwise become the target of the tap.
    m_selectionImage = std::make_shared<qp::NineSliceImage>(ZL_World::texture("pt_CardSelected"), FRAME_GRID);
    m_selectionImage->setName("selectionImage");
    m_selectionImage->setTouchable(false);
    m_selectionImage->setVisible(false);

    // The panel docks to the bottom of a container that starts at the
    // screen's top, while the stash itself stands below the header.
    m_panelLayer = std::make_shared<qp::Sprite>();
    m_panelLayer->setName("panelLayer");
    m_sprite->addChild(m_panelLayer);
    m_panel = ZL_MenuBar::create<ZL_ShowCollectibleDescMenuBar>(m_panelLayer, m_gameState);
    m_panel->buttonUse()->setVisible(false);
    m_panel->buttonCancel()->setVisible(false);
    m_panel->show();

    // Made on the stash's parent rather than on m_sprite, so the dialog does not take over the
    // stash's offset below the header.
    m_foundItem = ZL_MenuBar::create<ZL_FoundItemMenuBar>(m_parent, m_gameState);
    m_foundItem->hide();

    liveStashes().insert(this);
    publishTutorialTarget();
}

void ZL_InventoryCollectibleMenuBar::initListeners() {
    // USE has no listener here; an owner that offers it attaches its own through buttonUse().
    listen(*m_panel->buttonCancel(), qp::Event::TRIGGERED, [this] { hide(); });
    listen(*m_panel->buttonDiscard(), qp::Event::TRIGGERED, [this] { discard(); });
    for (const StackRow& row : STACKS) {
        int32_t* stored = row.stored;
        // The lambda keeps the counter's address, so the gold event lowers the gold count and no
        // other.
        listen(*m_foundItem->eventDispatcher, *row.event, [this, stored] { onChestOpened(*stored); });
    }
}

void ZL_InventoryCollectibleMenuBar::destroyListeners() {
    // The grid's listeners were added straight to its content and are removed by their ids. The
    // grid may still be missing if refresh() never ran.
    if (m_grid) {
        if (m_touchListener) m_grid->content().removeEventListener(m_touchListener);
        if (m_touchCancelListener) m_grid->content().removeEventListener(m_touchCancelListener);
    }
    // Zeroed ids make a second call harmless, as both removals are then skipped.
    m_touchListener = m_touchCancelListener = 0;
}

void ZL_InventoryCollectibleMenuBar::destroy() {
    // Before the base tears down, while the grid can still be walked, so that the artifact tiles
    // get back to the pool.
    if (m_grid) emptyGrid();
    ZL_MenuBar::destroy();
}

void ZL_InventoryCollectibleMenuBar::publishTutorialTarget() {
    // The lambda captures nothing and searches the live stashes at every query, so it stays valid
    // when the stash that registered it is gone. Each new stash simply registers the same search
    // again.
    ZL_TutorialTargets::put(ZL_TutorialTargets::STASH_USE, []() -> std::optional<qp::Rect> {
        for (ZL_InventoryCollectibleMenuBar* stash : liveStashes()) {
            if (!stash->m_panel || !stash->m_sprite) continue;
            const qp::ui::Button* use = stash->m_panel->buttonUse().get();
            if (use && qp::shownOnStage(*use)) return use->bounds(nullptr);
        }
        return std::nullopt;
    });
}

// ------------------------------------------------------------ grid

void ZL_InventoryCollectibleMenuBar::buildGrid() {
    // Built once and kept: later refreshes change only the children, so the listeners and the
    // scroll container survive them.
    if (m_grid) return;
    m_grid = std::make_shared<qp::ui::ScrollContainer>();
    m_grid->setName("grid");
    m_grid->setVerticalScrollPolicy(qp::ui::ScrollPolicy::On);
    m_grid->setHorizontalScrollPolicy(qp::ui::ScrollPolicy::Off);
    // Over the tiles: a bar beside them would cost the row its fifth card.
    m_grid->setScrollBarDisplayMode(qp::ui::ScrollBarDisplayMode::Float);
    // Inserted at the panel layer's index, which gives the order background, grid, panel: the
    // panel stays drawn above the tiles.
    m_sprite->addChildAt(m_grid, m_sprite->getChildIndex(m_panelLayer.get()));

    // Shared by both listeners below, so that a cancelled touch is forgotten by the same tracker
    // that would otherwise report it as a tap.
    auto press = std::make_shared<qp::ui::PressTracker>(m_grid->content());
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    m_touchListener = m_grid->content().addEventListener(qp::Event::TOUCH, [self, this, press](qp::Event& e) {
        // Holds the stash for the length of the call, since a tap can set off handlers that let go
        // of it. If it is already gone, the touch is ignored.
        std::shared_ptr<ZL_MenuBar> alive = self.lock();
        if (!alive) return;
        const auto& touch = static_cast<const qp::TouchEvent&>(e);
        if (press->onTouch(touch) == qp::ui::PressTracker::Change::Triggered) onGridTouched(touch);
    });
    m_touchCancelListener = m_grid->content().addEventListener(qp::ui::TOUCH_CANCELLED, [press](qp::Event& e) {
        press->onCancel(e);
    });
}

void ZL_InventoryCollectibleMenuBar::onGridTouched(const qp::TouchEvent& event) {
    const qp::Touch* touch = event.getTouch(&m_grid->content(), qp::TouchPhase::Ended);
    if (!touch) return;
    // The target may be a picture or label deep inside a tile, so the climb goes up to the direct
    // child of the content. A touch on the bare content climbs past it to null and does nothing.
    qp::DisplayObject* o = touch->targetPtr();
    while (o && o->parent() != &m_grid->content()) o = o->parent();
    if (auto* child = dynamic_cast<ZL_CustomSprite*>(o)) tileTapped(*child);
}

// The pointers are borrowed and hold only until the grid's children change. Empty before the first
// refresh.
std::vector<ZL_CustomSprite*> ZL_InventoryCollectibleMenuBar::gridChildren() const {
    std::vector<ZL_CustomSprite*> out;
    if (!m_grid) return out;
    for (int i = 0; i < m_grid->numItems(); ++i)
        if (auto* c = dynamic_cast<ZL_CustomSprite*>(m_grid->itemAt(i))) out.push_back(c);
    return out;
}

void ZL_InventoryCollectibleMenuBar::detachFrame() {
    if (m_selectionImage) m_selectionImage->removeFromParent();
}

// Takes the frame off first: a tile released with it would carry the frame along to its next use
// from the pool.
void ZL_InventoryCollectibleMenuBar::emptyGrid() {
    detachFrame();
    qp::Sprite& content = m_grid->content();
    // Walks from the last child down, so a removal does not shift the indices still to be visited.
    for (int i = content.numChildren() - 1; i >= 0; --i) {
        auto* child = dynamic_cast<ZL_CustomSprite*>(content.childAt(i));
        if (child && isArtifactTile(*child)) ZL_CardTile::release(child->sharedAs<ZL_CustomSprite>());
        else content.removeChildAt(i);
    }
}

void ZL_InventoryCollectibleMenuBar::addStacks() {
    for (const StackRow& row : STACKS) {
        // An empty tier gets no stack: with 3 gold, 1 bronze and nothing else, the grid starts
        // with two stacks labelled 3 and 1.
        if (*row.stored <= 0) continue;
        auto stack = std::make_shared<ZL_CustomSprite>();
        // The name carries the tier: openStack() passes it on to create the matching chest.
        stack->setName(row.name);
        auto picture = std::make_shared<qp::Image>(ZL_World::texture(row.picture));
        picture->setName(STACK_IMAGE);
        stack->addChild(picture);
        auto count = std::make_shared<qp::ui::Label>(std::to_string(*row.stored), ZL_Static::bitmapFontWhiteDesc);
        count->setName(STACK_LABEL);
        count->setTouchable(false);
        stack->addChild(count);
        m_grid->addItem(stack);
    }
}

// showOnlyThisId counts only together with showOnlyMaxLevel; on its own it filters nothing.
// dontShowThisArray applies in either mode.
bool ZL_InventoryCollectibleMenuBar::listed(const ZL_Collectible& c) const {
    if (showOnlyMaxLevel) {
        if (c.level < c.maxLevel || c.idCombine.empty()) return false;
        if (!showOnlyThisId.empty() && c.id != showOnlyThisId) return false;
    }
    return !dontShowThisArray || !contains(*dontShowThisArray, c);
}

bool ZL_InventoryCollectibleMenuBar::inMaterial(const ZL_Collectible& c) const {
    return contains(collectiblesForEnchanced, c);
}

void ZL_InventoryCollectibleMenuBar::refresh() {
    buildGrid();
    // Has to come before the tiles are taken, so that those of the last build are back in the pool
    // and can be used again.
    emptyGrid();
    if (showChest) addStacks();
    const auto& stash = ZL_Status::collectibles;
    for (size_t i = 0; i < stash.size(); ++i) {
        const std::shared_ptr<ZL_Collectible>& c = stash[i];
        if (!c || !listed(*c)) continue;
        std::shared_ptr<ZL_CustomSprite> tile = ZL_CardTile::take(c, m_grid->content());
        // Set either way, because a pooled tile may still show the mark of an earlier use. The
        // material list itself outlives the rebuild.
        ZL_CardTile::setMaterialMark(*tile, inMaterial(*c));
        if (m_selectedSprite || i == 0) m_selectedSprite = tile;
    }
    if (m_selectedSprite) describe(m_selectedSprite);
    placeTiles();
}

void ZL_InventoryCollectibleMenuBar::placeTiles() {
    const double s = ZL_World::screenScale();
    const double scale = TILE_SCALE * s;
    const double width = ZL_World::GAME_WIDTH;
    const double cellW = ZL_CardTile::WIDTH * scale, cellH = ZL_CardTile::HEIGHT * scale;
    if (m_grid) {
        const std::vector<ZL_CustomSprite*> children = gridChildren();
        // The small addend keeps a row that fits exactly from losing a card to rounding: a
        // quotient of 4.9999999999 still gives 5. At least one column remains on a very narrow
        // screen, which also keeps the divisions below valid.
        const int columns = std::max(1, static_cast<int>(std::floor(width / cellW + 1e-9)));
        // The margin is taken from the space left over: 5 cells of 64 in a width of 320 leave 0,
        // so there is none; in a width of 330 they leave 10 and the margin is 1.
        const double left = std::min(LEFT_MARGIN, std::max(0.0, width - columns * cellW));
        for (size_t i = 0; i < children.size(); ++i) {
            ZL_CustomSprite& child = *children[i];
            child.setScale(scale);
            if (isArtifactTile(child)) {
                ZL_CardTile::place(child);
            } else if (auto* picture = child.getChildByName(STACK_IMAGE)) {
                if (qp::DisplayObject* label = child.getChildByName(STACK_LABEL))
                    label->setPosition(picture->width() - label->width(), picture->height() - label->height());
            }
            // A stack stands at the bottom centre of its card-sized cell.
            double w = ZL_CardTile::WIDTH, h = ZL_CardTile::HEIGHT;
            if (!isArtifactTile(child))
                if (auto* picture = child.getChildByName(STACK_IMAGE)) w = picture->width(), h = picture->height();
            // Fills row by row: with 5 columns, child 7 lands in column 2 of row 1, both counted
            // from 0.
            const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            child.setPosition(std::round(left + col * cellW + (cellW - w * scale) / 2),
                              std::round(TOP_MARGIN * s + row * (cellH + ROW_GAP * s) + (cellH - h * scale)));
        }
        // The height left between the header and the docked panel, held at 0 when the screen is
        // too short for both.
        m_grid->setSize(width, std::max(0.0, ZL_World::GAME_HEIGHT - (TOP + ZL_ShowCollectibleDescMenuBar::PANEL_HEIGHT) * s));
        m_grid->invalidate();
        cullTiles();
    }
    m_panel->buttonCancel()->setVisible(showCancelButton);
}

void ZL_InventoryCollectibleMenuBar::cullTiles() {
    // Brings the pending layout up to date first; the scroll position and viewport read below
    // could otherwise belong to the previous one.
    m_grid->validate();
    const double s = ZL_World::screenScale();
    const double rowHeight = (ZL_CardTile::HEIGHT * TILE_SCALE + ROW_GAP) * s;
    // Half a row of margin each side: more than a throw moves in a frame.
    const double top = m_grid->verticalScrollPosition() - rowHeight / 2;
    // With rows of 100, a scroll position of 200 and a viewport of 300, the kept range is 150 to
    // 550: a tile at 40 ends at 140 and is hidden, one at 60 ends at 160 and is drawn.
    const double bottom = m_grid->verticalScrollPosition() + m_grid->viewport().height + rowHeight / 2;
    for (int i = 0; i < m_grid->numItems(); ++i) {
        qp::DisplayObject* child = m_grid->itemAt(i);
        child->setVisible(child->y() < bottom && child->y() + rowHeight > top);
    }
}

void ZL_InventoryCollectibleMenuBar::update(int) {
    // Scrolling moves the tiles without a refresh, so culling is repeated every frame, but not for
    // a hidden or empty grid.
    if (m_grid && m_sprite->visible() && m_grid->numItems() > 0) cullTiles();
}

// ------------------------------------------------------------ selection

void ZL_InventoryCollectibleMenuBar::describe(const std::shared_ptr<ZL_CustomSprite>& tile) {
    // Without artifacts in the stash the panel gets null even when chest stacks fill the grid. The
    // tile is then neither selected nor framed.
    if (ZL_Status::collectibles.empty() || !m_grid || m_grid->numItems() == 0 || !tile) {
        m_panel->createClip(nullptr);
        return;
    }
    select(tile);
}

void ZL_InventoryCollectibleMenuBar::select(const std::shared_ptr<ZL_CustomSprite>& tile) {
    // Shared ownership keeps the tile alive for discard(), even after the grid has let it go.
    m_selectedSprite = tile;
    m_panel->createClip(ZL_CardTile::collectibleOf(*tile));
    putFrameOn(*tile);
    m_panel->show();
}

void ZL_InventoryCollectibleMenuBar::putFrameOn(ZL_CustomSprite& tile) {
    // Measures the first child rather than the whole tile, whose other children could widen the
    // result. A tile without children falls back to the card size.
    const qp::DisplayObject* first = tile.numChildren() > 0 ? tile.childAt(0) : nullptr;
    const double w = first ? first->width() : ZL_CardTile::WIDTH, h = first ? first->height() : ZL_CardTile::HEIGHT;
    m_selectionImage->setSize(w + 2 * FRAME_OUTSET, h + 2 * FRAME_OUTSET);
    m_selectionImage->setPosition(-FRAME_OUTSET, -FRAME_OUTSET);
    // As a child of the tile, the frame scrolls, scales and is culled with it and needs no placing
    // of its own.
    tile.addChild(m_selectionImage);
    m_selectionImage->setVisible(true);
}

void ZL_InventoryCollectibleMenuBar::hideSelectionImage() {
    if (m_selectionImage) m_selectionImage->setVisible(false);
}

void ZL_InventoryCollectibleMenuBar::tileTapped(ZL_CustomSprite& tile) {
    if (!isArtifactTile(tile)) {
        openStack(tile);
        return;
    }
    select(tile.sharedAs<ZL_CustomSprite>());
    ZL_Sound::playClickSfx();
    const int32_t step = ZL_Status::tutorialCounter;
    // At tutorial steps 15 and 18 a tap takes CANCEL away, whatever the owner's flag says.
    m_panel->buttonCancel()->setVisible(step != 15 && step != 18 && showCancelButton);
    if (enhance) selectCard(tile);
}

void ZL_InventoryCollectibleMenuBar::selectCard(ZL_CustomSprite& tile) {
    const std::shared_ptr<ZL_Collectible> c = ZL_CardTile::collectibleOf(tile);
    if (!c) return;
    auto& list = collectiblesForEnchanced;
    // The list decides, not the mark on the tile: a listed artifact is taken out, another one is
    // added. The equipped test stands only on the adding side, so an artifact equipped after it
    // was marked can still be unmarked.
    const auto at = std::find(list.begin(), list.end(), c);
    if (at != list.end()) {
        list.erase(at);
        ZL_CardTile::setMaterialMark(tile, false);
    } else if (ZL_CardTile::isEquipped(*c)) {
        ZL_Static::showWarning(EQUIPPED_MATERIAL, "", "", "OK", "CANCEL", false);
    } else {
        list.push_back(c);
        ZL_CardTile::setMaterialMark(tile, true);
    }
}

void ZL_InventoryCollectibleMenuBar::deselectCard(ZL_CustomSprite& tile) {
    const std::shared_ptr<ZL_Collectible> c = ZL_CardTile::collectibleOf(tile);
    auto& list = collectiblesForEnchanced;
    // An artifact that is not in the list leaves it unchanged; the tile's mark is cleared all the
    // same.
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    ZL_CardTile::setMaterialMark(tile, false);
}

void ZL_InventoryCollectibleMenuBar::removeAllCardsInArray() {
    auto& stash = ZL_Status::collectibles;
    for (auto it = collectiblesForEnchanced.rbegin(); it != collectiblesForEnchanced.rend(); ++it) {
        const std::shared_ptr<ZL_Collectible>& c = *it;
        // Done whether or not the artifact has a tile, so a material the filters keep out of the
        // grid is used up too.
        stash.erase(std::remove(stash.begin(), stash.end(), c), stash.end());
        // The children are fetched anew for each material, because the previous discard changed
        // the grid. The break below ends the walk before the changed list is used again.
        for (ZL_CustomSprite* child : gridChildren()) {
            if (!isArtifactTile(*child) || ZL_CardTile::collectibleOf(*child) != c) continue;
            ZL_CardTile::setMaterialMark(*child, false);
            ZL_CardTile::discard(child->sharedAs<ZL_CustomSprite>());
            break;
        }
    }
    collectiblesForEnchanced.clear();
}

// ------------------------------------------------------------ chests and discard

void ZL_InventoryCollectibleMenuBar::openStack(ZL_CustomSprite& stack) {
    // Nothing is paid here: the stored count falls in onChestOpened(), once the dialog sends the
    // tier's event.
    const ZL_FoundItem item = ZL_Status::createTreasureChest(stack.name(), true);
    m_foundItem->createImage(item.imageName, item.title, item.description, item.okCommand, item.cancelCommand,
                             item.okButtonLabel, item.cancelButtonLabel, item.cancelButtonVisible);
    m_foundItem->show();
    ZL_Sound::playClickSfx();
}

void ZL_InventoryCollectibleMenuBar::onChestOpened(int32_t& storedCount) {
    // Every opening through this dialog used up a stored chest, whatever
    // the shared force flag was left at by the shop or the tutorial's gift.
    if (storedCount > 0) --storedCount;
    // Rebuilds the stacks with the new count, dropping one that reached 0, and lists the artifact
    // that came out of the chest.
    refresh();
}

void ZL_InventoryCollectibleMenuBar::discard() {
    if (!m_selectedSprite) return;
    const std::shared_ptr<ZL_Collectible> c = ZL_CardTile::collectibleOf(*m_selectedSprite);
    if (!c) return;
    if (ZL_CardTile::isEquipped(*c)) {
        ZL_Static::showWarning(EQUIPPED_DISCARD, "", "", "OK", "CANCEL", false);
        return;
    }
    const auto& stash = ZL_Status::collectibles;
    const auto at = std::find(stash.begin(), stash.end(), c);
    // Leaves the artifact's stash position for the code that answers the question: the third entry
    // gives 2, one no longer in the stash gives -1. Nothing is removed here, so the index fits
    // only while the stash keeps its order.
    ZL_Static::indexCardToDiscard = at == stash.end() ? -1 : static_cast<int32_t>(at - stash.begin());
    ZL_Static::showWarning(DISCARD_QUESTION + c->name, "discardCard", "", "YES", "NO", true);
}

// ------------------------------------------------------------ showing

void ZL_InventoryCollectibleMenuBar::show() {
    m_sprite->setVisible(true);
    if (m_grid) {
        const std::vector<ZL_CustomSprite*> children = gridChildren();
        if (children.empty()) m_panel->createClip(nullptr);
        else describe(children.front()->sharedAs<ZL_CustomSprite>());
    }
    m_panel->buttonCancel()->setVisible(showCancelButton);
    ZL_AnalyticManager::getInstance().trackScreen(SCREEN_NAME);
}

void ZL_InventoryCollectibleMenuBar::showCombine() {
    m_sprite->setVisible(true);
    if (!m_grid) return;
    const std::vector<ZL_CustomSprite*> children = gridChildren();
    if (children.empty()) m_panel->createClipCombine(nullptr);
    else describe(children.front()->sharedAs<ZL_CustomSprite>());
}

void ZL_InventoryCollectibleMenuBar::hide() {
    const int32_t step = ZL_Status::tutorialCounter;
    // Comes before any change, so a refused hide leaves tiles, frame and selection as they are and
    // makes no sound.
    if (step == 8 || step == 24) return;
    m_sprite->setVisible(false);
    if (m_grid) emptyGrid();
    else detachFrame();
    ZL_Sound::playClickSfx();
}

void ZL_InventoryCollectibleMenuBar::resize() {
    // Nothing to lay out until initSprite() has made the pieces.
    if (!m_background) return;
    const double s = ZL_World::screenScale();
    m_sprite->setPosition(0, std::round(TOP * s));
    // Cancels the stash's own offset: at scale 2 the stash stands at 160 and the layer at -160,
    // which puts the panel's container back at the screen's top.
    m_panelLayer->setY(-m_sprite->y());
    m_background->setWidth(ZL_World::GAME_WIDTH);
    m_background->setHeight(std::max(0.0, ZL_World::GAME_HEIGHT - m_sprite->y()));
    placeTiles();
}

void ZL_InventoryCollectibleMenuBar::showUseButton(const std::string& text) {
    // Sets the panel's flag and not the button, so the panel itself decides between USE and
    // DISCARD.
    m_panel->buttonUseVisible = true;
    m_panel->buttonCancel()->setVisible(true);
    // If the button has no label of that name, it keeps its text.
    if (qp::TextField* label = m_panel->buttonUse()->label("labelName"))
        label->setText(text);
}
