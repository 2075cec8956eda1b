/*
 * Runs the tab where one artifact in a slot absorbs the experience of others picked as materials.
 * The target is the front of m_collectibleArray; the materials live in the picker's
 * collectiblesForEnchanced, and the strip is a picture of that list, rebuilt by
 * createMaterialCards. Enhancing sums the materials' experience, flies the strip's cards to the
 * slot one after another, and then lets update pour the sum into the target a slice per frame
 * until doneAnimating clears the materials. From animate to the end of the closing clip
 * ZL_Static::combiningCards is set, and each button handler here returns at once while it is.
 */
#include "p_menuBar/ZL_EnchanceCollectibleMenuBar.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardSlot.h"
#include "p_menuBar/ZL_CardTile.h"
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/anim/DelayedCall.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/anim/TweenValue.h"
#include "qp/core/Numbers.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/Quad.h"
#include "qp/display/TextField.h"
#include "qp/ui/Button.h"
#include "qp/ui/HorizontalLayout.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"

namespace {

// bar_Empty is 200 x 10 with a 3-pixel rim, bar_Fill 196 x 6 with a 2-pixel
// one; bg05_Box2 keeps an 8-pixel rim, pt_CardSelected its 14-pixel corners.
const qp::Rect TRACK_GRID{3, 3, 194, 4};
// The stretching centre is what the rims leave: 196 - 2 x 2 = 192 wide and 6 - 2 x 2 = 2 high.
const qp::Rect FILL_GRID{2, 2, 192, 2};
const qp::Rect BOX_GRID{8, 8, 16, 16};
const qp::Rect FRAME_GRID{14, 14, 2, 2};

const std::string BUTTON_ENHANCE = "buttonEnhance", LABEL_NAME = "labelName";

// Matches by address, so an artifact with equal values but another object does not count. The
// pointer is not dereferenced, which makes the test usable on something the stash has already let
// go.
bool inStash(const ZL_Collectible* c) {
    const auto& stash = ZL_Status::collectibles;
    return std::any_of(stash.begin(), stash.end(), [c](const auto& e) { return e.get() == c; });
}

}  // namespace

ZL_EnchanceCollectibleMenuBar::ZL_EnchanceCollectibleMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_EnchanceCollectibleMenuBar::~ZL_EnchanceCollectibleMenuBar() = default;

// ------------------------------------------------------------ set-up

