/*
 * Fills and empties the four equip slots and keeps the equip record, the equipped totals and the
 * upgrade rates in step with them. A tap on an empty slot opens the picker and remembers the slot;
 * EQUIP then takes the picked artifact out of the slot that holds it, if one does, and puts it in
 * the remembered one. Player actions go through the operations that write the equip record, while
 * refresh() goes the other way and redraws the slots from that record. The tutorial counter can
 * block a slot's handlers or be moved on by a tap.
 */
#include "p_menuBar/ZL_EquipCollectibleMenuBar.h"

#include <cmath>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_World.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_menuBar/ZL_CardSlot.h"
#include "p_menuBar/ZL_CardTile.h"
#include "p_menuBar/ZL_InventoryCollectibleMenuBar.h"
#include "p_menuBar/ZL_ShowCollectibleDescPopUpBar.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_static/ZL_TutorialTargets.h"
#include "p_util/ZL_AnalyticManager.h"
#include "qp/display/Quad.h"
#include "qp/input/TouchEvent.h"
#include "qp/ui/Button.h"

namespace {

// The lessons of the tab: the step a tap on an empty slot or an EQUIP
// moves on from, the step it moves to and the command that places it.
struct Lesson {
    int32_t step, next;
    const char* command;
};
// An empty-slot tap at step 6 moves to 8, from where EQUIP moves to 9; the second lesson runs 22,
// 24, 25 in the same way. The next step of a slot row has to match the step of an equip row, or
// EQUIP finds no lesson to finish.
constexpr Lesson SLOT_LESSONS[] = {{6, 8, "putTutorial8"}, {22, 24, "putTutorial24"}};
constexpr Lesson EQUIP_LESSONS[] = {{8, 9, "makeTutorialInvisible"}, {24, 25, "makeTutorialInvisible"}};

// The step at which the combine lesson has freed every slot and the tab
// must stay as it is.
constexpr int32_t COMBINE_LESSON_STEP = 12;

// Null at a step outside the table, and the handlers then leave the counter alone. The row belongs
// to a constant table, so its command can still be read after the counter has moved on.
template <size_t N>
const Lesson* lessonAt(const Lesson (&table)[N]) {
    for (const Lesson& l : table)
        if (l.step == ZL_Status::tutorialCounter) return &l;
    return nullptr;
}

}  // namespace

ZL_EquipCollectibleMenuBar::ZL_EquipCollectibleMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState) {}

ZL_EquipCollectibleMenuBar::~ZL_EquipCollectibleMenuBar() = default;

bool ZL_EquipCollectibleMenuBar::pickerOpen() const {
    return m_inventoryMenuBar && m_inventoryMenuBar->sprite() && m_inventoryMenuBar->sprite()->visible();
}

// ------------------------------------------------------------ set-up

void ZL_EquipCollectibleMenuBar::initSprite() {
    m_background = std::make_shared<qp::Quad>(1, 1, BACKGROUND_COLOR);
    m_background->setName("background");
    m_sprite->addChild(m_background);

    for (int i = 0; i < NUM_SLOTS; ++i) {
        auto slot = std::make_shared<ZL_CardSlot>(i);
        slot->setName("equipSlot" + std::to_string(i));
        m_sprite->addChild(slot);
        m_equipSlots[static_cast<size_t>(i)] = slot;
    }

    // Added after the slots, so that the open picker is drawn over them.
    m_pickerLayer = std::make_shared<qp::Sprite>();
    m_pickerLayer->setName("pickerLayer");
    m_sprite->addChild(m_pickerLayer);
    m_inventoryMenuBar = ZL_MenuBar::create<ZL_InventoryCollectibleMenuBar>(m_pickerLayer, m_gameState);
    m_inventoryMenuBar->showChest = false;
    m_inventoryMenuBar->showOnlyMaxLevel = false;
    m_inventoryMenuBar->hide();
    m_inventoryMenuBar->showUseButton("EQUIP");

    // The hand of the equip lessons points at the first slot.
    std::weak_ptr<ZL_CardSlot> first = m_equipSlots[0];
    // The weak pointer keeps the registration from owning the slot; once the slot is gone, the
    // target reports no place. The bounds are taken at each call, so they follow a resize.
    ZL_TutorialTargets::put(ZL_TutorialTargets::EQUIP_FIRST_SLOT, [first]() -> std::optional<qp::Rect> {
        const std::shared_ptr<ZL_CardSlot> slot = first.lock();
        return slot ? slot->stageBounds() : std::nullopt;
    });
}