void ZL_EnchanceCollectibleMenuBar::initSprite() {
    // Starts at 1 x 1 because resize gives it the real size. It is added first so that it lies
    // behind the controls that follow.
    m_background = std::make_shared<qp::Quad>(1, 1, BACKGROUND_COLOR);
    m_background->setName("background");
    m_sprite->addChild(m_background);

    m_emptyPlace = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg05_Box2"), BOX_GRID);
    m_emptyPlace->setName("emptyPlace");
    m_emptyPlace->setTouchable(false);
    m_sprite->addChild(m_emptyPlace);
    m_slot = std::make_shared<ZL_CardSlot>(0);
    m_sprite->addChild(m_slot);

    // Track and fill share one layer, so a single scale and position in resize moves both. It
    // stays hidden until pushSpriteToSlot puts a target in the slot.
    m_barLayer = std::make_shared<qp::Sprite>();
    m_barLayer->setName("expBar");
    m_barLayer->setTouchable(false);
    m_barLayer->setVisible(false);
    m_expTrack = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bar_Empty"), TRACK_GRID);
    m_expTrack->setName("expTrack");
    m_barLayer->addChild(m_expTrack);
    m_expFill = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bar_Fill"), FILL_GRID);
    m_expFill->setName("expFill");
    m_barLayer->addChild(m_expFill);
    m_sprite->addChild(m_barLayer);

    m_stripBox = std::make_shared<qp::NineSliceImage>(ZL_World::texture("bg05_Box2"), BOX_GRID);
    m_stripBox->setName("stripBox");
    m_stripBox->setTouchable(false);
    m_sprite->addChild(m_stripBox);
    m_strip = std::make_shared<qp::ui::ScrollContainer>();
    m_strip->setName("strip");
    m_strip->setHorizontalScrollPolicy(qp::ui::ScrollPolicy::On);
    m_strip->setVerticalScrollPolicy(qp::ui::ScrollPolicy::Off);
    m_strip->setScrollBarDisplayMode(qp::ui::ScrollBarDisplayMode::Fixed);
    m_strip->setLayout(std::make_shared<qp::ui::HorizontalLayout>());
    m_sprite->addChild(m_strip);
    m_stripFrame = std::make_shared<qp::NineSliceImage>(ZL_World::texture("pt_CardSelected"), FRAME_GRID);
    m_stripFrame->setName("stripFrame");
    m_stripFrame->setTouchable(false);
    m_sprite->addChild(m_stripFrame);
    m_buttonDelMaterial = qp::ui::Button::bare();
    m_buttonDelMaterial->setName("buttonDelMaterial");
    m_buttonDelMaterial->setSize(DELETE_SIZE, DELETE_SIZE);
    m_buttonDelMaterial->setIcon(std::make_shared<qp::Image>(ZL_World::textureIfPresent("IconDel")));
    m_sprite->addChild(m_buttonDelMaterial);

    m_buttonAddMaterial = std::make_shared<qp::ui::Button>();
    m_buttonAddMaterial->setName("buttonCollectible");
    m_buttonAddMaterial->setLabel(ADD_MATERIAL);
    m_sprite->addChild(m_buttonAddMaterial);

    // The picture and the label are plain children of this button; resize places them by hand in
    // the button's own unscaled units.
    m_buttonEnhance = std::make_shared<qp::ui::Button>();
    m_buttonEnhance->setName(BUTTON_ENHANCE);
    m_buttonEnhance->setSize(ENHANCE_WIDTH, ENHANCE_HEIGHT);
    auto picture = std::make_shared<qp::Image>(ZL_World::texture("icon_btnEnhance"));
    picture->setName("icon");
    picture->setTouchable(false);
    m_buttonEnhance->addChild(picture);
    m_buttonEnhance->addLabel(LABEL_NAME, std::make_shared<qp::ui::Label>(ENHANCE, ZL_Static::bitmapFontGoldFormat));
    m_sprite->addChild(m_buttonEnhance);

    m_pickerLayer = std::make_shared<qp::Sprite>();
    m_pickerLayer->setName("pickerLayer");
    m_sprite->addChild(m_pickerLayer);
    m_inventoryMenuBar = ZL_MenuBar::create<ZL_InventoryCollectibleMenuBar>(m_pickerLayer, m_gameState);
    // The picker gets the address of the array, not a copy, so pushSpriteToSlot and
    // removeSpriteFromSlot change what it points at without a further call. The array has to stay
    // in place as long as the picker may read it.
    m_inventoryMenuBar->dontShowThisArray = &m_collectibleArray;
    m_inventoryMenuBar->showChest = false;
    m_inventoryMenuBar->showOnlyMaxLevel = false;
    m_inventoryMenuBar->enhance = true;
    m_inventoryMenuBar->hide();
    m_inventoryMenuBar->showUseButton("USE");

    // Added after the strip and the picker so that flying cards and effect clips pass over both.
    // Touches are off, or the layer's cards and clips could take them from the buttons beneath.
    m_flyLayer = std::make_shared<qp::Sprite>();
    m_flyLayer->setName("flyLayer");
    m_flyLayer->setTouchable(false);
    m_sprite->addChild(m_flyLayer);

    m_sprite->setVisible(false);
}

// Needs initSprite to have run, since the listeners go on the controls and the picker made there.
void ZL_EnchanceCollectibleMenuBar::initListeners() {
    auto on = [this](qp::EventDispatcher& source, void (ZL_EnchanceCollectibleMenuBar::*handler)()) {
        listen(source, qp::Event::TRIGGERED, [this, handler] { (this->*handler)(); });
    };
    on(m_slot->buttonCard(), &ZL_EnchanceCollectibleMenuBar::onEquipSlotTouched);
    on(m_slot->xButton(), &ZL_EnchanceCollectibleMenuBar::onButtonXPressed);
    on(*m_buttonAddMaterial, &ZL_EnchanceCollectibleMenuBar::onButtonAddMaterial);
    on(*m_buttonDelMaterial, &ZL_EnchanceCollectibleMenuBar::deleteMaterials);
    on(*m_buttonEnhance, &ZL_EnchanceCollectibleMenuBar::enchanceCollectible);
    // The picker's own CANCEL listener, added when it was made, hides it first.
    on(*m_inventoryMenuBar->buttonCancel(), &ZL_EnchanceCollectibleMenuBar::onDescCancel);
    on(*m_inventoryMenuBar->buttonUse(), &ZL_EnchanceCollectibleMenuBar::onEquipTouched);
}

void ZL_EnchanceCollectibleMenuBar::destroy() {
    // A tab taken down mid-enhance leaves no animation of its own running
    // and no lock behind.
    qp::defaultJuggler().removeByOwner(this);
    for (const auto& clip : m_clips) qp::defaultJuggler().remove(clip.get());
    m_clips.clear();
    m_flights.clear();
    // The lock is a static shared beyond this tab, so it is released only when m_holdsLock says
    // this tab took it.
    if (m_holdsLock) ZL_Static::combiningCards = false;
    m_holdsLock = m_startAddingExp = false;
    // The null checks let the bar be destroyed even when initSprite has not made these members.
    if (m_slot) m_slot->clear();
    if (m_strip) emptyStrip();
    if (m_inventoryMenuBar) m_inventoryMenuBar->destroy();
    ZL_MenuBar::destroy();
}

// ------------------------------------------------------------ layout

void ZL_EnchanceCollectibleMenuBar::resize() {
    // Before initSprite there is nothing to lay out.
    if (!m_background) return;
    const double s = ZL_World::screenScale();
    const double width = ZL_World::GAME_WIDTH;
    // The same rounded offset is used for the height and for the sprite's y, so the tab ends
    // exactly at GAME_HEIGHT. A screen shorter than the offset gives 0, not a negative height.
    const double height = std::max(0.0, ZL_World::GAME_HEIGHT - std::round(TOP * s));
    m_sprite->setPosition(0, std::round(TOP * s));
    m_background->setWidth(width);
    m_background->setHeight(height);
    // Cancels this sprite's downward shift, so the picker's coordinates start at the top of the
    // parent and not below TOP.
    m_pickerLayer->setY(-m_sprite->y());

    const double slotScale = ZL_CardSlot::SCALE * s;
    const double cardW = ZL_CardSlot::cardWidth() * slotScale, cardH = ZL_CardSlot::cardHeight() * slotScale;
    m_slot->setScale(slotScale);
    m_slot->setPosition(std::round((width - cardW) / 2), std::round(SLOT_TOP * s));
    // The box is given the card's scaled size instead of a scale, which keeps its nine-slice rim
    // at its own thickness.
    m_emptyPlace->setPosition(m_slot->x(), m_slot->y());
    m_emptyPlace->setSize(cardW, cardH);
    showEmptyPlace();

    m_barLayer->setScale(s);
    m_barLayer->setPosition(m_slot->x(), std::round(m_slot->y() + cardH + BAR_GAP * s));
    // The layer is already scaled by s, so the card's width is divided by it first. With s = 2 and
    // a card 200 wide, the track is 100 units and is drawn 200 wide, flush with the card.
    m_expTrack->setSize(cardW / s, BAR_HEIGHT);
    // Comes after the track has its new size, because the fill's length is worked out from the
    // track's width.
    redrawExpBar();

    const double boxX = std::round(STRIP_MARGIN * s);
    // Each block hangs from the one above: slot, bar, strip box, add button. Changing a height or
    // gap higher up moves everything below it, except the enhance button, which is measured from
    // the bottom.
    const double boxY = std::round(m_barLayer->y() + (BAR_HEIGHT + STRIP_GAP) * s);
    const double boxW = std::max(0.0, width - 2 * boxX);
    const double boxH = std::round((ZL_CardTile::HEIGHT + 2 * STRIP_PADDING) * s);
    m_stripBox->setPosition(boxX, boxY);
    m_stripBox->setSize(boxW, boxH);
    m_stripFrame->setPosition(boxX, boxY);
    m_stripFrame->setSize(boxW, boxH);
    const double pad = std::round(STRIP_PADDING * s);
    m_strip->setPosition(boxX + pad, boxY + pad);
    m_strip->setSize(std::max(0.0, boxW - 2 * pad), boxH - 2 * pad);
    // A positive STRIP_OVERLAP becomes a negative gap, so neighbouring cards cover part of one
    // another. The gap is in the strip's unscaled space, hence the factor s.
    if (auto* layout = dynamic_cast<qp::ui::HorizontalLayout*>(m_strip->layout().get()))
        layout->setGap(-STRIP_OVERLAP * s);
    // The strip itself is not scaled; its cards carry the scale, so those already in it must be
    // rescaled and laid out again.
    for (ZL_CustomSprite* card : stripCards()) {
        card->setScale(s);
        ZL_CardTile::place(*card);
    }
    m_strip->invalidate();
    // The delete button sits on the box's top right corner.
    m_buttonDelMaterial->setScale(s);
    // A quarter of the button sticks out past the box on both sides of the corner. At a size of 40
    // it starts 30 left of the box's right edge and 10 above its top.
    const double del = DELETE_SIZE * s;
    m_buttonDelMaterial->setPosition(std::round(boxX + boxW - del * 3 / 4), std::round(boxY - del / 4));

    m_buttonAddMaterial->setSize(ADD_WIDTH, ADD_HEIGHT);
    m_buttonAddMaterial->setScale(s);
    m_buttonAddMaterial->setPosition(std::round((width - ADD_WIDTH * s) / 2), std::round(boxY + boxH + ADD_GAP * s));

    m_buttonEnhance->setScale(s);
    m_buttonEnhance->setPosition(std::round((width - ENHANCE_WIDTH * s) / 2),
                                 std::round(height - (ENHANCE_HEIGHT + ENHANCE_BOTTOM) * s));
    if (qp::DisplayObject* icon = m_buttonEnhance->getChildByName("icon")) {
        // A picture without a height is centred as if it were 22 high.
        const double side = icon->height() > 0 ? icon->height() : 22;
        icon->setPosition(8, std::round((ENHANCE_HEIGHT - side) / 2));
    }
    if (qp::TextField* label = m_buttonEnhance->label(LABEL_NAME)) {
        const qp::DisplayObject* icon = m_buttonEnhance->getChildByName("icon");
        // The label is centred in the space between the icon and the right margin. An icon 22 wide
        // at x = 8 gives left = 8 + 22 + 6 = 36, and the space ends 8 before the button's right
        // edge. A label wider than that space spills over equally on both sides.
        const double left = icon ? icon->x() + icon->width() + 6 : 8;
        label->setPosition(std::round(left + (ENHANCE_WIDTH - left - 8 - label->width()) / 2),
                           std::round((ENHANCE_HEIGHT - label->height()) / 2));
    }
}