void ZL_EquipCollectibleMenuBar::initListeners() {
    for (const std::shared_ptr<ZL_CardSlot>& slot : m_equipSlots) {
        ZL_CardSlot* s = slot.get();
        qp::ui::Button* cardButton = slot->buttonCardPtr().get();
        listen(*cardButton, qp::Event::TOUCH, [this, s, cardButton](qp::Event& e) {
            const auto& touch = static_cast<const qp::TouchEvent&>(e);
            if (touch.getTouch(cardButton, qp::TouchPhase::Ended)) onEquipSlotTouched(*s);
        });
        listen(slot->xButton(), qp::Event::TRIGGERED, [this, s] { onButtonXPressed(*s); });
    }
    listen(*m_inventoryMenuBar->buttonUse(), qp::Event::TRIGGERED, [this] { onEquipTouched(); });
}

void ZL_EquipCollectibleMenuBar::destroy() {
    // Holds this object until the end of the method, even if a destroy below drops the owner's
    // reference.
    const std::shared_ptr<ZL_MenuBar> keep = shared_from_this();
    if (m_inventoryMenuBar) m_inventoryMenuBar->destroy();
    ZL_MenuBar::destroy();
    ZL_TutorialTargets::remove(ZL_TutorialTargets::EQUIP_FIRST_SLOT);
}

// ------------------------------------------------------------ slot operations

void ZL_EquipCollectibleMenuBar::bookkeeping() {
    // Totals first, so that the handler of the command finds the new ones.
    ZL_Status::calculateCollectibleStatus();
    if (m_gameState) m_gameState->doSomething("recalcUpgrades");
}

void ZL_EquipCollectibleMenuBar::pushSpriteToSlot(ZL_CardSlot& slot, const std::shared_ptr<ZL_Collectible>& c) {
    removeSpriteFromSlot(slot);
    slot.put(c);
    ZL_Status::setEquippedCollectible(slot.index(), c);
    m_selectedSprite = nullptr;
    bookkeeping();
}

void ZL_EquipCollectibleMenuBar::removeSpriteFromSlot(ZL_CardSlot& slot) {
    slot.clear();
    ZL_Status::setEquippedCollectible(slot.index(), nullptr);
    bookkeeping();
}

void ZL_EquipCollectibleMenuBar::removeCollectibleFromOtherSlot(const std::shared_ptr<ZL_Collectible>& c) {
    for (const std::shared_ptr<ZL_CardSlot>& slot : m_equipSlots) {
        // Compares pointers, not ids. The target slot is searched as well, so equipping an
        // artifact into the slot it already stands in empties that slot and fills it again.
        if (slot->collectible() != c) continue;
        removeSpriteFromSlot(*slot);
        return;
    }
}

// Leaves the record alone for a reason: refresh() passes a reference to the record's own entry,
// and clearing that entry on the way could lose the artifact before it is put.
void ZL_EquipCollectibleMenuBar::pushSpriteToSlotOnly(ZL_CardSlot& slot, const std::shared_ptr<ZL_Collectible>& c) {
    removeSpriteFromSlotOnly(slot);
    slot.put(c);
    m_selectedSprite = nullptr;
    bookkeeping();
}

void ZL_EquipCollectibleMenuBar::removeSpriteFromSlotOnly(ZL_CardSlot& slot) {
    slot.clear();
    bookkeeping();
}

void ZL_EquipCollectibleMenuBar::takeOffFromSlotOnly() {
    for (int i = NUM_SLOTS - 1; i >= 0; --i) removeSpriteFromSlotOnly(*m_equipSlots[static_cast<size_t>(i)]);
}

// ------------------------------------------------------------ refresh and showing

void ZL_EquipCollectibleMenuBar::refresh() {
    m_selectedSprite = nullptr;
    takeOffFromSlotOnly();
    const auto& equipped = ZL_Status::equippedCollectibles;
    // A null entry leaves its slot empty, and the two bounds allow a record shorter or longer than
    // the grid. With three artifacts equipped, one refresh does 4 + 3 * 2 = 10 rounds of
    // bookkeeping: four for the emptying, two for each put.
    for (size_t i = 0; i < equipped.size() && i < m_equipSlots.size(); ++i)
        if (equipped[i]) pushSpriteToSlotOnly(*m_equipSlots[i], equipped[i]);
    resize();
}

void ZL_EquipCollectibleMenuBar::show() {
    m_sprite->setVisible(true);
    ZL_AnalyticManager::getInstance().trackScreen(SCREEN_NAME);
}