// Draws the fill as the target's share of the experience for its next level. With exp 30 and
// nextExp 120 the share is 0.25, so the fill covers a quarter of the track's inner width. An empty
// slot gives 0 and hides the fill.
void ZL_EnchanceCollectibleMenuBar::redrawExpBar() {
    const double barW = m_expTrack->width();
    const double inner = std::max(0.0, barW - 2 * BAR_INSET_X);
    double part = 0;
    if (const ZL_Collectible* c = m_collectibleArray.front().get()) {
        // The maximum level is tested first and shows a full bar whatever exp holds. Otherwise a
        // nextExp of zero or less, or a quotient that is not finite, leaves the bar empty, and
        // values outside 0 to 1 are clamped.
        if (c->level >= c->maxLevel) part = 1;
        else if (c->nextExp > 0 && std::isfinite(c->exp / c->nextExp)) part = std::clamp(c->exp / c->nextExp, 0.0, 1.0);
    }
    m_expFill->setPosition(BAR_INSET_X, BAR_INSET_Y);
    m_expFill->setSize(inner * part, BAR_HEIGHT - 2 * BAR_INSET_Y);
    m_expFill->setVisible(part > 0);
}

// ------------------------------------------------------------ slot and strip

void ZL_EnchanceCollectibleMenuBar::pushSpriteToSlot(const std::shared_ptr<ZL_Collectible>& collectible) {
    removeSpriteFromSlot();
    m_slot->put(collectible);
    // Must precede redrawExpBar, which reads the target from here and not from the slot.
    m_collectibleArray.front() = collectible;
    m_barLayer->setVisible(true);
    redrawExpBar();
    showEmptyPlace();
    m_selectedSprite = nullptr;
}

void ZL_EnchanceCollectibleMenuBar::removeSpriteFromSlot() {
    m_slot->clear();
    m_collectibleArray.front() = nullptr;
    m_barLayer->setVisible(false);
    showEmptyPlace();
}

void ZL_EnchanceCollectibleMenuBar::showEmptyPlace() {
    // The box stands in for the slot's own empty picture, so it appears only when the slot is
    // empty and that picture has no texture.
    m_emptyPlace->setVisible(!m_slot->filled() && !ZL_World::textureIfPresent(ZL_CardSlot::EMPTY_PICTURE));
}

void ZL_EnchanceCollectibleMenuBar::takeOffFromSlot() { removeSpriteFromSlot(); }

// Returns the cards in strip order, skipping items of other types. The pointers are borrowed: they
// hold while the strip or someone else keeps the card, so code that removes cards takes a shared
// pointer first.
std::vector<ZL_CustomSprite*> ZL_EnchanceCollectibleMenuBar::stripCards() const {
    std::vector<ZL_CustomSprite*> out;
    for (int i = 0; i < m_strip->numItems(); ++i)
        if (auto* card = dynamic_cast<ZL_CustomSprite*>(m_strip->itemAt(i))) out.push_back(card);
    return out;
}

void ZL_EnchanceCollectibleMenuBar::emptyStrip() {
    // Runs from the end because taking an item out moves the later ones down an index; going
    // forward would skip cards.
    for (int i = m_strip->numItems() - 1; i >= 0; --i) {
        auto* card = dynamic_cast<ZL_CustomSprite*>(m_strip->itemAt(i));
        if (card) ZL_CardTile::discard(card->sharedAs<ZL_CustomSprite>());
        else m_strip->removeItemAt(i);
    }
}

// Rebuilds the strip from the picker's list, one card per material in list order. Call it after
// changing that list, or the strip shows, and the enhance flies, the wrong cards.
void ZL_EnchanceCollectibleMenuBar::createMaterialCards() {
    emptyStrip();
    const double s = ZL_World::screenScale();
    for (const std::shared_ptr<ZL_Collectible>& c : m_inventoryMenuBar->collectiblesForEnchanced) {
        std::shared_ptr<ZL_CustomSprite> card = ZL_CardTile::build(c, nullptr, ZL_CardTile::Variant::Basic);
        card->setTouchable(false);
        card->setScale(s);
        m_strip->addItem(card);
    }
    m_strip->invalidate();
}

// Clears the list, the marks on the picker's tiles and the strip together so the three agree.
// During an enhance it does nothing, which also protects the materials when hide calls it.
void ZL_EnchanceCollectibleMenuBar::deleteMaterials() {
    if (ZL_Static::combiningCards) return;
    m_inventoryMenuBar->collectiblesForEnchanced.clear();
    // The name test picks out the card tiles, as setMaterialMark is meant for those and the grid
    // may hold other children.
    for (ZL_CustomSprite* tile : m_inventoryMenuBar->gridChildren())
        if (tile->name() == ZL_CardTile::NAME) ZL_CardTile::setMaterialMark(*tile, false);
    emptyStrip();
}

// Lets go of a target or materials that have left the stash since they were chosen. Null entries
// in the list go too.
void ZL_EnchanceCollectibleMenuBar::dropGone() {
    if (const ZL_Collectible* target = m_collectibleArray.front().get(); target && !inStash(target))
        removeSpriteFromSlot();
    auto& materials = m_inventoryMenuBar->collectiblesForEnchanced;
    const size_t before = materials.size();
    std::erase_if(materials, [](const auto& c) { return !c || !inStash(c.get()); });
    // The strip is rebuilt only when something was erased; otherwise its cards still match.
    if (materials.size() != before) createMaterialCards();
}

// ------------------------------------------------------------ showing

void ZL_EnchanceCollectibleMenuBar::refresh() {
    m_selectedSprite = nullptr;
    // A running enhance owns its target and materials until it ends.
    if (!ZL_Static::combiningCards) dropGone();
    resize();
}

void ZL_EnchanceCollectibleMenuBar::show() {
    m_sprite->setVisible(true);
    ZL_AnalyticManager::getInstance().trackScreen(SCREEN_NAME);
}

void ZL_EnchanceCollectibleMenuBar::hide() {
    m_sprite->setVisible(false);
    m_inventoryMenuBar->sprite()->setVisible(false);
    // The slot is emptied even during an enhance. The pour goes on regardless, because
    // m_currentCollectible holds its own reference to the target.
    takeOffFromSlot();
    deleteMaterials();
}

// ------------------------------------------------------------ controls

void ZL_EnchanceCollectibleMenuBar::onEquipSlotTouched() {
    if (ZL_Static::combiningCards) return;
    // Remembers why the picker is opened: true means its use button picks the target, false, set
    // by onButtonAddMaterial, means it confirms materials.
    m_firstSpriteTouched = true;
    m_inventoryMenuBar->enhance = false;
    m_inventoryMenuBar->refresh();
    // A filled slot hands its artifact to the description pop-up, if there is one; an empty slot
    // opens the picker.
    if (const std::shared_ptr<ZL_Collectible>& target = m_collectibleArray.front()) {
        if (ZL_Static::showCollectiblePopUp) ZL_Static::showCollectiblePopUp->pendingCollectible(target);
    } else {
        m_inventoryMenuBar->show();
    }
    m_selectedSprite = m_slot.get();
    ZL_Sound::playClickSfx();
}

void ZL_EnchanceCollectibleMenuBar::onButtonXPressed() {
    if (ZL_Static::combiningCards) return;
    // Takes off the target alone; the chosen materials stay in the list and the strip.
    removeSpriteFromSlot();
    m_selectedSprite = nullptr;
    ZL_Sound::playClickSfx();
}