void ZL_EquipCollectibleMenuBar::hide() {
    m_sprite->setVisible(false);
    hideMenuBar();
}

void ZL_EquipCollectibleMenuBar::hideMenuBar() {
    if (m_inventoryMenuBar && m_inventoryMenuBar->sprite()) m_inventoryMenuBar->sprite()->setVisible(false);
}

void ZL_EquipCollectibleMenuBar::resize() {
    // Without a background initSprite() has not run, and there is nothing to lay out.
    if (!m_background) return;
    const double s = ZL_World::screenScale();
    const double top = std::round(TOP * s);
    m_sprite->setPosition(0, top);
    m_background->setWidth(ZL_World::GAME_WIDTH);
    m_background->setHeight(std::max(0.0, ZL_World::GAME_HEIGHT - top));

    const double scale = ZL_CardSlot::SCALE * s;
    const double w = ZL_CardSlot::cardWidth() * scale, h = ZL_CardSlot::cardHeight() * scale;
    const double gap = SLOT_GAP * s;
    // At scale 1 with a 320-wide screen, cards 100 wide and the gap of 12, left is (320 - 200 -
    // 12) / 2 = 54. Slot 3 is column 1, row 1, so its x is 54 + 112 = 166.
    const double left = std::round((ZL_World::GAME_WIDTH - 2 * w - gap) / 2);
    for (size_t i = 0; i < m_equipSlots.size(); ++i) {
        ZL_CardSlot& slot = *m_equipSlots[i];
        slot.setScale(scale);
        slot.setPosition(std::round(left + (i % 2) * (w + gap)), std::round(GRID_TOP * s + (i / 2) * (h + gap)));
    }
    // The picker places itself a header's height down in its parent.
    m_pickerLayer->setY(-top);
    if (m_inventoryMenuBar) m_inventoryMenuBar->resize();
}

// ------------------------------------------------------------ handlers

void ZL_EquipCollectibleMenuBar::onEquipSlotTouched(ZL_CardSlot& slot) {
    if (ZL_Status::tutorialCounter == COMBINE_LESSON_STEP) return;
    m_inventoryMenuBar->refresh();
    if (const std::shared_ptr<ZL_Collectible> c = slot.collectible()) {
        if (ZL_Static::showCollectiblePopUp) ZL_Static::showCollectiblePopUp->pendingCollectible(c);
    } else {
        m_inventoryMenuBar->show();
        if (const Lesson* l = lessonAt(SLOT_LESSONS)) {
            // Moved on before the command goes out, so that its handler sees the new step.
            ZL_Status::tutorialCounter = l->next;
            if (m_gameState) m_gameState->doSomething(l->command);
        }
    }
    // A filled slot is remembered too, although only an empty one opens the picker. Set last, so
    // that a refresh of the tab set off by the command above cannot clear it.
    m_selectedSprite = &slot;
    m_selectedStoreSprite = &slot;
    ZL_Sound::playClickSfx();
}

void ZL_EquipCollectibleMenuBar::onButtonXPressed(ZL_CardSlot& slot) {
    if (ZL_Status::tutorialCounter == COMBINE_LESSON_STEP) return;
    removeSpriteFromSlot(slot);
    m_selectedSprite = nullptr;
    ZL_Sound::playClickSfx();
}

void ZL_EquipCollectibleMenuBar::onEquipTouched() {
    const std::shared_ptr<ZL_CustomSprite>& selected = m_inventoryMenuBar->selectedSprite();
    // A reference of its own: the artifact outlives the emptying of the slot that held it.
    const std::shared_ptr<ZL_Collectible> c = selected ? ZL_CardTile::collectibleOf(*selected) : nullptr;
    ZL_CardSlot* target = m_selectedSprite ? m_selectedSprite : m_selectedStoreSprite;
    if (c && target) {
        // Has to come before the put. Moving an artifact from slot 2 to slot 0 the other way
        // round, the search would meet slot 0 first, empty it and leave the artifact in slot 2.
        removeCollectibleFromOtherSlot(c);
        pushSpriteToSlot(*target, c);
        if (const Lesson* l = lessonAt(EQUIP_LESSONS)) {
            ZL_Status::tutorialCounter = l->next;
            if (m_gameState) m_gameState->doSomething(l->command);
        }
        ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_EQUIP);
    }
    // Reached without a choice as well: with no tile selected, or no slot tapped yet, EQUIP just
    // closes the picker.
    m_inventoryMenuBar->hide();
    ZL_Sound::playClickSfx();
}