void ZL_EnchanceCollectibleMenuBar::onButtonAddMaterial() {
    if (ZL_Static::combiningCards) return;
    m_firstSpriteTouched = false;
    m_inventoryMenuBar->enhance = true;
    m_inventoryMenuBar->refresh();
    m_inventoryMenuBar->show();
    // Done after the first opening for materials and not repeated, since nothing here sets the
    // flag again. It follows show so that it acts on the picker as shown.
    if (m_firstInventoryShown) {
        m_firstInventoryShown = false;
        m_inventoryMenuBar->hideSelectionImage();
    }
    ZL_Sound::playClickSfx();
}

void ZL_EnchanceCollectibleMenuBar::onDescCancel() {
    if (ZL_Static::combiningCards) return;
    // The whole material choice is dropped, whether the picker was opened for a target or for
    // materials.
    deleteMaterials();
}

void ZL_EnchanceCollectibleMenuBar::onEquipTouched() {
    if (ZL_Static::combiningCards) return;
    // The selection may name a tile the hide below sends back to the pool:
    // take its artifact first.
    const std::shared_ptr<ZL_CustomSprite> selected = m_inventoryMenuBar->selectedSprite();
    const std::shared_ptr<ZL_Collectible> chosen = selected ? ZL_CardTile::collectibleOf(*selected) : nullptr;
    m_inventoryMenuBar->hide();
    if (m_firstSpriteTouched) {
        // Only an artifact still in the stash becomes the target.
        if (chosen && inStash(chosen.get())) {
            pushSpriteToSlot(chosen);
            auto& materials = m_inventoryMenuBar->collectiblesForEnchanced;
            // The new target must not remain among its own materials. If the tile still shows it
            // after the hide, the picker deselects that tile; if the tile has been emptied or
            // reused for another artifact, the list entry is erased directly.
            if (ZL_CardTile::collectibleOf(*selected) == chosen) m_inventoryMenuBar->deselectCard(*selected);
            else std::erase(materials, chosen);
        }
    }
    createMaterialCards();
    // Lays out the new cards and refreshes the bar and the empty place.
    resize();
}

void ZL_EnchanceCollectibleMenuBar::enchanceCollectible() {
    if (ZL_Static::combiningCards) return;
    // Done before the checks, so an artifact that has left the stash counts neither as target nor
    // as material.
    dropGone();
    const std::shared_ptr<ZL_Collectible> target = m_collectibleArray.front();
    const auto& materials = m_inventoryMenuBar->collectiblesForEnchanced;
    if (!target) {
        ZL_Static::showWarning(NO_TARGET, "", "", "OK", "CANCEL", false);
        return;
    }
    if (materials.empty()) {
        ZL_Static::showWarning(NO_MATERIAL, "", "", "OK", "CANCEL", false);
        return;
    }
    if (target->level >= target->maxLevel) {
        ZL_Static::showWarning(target->name + AT_MAX_LEVEL, "", "", "OK", "CANCEL", false);
        return;
    }
    double sum = 0;
    for (const auto& c : materials) sum += c->collectedExp;
    m_currentExpAdd = sum;
    // Experience per millisecond, so the pour lasts about POUR_MS whatever the sum. With a sum of
    // 500, a frame of a tenth of POUR_MS moves 50.
    m_currentReductionExp = sum / POUR_MS;
    m_currentCollectible = target;
    m_currentCollectibleSprite = m_slot->tile();
    // The flights are made from the strip's cards, so the strip must hold one card per material
    // before animate reads it.
    if (stripCards().size() != materials.size()) createMaterialCards();
    animate();
    ZL_Status::enhanceTime += 1;
    ZL_AnalyticManager::getInstance().trackEvent("Button", "Button Enhance Pressed");
}

// ------------------------------------------------------------ the enhance

double ZL_EnchanceCollectibleMenuBar::cardCentreX() const {
    // Half the card's width at the slot's current scale, measured in this tab's coordinates. The
    // fly layer is an unshifted child of the same sprite, so flights and clips use the result
    // directly.
    return m_slot->x() + ZL_CardSlot::cardWidth() * m_slot->scaleX() / 2;
}

double ZL_EnchanceCollectibleMenuBar::cardCentreY() const {
    return m_slot->y() + ZL_CardSlot::cardHeight() * m_slot->scaleY() / 2;
}

void ZL_EnchanceCollectibleMenuBar::animate() {
    ZL_Static::combiningCards = true;
    m_holdsLock = true;
    m_flights.clear();
    // The strip's last card flies first.
    std::vector<ZL_CustomSprite*> cards = stripCards();
    std::reverse(cards.begin(), cards.end());
    for (ZL_CustomSprite* card : cards) m_flights.push_back({card->sharedAs<ZL_CustomSprite>(), nullptr});
    // With no card to fly there is no landing to start the pour, so it starts here.
    if (m_flights.empty()) {
        m_startAddingExp = true;
        return;
    }
    // The tweens hold the tab weakly: a callback that finds it gone does nothing, and one that
    // finds it keeps it alive until the callback returns.
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    const size_t n = m_flights.size();
    for (size_t k = 0; k < n; ++k) {
        Flight& flight = m_flights[k];
        // The tween drives a plain number from 0 to 1 and not the card, because the start and end
        // points are unknown until startFlight runs. Flight k waits k times FLY_STAGGER, so three
        // cards leave at 0, 1 and 2 staggers and the last in the list lands last.
        flight.progress = std::make_shared<qp::TweenValue>(qp::TweenValue{{"t", 0}});
        qp::defaultJuggler()
            .tween(flight.progress, FLY_SECONDS, qp::Transition::Linear, this)
            ->to("t", 1)
            .delay(FLY_STAGGER * static_cast<double>(k))
            .onStart([self, this, k] {
                if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) startFlight(k);
            })
            .onUpdate([self, this, k] {
                std::shared_ptr<ZL_MenuBar> alive = self.lock();
                // landFlight clears the list on the last landing, so the index is checked before
                // use.
                if (!alive || k >= m_flights.size()) return;
                const Flight& f = m_flights[k];
                const double t = f.progress->get("t");
                f.card->setPosition(f.fromX + (f.toX - f.fromX) * t, f.fromY + (f.toY - f.fromY) * t);
            })
            .onComplete([self, this, k, n] {
                if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) landFlight(k, k + 1 == n);
            });
    }
}

void ZL_EnchanceCollectibleMenuBar::startFlight(size_t k) {
    if (k >= m_flights.size()) return;
    Flight& f = m_flights[k];
    ZL_Sound::playEnchanceMoveSfx();
    // Lifted out of the strip onto the layer above it, where it stood.
    const qp::Point at = f.card->parent() ? f.card->parent()->localToGlobal({f.card->x(), f.card->y()})
                                          : qp::Point{f.card->x(), f.card->y()};
    // The position is converted while the card still has its parent; once it is taken out, its
    // coordinates no longer say where it stood on screen.
    const qp::Point local = m_flyLayer->globalToLocal(at);
    // A card in the strip goes out through the strip's own removal, which keeps the item list in
    // step with the children.
    if (f.card->parent() == &m_strip->content()) m_strip->removeItem(f.card.get());
    else f.card->removeFromParent();
    f.card->setScale(ZL_World::screenScale());
    f.card->setPosition(local.x, local.y);
    m_flyLayer->addChild(f.card);
    f.fromX = local.x;
    f.fromY = local.y;
    // Positions refer to the top left corner, so half the card is taken off the centre. A centre
    // at 200 and a card drawn 60 wide give 170.
    f.toX = cardCentreX() - ZL_CardTile::WIDTH * f.card->scaleX() / 2;
    f.toY = cardCentreY() - ZL_CardTile::HEIGHT * f.card->scaleY() / 2;
}

void ZL_EnchanceCollectibleMenuBar::landFlight(size_t k, bool last) {
    if (k >= m_flights.size()) return;
    const double s = ZL_World::screenScale();
    if (last) ZL_Sound::playEnchanceMove2Sfx();
    // The card is finished as soon as it lands; the clip over the slot takes its place.
    ZL_CardTile::discard(m_flights[k].card);
    playClip(FX_ENHANCE, cardCentreX(), cardCentreY(), s, false);
    if (last) {
        m_flights.clear();
        // Hands over to update, which begins pouring on its next call.
        m_startAddingExp = true;
        return;
    }
    ZL_Sound::playEnchanceMove2Sfx();
    // Owned by this tab, so destroy cancels a sound still waiting.
    qp::defaultJuggler().delayCall([] { ZL_Sound::playEnchanceCompleteSfx(); }, COMPLETE_SOUND_DELAY, this);
}

void ZL_EnchanceCollectibleMenuBar::update(int elapsedTime) {
    if (m_startAddingExp) pourStep(static_cast<double>(elapsedTime));
}

void ZL_EnchanceCollectibleMenuBar::pourStep(double elapsedMs) {
    // Relies on enchanceCollectible having set the target before the pour starts; doneAnimating
    // clears the target and the pour flag together.
    ZL_Collectible& c = *m_currentCollectible;
    const double d = m_currentReductionExp * elapsedMs;
    c.exp += d;
    c.collectedExp += d;
    // The bar and the label belong to the slot only while it still shows
    // this target; a hidden tab's enhance goes on unseen.
    const bool shown = m_collectibleArray.front() == m_currentCollectible;
    if (shown) redrawExpBar();
    // levelUp is called at most once per step; later steps of the pour test again.
    if (c.exp >= c.nextExp) {
        const double before = c.level;
        c.levelUp();
        // The effect and the new number depend on the level having really risen, since levelUp may
        // leave it as it was.
        if (c.level > before) {
            const double s = ZL_World::screenScale();
            const double slotScale = m_slot->scaleX();
            const double right = m_slot->x() + ZL_CardSlot::cardWidth() * slotScale;
            const double bottom = m_slot->y() + ZL_CardSlot::cardHeight() * slotScale;
            // Centred 12 units in from the card's lower right corner.
            playClip(FX_SPARKLE, right - 12 * s, bottom - 12 * s, s, false);
            if (m_currentCollectibleSprite) {
                if (qp::TextField* level = ZL_CardTile::label(*m_currentCollectibleSprite, ZL_CardTile::LABEL_LEVEL))
                    level->setText(qp::numberToString(c.level));
                ZL_CardTile::place(*m_currentCollectibleSprite);
            }
            // Drawn a second time because the level has changed the figures the bar is based on.
            if (shown) redrawExpBar();
        }
    }
    m_currentExpAdd -= d;
    // Not above 0 also catches a sum that is no number: the pour must end.
    if (!(m_currentExpAdd > 0)) doneAnimating();
}

void ZL_EnchanceCollectibleMenuBar::doneAnimating() {
    // Cleared before the target is released, so that update cannot step into a null target.
    m_startAddingExp = false;
    m_currentExpAdd = m_currentReductionExp = 0;
    m_currentCollectible.reset();
    m_currentCollectibleSprite.reset();

    // Runs after the last slice has been added, so the totals and the upgrades are worked out from
    // the target's final figures.
    ZL_Status::calculateCollectibleStatus();
    m_gameState->doSomething("recalcUpgrades");

    // The lock lasts until the closing clip has played; without one it ends here.
    if (!playClip(FX_COMBINE, cardCentreX(), cardCentreY(), m_slot->scaleX(), true)) doneFxCombine(nullptr);

    // The materials were kept through the flights and the pour; the picker is told to drop them
    // now that their experience has been moved.
    m_inventoryMenuBar->removeAllCardsInArray();
    emptyStrip();
}

// Called by the closing clip when it ends, or with null when that clip has no frames. The argument
// is not used.
void ZL_EnchanceCollectibleMenuBar::doneFxCombine(const qp::MovieClip*) {
    if (m_holdsLock) ZL_Static::combiningCards = false;
    m_holdsLock = false;
}

// Plays a family of frames once, centred on x, y in the fly layer, and returns null if the family
// has no textures. With notifyEnd the end of the clip releases the lock, so a caller that gets
// null has to do that itself.
std::shared_ptr<qp::MovieClip> ZL_EnchanceCollectibleMenuBar::playClip(const std::string& family, double x, double y,
                                                                      double scale, bool notifyEnd) {
    std::vector<qp::TexturePtr> frames = ZL_World::textures(family);
    if (frames.empty()) return nullptr;
    auto clip = std::make_shared<qp::MovieClip>(std::move(frames), FX_FPS);
    clip->setName(family);
    clip->setLoop(false);
    clip->setTouchable(false);
    clip->setScale(scale);
    // width() and height() are in the fly layer's units, the scale included.
    clip->setPosition(std::round(x - clip->width() / 2), std::round(y - clip->height() / 2));
    // The listener captures a raw pointer because a shared one, stored inside the clip, would make
    // the clip keep itself alive for good. It is used for comparison and lookup.
    const qp::MovieClip* raw = clip.get();
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    clip->addEventListener(qp::Event::COMPLETE, [self, this, raw, notifyEnd](qp::Event&) {
        std::shared_ptr<ZL_MenuBar> alive = self.lock();
        if (!alive) return;
        if (notifyEnd) doneFxCombine(raw);
        // Removed last: the clip keeps itself alive through its own dispatch.
        const auto it = std::find_if(m_clips.begin(), m_clips.end(), [raw](const auto& c) { return c.get() == raw; });
        // A clip no longer in the list has already been let go, as destroy does, and needs no
        // second removal.
        if (it == m_clips.end()) return;
        // Holds the clip past the erase, which drops the list's reference, so that it can still be
        // taken off the layer.
        const std::shared_ptr<qp::MovieClip> done = *it;
        m_clips.erase(it);
        qp::defaultJuggler().remove(raw);
        done->removeFromParent();
    });
    m_flyLayer->addChild(clip);
    qp::defaultJuggler().add(clip, this);
    // The list is what lets destroy find the clips still playing.
    m_clips.push_back(clip);
    return clip;
}
