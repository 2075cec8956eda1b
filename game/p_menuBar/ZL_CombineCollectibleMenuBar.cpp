/*
 * Lets the player put two stash artifacts into slots and merges them into the one their record
 * names. A tap on an empty slot remembers it in m_selectedSprite and opens the picker; USE there
 * fills that slot, and the combine button starts a chain of slides, flash and doneAnimating, where
 * the stash changes. Slots only refer to artifacts that are still in the stash, so
 * m_collectibleArray and the slot views must change together and are checked against the stash
 * before use. While the chain runs, the global combiningCards locks the screen and m_combining
 * marks the lock as this tab's own. The tutorial counter is moved on by the same handlers.
 */
#include "p_menuBar/ZL_CombineCollectibleMenuBar.h"

#include <algorithm>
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
#include "p_util/ZL_CustomSprite.h"
#include "qp/anim/Juggler.h"
#include "qp/anim/Tween.h"
#include "qp/display/Image.h"
#include "qp/display/MovieClip.h"
#include "qp/display/Quad.h"
#include "qp/display/ShownOnStage.h"
#include "qp/ui/Button.h"
#include "qp/ui/Label.h"
#include "qp/ui/ScrollContainer.h"

namespace {

using T = ZL_TutorialTargets;

// Compares addresses, not ids, so two artifacts of the same kind are told apart.
bool inStash(const ZL_Collectible& c) {
    const auto& stash = ZL_Status::collectibles;
    return std::any_of(stash.begin(), stash.end(), [&](const auto& e) { return e.get() == &c; });
}

// The combine lesson: the steps at which the player is led through the tab,
// when taps on filled slots and the delete buttons are refused.
bool inCombineLesson(int32_t step) { return step >= 13 && step <= 20; }

// The tab whose controls the tutorial's hand points at: the one made last.
ZL_CombineCollectibleMenuBar*& liveTab() {
    // A plain pointer that owns nothing: initSprite sets it and the destructor clears it, so it
    // must not be kept across calls.
    static ZL_CombineCollectibleMenuBar* tab = nullptr;
    return tab;
}

}  // namespace

// The array has its full length from the start, with null for an empty slot, so an index means the
// same slot here and in m_slots.
ZL_CombineCollectibleMenuBar::ZL_CombineCollectibleMenuBar(Parent parent, ZL_GameState* gameState)
    : ZL_MenuBar(std::move(parent), gameState), m_collectibleArray(SLOT_COUNT) {}

ZL_CombineCollectibleMenuBar::~ZL_CombineCollectibleMenuBar() {
    // The targets are registered by name, so a newer tab has already replaced this one's. An older
    // tab that dies later must leave them alone, or the hand would lose its places on the live
    // tab.
    if (liveTab() != this) return;
    liveTab() = nullptr;
    for (const std::string* name : {&T::COMBINE_SLOT_1, &T::COMBINE_SLOT_2, &T::COMBINE_BUTTON}) T::remove(*name);
}

// ------------------------------------------------------------ set-up

void ZL_CombineCollectibleMenuBar::initSprite() {
    m_sprite->setVisible(false);
    // Opaque, so the tab covers the artifact screen below its tab row.
    m_background = std::make_shared<qp::Quad>(1, 1, ZL_InventoryCollectibleMenuBar::BACKGROUND_COLOR);
    m_background->setName("background");
    m_sprite->addChild(m_background);

    for (int i = 0; i < SLOT_COUNT; ++i) {
        auto slot = std::make_shared<ZL_CardSlot>(i);
        slot->setName("slot" + std::to_string(i + 1));
        m_sprite->addChild(slot);
        m_slots[static_cast<size_t>(i)] = slot;
    }

    m_combineButton = std::make_shared<qp::ui::Button>();
    m_combineButton->setName("buttonCombine");
    m_combineButton->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    auto icon = std::make_shared<qp::Image>(ZL_World::textureIfPresent("icon_btnCombine"));
    icon->setName("icon");
    icon->setTouchable(false);
    // Without a texture the icon counts as 22 units square, so the caption keeps a sensible place:
    // it then starts from 6 + 22 = 28 and is centred in what is left before a right margin of 6.
    const double iconSide = icon->texture() ? icon->height() : 22;
    icon->setPosition(6, std::round((BUTTON_HEIGHT - iconSide) / 2));
    m_combineButton->addChild(icon);
    auto label = std::make_shared<qp::ui::Label>(COMBINE_LABEL, ZL_Static::bitmapFontGoldFormat);
    const double iconWidth = icon->texture() ? icon->width() : 22;
    const double left = 6 + iconWidth, room = BUTTON_WIDTH - left - 6;
    label->setPosition(std::round(left + (room - label->width()) / 2), std::round((BUTTON_HEIGHT - 12) / 2));
    m_combineButton->addLabel("labelName", label);
    m_sprite->addChild(m_combineButton);

    // Added last, so the picker is drawn over the slots and the combine button.
    m_pickerLayer = std::make_shared<qp::Sprite>();
    m_pickerLayer->setName("pickerLayer");
    m_sprite->addChild(m_pickerLayer);
    m_inventoryMenuBar = ZL_MenuBar::create<ZL_InventoryCollectibleMenuBar>(m_pickerLayer, m_gameState);
    // The picker gets the address of this tab's own array, so it sees each change of the slots
    // without being told. The vector must stay this member for as long as the picker lives.
    m_inventoryMenuBar->dontShowThisArray = &m_collectibleArray;
    m_inventoryMenuBar->showChest = false;
    m_inventoryMenuBar->showOnlyMaxLevel = true;
    m_inventoryMenuBar->hide();
    m_inventoryMenuBar->showUseButton("USE");

    // Set only after the slots and the button exist, because the target functions reach them
    // through this pointer.
    liveTab() = this;
    publishTutorialTargets();
}

// The functions capture no tab but look up the live one each time they are asked. They therefore
// follow resizes and slides, and answer with no place when there is no tab.
void ZL_CombineCollectibleMenuBar::publishTutorialTargets() {
    auto slotBounds = [](int i) {
        return [i]() -> std::optional<qp::Rect> {
            ZL_CombineCollectibleMenuBar* tab = liveTab();
            if (!tab || !tab->m_slots[static_cast<size_t>(i)]) return std::nullopt;
            return tab->m_slots[static_cast<size_t>(i)]->stageBounds();
        };
    };
    T::put(T::COMBINE_SLOT_1, slotBounds(0));
    T::put(T::COMBINE_SLOT_2, slotBounds(1));
    T::put(T::COMBINE_BUTTON, []() -> std::optional<qp::Rect> {
        ZL_CombineCollectibleMenuBar* tab = liveTab();
        if (!tab || !tab->m_combineButton || !qp::shownOnStage(*tab->m_combineButton)) return std::nullopt;
        return tab->m_combineButton->bounds(nullptr);
    });
}

void ZL_CombineCollectibleMenuBar::initListeners() {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        ZL_CardSlot& slot = *m_slots[static_cast<size_t>(i)];
        listen(slot.buttonCard(), qp::Event::TRIGGERED, [this, i] { onEquipSlotTouched(i); });
        listen(slot.xButton(), qp::Event::TRIGGERED, [this, i] { onButtonXPressed(i); });
    }
    // The picker belongs to this tab, but what its USE button does is decided here.
    listen(*m_inventoryMenuBar->buttonUse(), qp::Event::TRIGGERED, [this] { onEquipTouched(); });
    listen(*m_combineButton, qp::Event::TRIGGERED, [this] { combineCollectible(); });
}

void ZL_CombineCollectibleMenuBar::destroy() {
    if (m_inventoryMenuBar) m_inventoryMenuBar->destroy();
    // The slides move the slots and report back to this object, so they are stopped before the
    // slots are cleared and the display goes.
    for (const auto& slide : m_slides) slide->kill();
    m_slides.clear();
    removeEffect();
    // A combine cut short by the screen going away must not leave the whole
    // artifact screen locked.
    if (m_combining) ZL_Static::combiningCards = false;
    m_combining = false;
    if (m_resultTile) ZL_CardTile::discard(m_resultTile);
    m_resultTile.reset();
    for (const auto& slot : m_slots)
        if (slot) slot->clear();
    ZL_MenuBar::destroy();
}

// ------------------------------------------------------------ showing

void ZL_CombineCollectibleMenuBar::refresh() {
    // -1 means that no slot is waiting for the picker's choice; a USE in this state fills nothing.
    m_selectedSprite = -1;
    // A running combine keeps its pair: both were in the stash at the press.
    if (!m_combining) dropSlotsGoneFromStash();
    resize();
}

void ZL_CombineCollectibleMenuBar::show() {
    m_sprite->setVisible(true);
    ZL_AnalyticManager::getInstance().trackScreen(SCREEN_NAME);
}

void ZL_CombineCollectibleMenuBar::hide() {
    // Hiding would empty the slots, and a running combine still needs its pair.
    if (ZL_Static::combiningCards) return;
    m_sprite->setVisible(false);
    m_inventoryMenuBar->sprite()->setVisible(false);
    // Loses nothing, as the artifacts themselves have never left the stash.
    takeOffFromSlot();
}

void ZL_CombineCollectibleMenuBar::resize() {
    if (!m_background) return;
    const double s = ZL_World::screenScale();
    m_sprite->setPosition(0, std::round(TOP * s));
    // Cancels the tab's own offset, so the picker is laid out from the screen's top: with the tab
    // at y 140 the layer sits at -140 and the two add up to 0.
    m_pickerLayer->setY(-m_sprite->y());
    const double height = std::max(0.0, ZL_World::GAME_HEIGHT - m_sprite->y());
    m_background->setWidth(ZL_World::GAME_WIDTH);
    m_background->setHeight(height);
    // During a combine the slides own the slots' positions and the second slot may be hidden;
    // placing them now would pull the cards apart. doneAnimating places them when the merge is
    // over.
    if (!m_combining) placeSlots();
    m_combineButton->setScale(s);
    m_combineButton->setPosition(std::round((ZL_World::GAME_WIDTH - BUTTON_WIDTH * s) / 2),
                                 std::round(height - (BUTTON_HEIGHT + BUTTON_BOTTOM) * s));
}

// Centres the two cards as a pair. With a scaled card width of 100 and a scaled gap of 20 on a
// screen 400 wide, the pair takes 220, so the slots start at 90 and 210. The offset is rounded
// too, which keeps both cards on whole pixels.
void ZL_CombineCollectibleMenuBar::placeSlots() {
    const double s = ZL_World::screenScale();
    const double scale = ZL_CardSlot::SCALE * s;
    const double w = ZL_CardSlot::cardWidth() * scale;
    const double pair = 2 * w + SLOT_GAP * s;
    const double left = std::round((ZL_World::GAME_WIDTH - pair) / 2);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        ZL_CardSlot& slot = *m_slots[static_cast<size_t>(i)];
        slot.setScale(scale);
        slot.setPosition(left + i * std::round(w + SLOT_GAP * s), std::round(SLOT_TOP * s));
        // Brings the second slot back after onSlideArrived has hidden it.
        slot.setVisible(true);
    }
}

// ------------------------------------------------------------ slot operations

void ZL_CombineCollectibleMenuBar::pushSpriteToSlot(int slot, const std::shared_ptr<ZL_Collectible>& collectible) {
    removeSpriteFromSlot(slot);
    m_slots[static_cast<size_t>(slot)]->put(collectible);
    m_collectibleArray[static_cast<size_t>(slot)] = collectible;
    m_selectedSprite = -1;
}

// The only place that empties a slot, so the card on view and the entry in the array go together.
// An empty slot may be passed.
void ZL_CombineCollectibleMenuBar::removeSpriteFromSlot(int slot) {
    m_slots[static_cast<size_t>(slot)]->clear();
    m_collectibleArray[static_cast<size_t>(slot)].reset();
}

// One match is enough, because onEquipTouched calls this before each push and an artifact is thus
// in one slot at most. Expects a real artifact: null would match the first empty slot.
void ZL_CombineCollectibleMenuBar::removeCollectibleFromOtherSlot(const std::shared_ptr<ZL_Collectible>& collectible) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (m_slots[static_cast<size_t>(i)]->collectible() != collectible) continue;
        removeSpriteFromSlot(i);
        return;
    }
}

void ZL_CombineCollectibleMenuBar::takeOffFromSlot() {
    for (int i = SLOT_COUNT - 1; i >= 0; --i) removeSpriteFromSlot(i);
}

void ZL_CombineCollectibleMenuBar::dropSlotsGoneFromStash() {
    for (int i = SLOT_COUNT - 1; i >= 0; --i) {
        const std::shared_ptr<ZL_Collectible>& c = m_collectibleArray[static_cast<size_t>(i)];
        // c refers to the array entry itself, which the removal resets, so it must not be used
        // after this call.
        if (c && !inStash(*c)) removeSpriteFromSlot(i);
    }
}

int ZL_CombineCollectibleMenuBar::filledSlots() const {
    return static_cast<int>(std::count_if(m_collectibleArray.begin(), m_collectibleArray.end(),
                                          [](const auto& c) { return c != nullptr; }));
}

// ------------------------------------------------------------ controls

void ZL_CombineCollectibleMenuBar::onEquipSlotTouched(int slot) {
    if (ZL_Static::combiningCards) return;
    const int32_t step = ZL_Status::tutorialCounter;
    // A reference into the array, not a copy; this branch leaves the slots as they are, so it
    // stays good until the return.
    const std::shared_ptr<ZL_Collectible>& held = m_collectibleArray[static_cast<size_t>(slot)];
    if (held) {
        if (inCombineLesson(step)) return;
        if (ZL_Static::showCollectiblePopUp) ZL_Static::showCollectiblePopUp->pendingCollectible(held);
        m_selectedSprite = slot;
        ZL_Sound::playClickSfx();
        return;
    }
    // With two slots, 1 - slot is the other one: 0 gives 1 and 1 gives 0.
    const std::shared_ptr<ZL_Collectible>& other = m_collectibleArray[static_cast<size_t>(1 - slot)];
    // With one slot filled, the picker is given that artifact's id to narrow its list. It has to
    // be set before the refresh that builds the list, and set again at each tap, as the picker
    // keeps the last value.
    m_inventoryMenuBar->showOnlyThisId = other ? other->id : "";
    m_inventoryMenuBar->refresh();
    m_selectedSprite = slot;
    // The lesson leads to the first slot at step 13 and the second at 16;
    // the other one opens nothing then (it still clicks and is the slot
    // tapped last, which the right slot's tap replaces).
    if ((step == 13 && slot != 0) || (step == 16 && slot != 1)) {
        ZL_Sound::playClickSfx();
        return;
    }
    m_inventoryMenuBar->showCombine();
    // The lesson's counter runs 13, 15, 16, 18, 19, 20: a slot tap makes 13 into 15 and 16 into
    // 18, USE makes 15 into 16 and 18 into 19, and the finished combine makes 19 into 20.
    if (step == 13) {
        ZL_Status::tutorialCounter = 15;
        m_gameState->doSomething("putTutorial15");
    } else if (step == 16) {
        ZL_Status::tutorialCounter = 18;
        m_gameState->doSomething("putTutorial18");
    }
    // While the lesson waits for USE, the picker cannot be cancelled.
    const int32_t now = ZL_Status::tutorialCounter;
    m_inventoryMenuBar->buttonCancel()->setVisible(now != 15 && now != 18);
    ZL_Sound::playClickSfx();
}

void ZL_CombineCollectibleMenuBar::onButtonXPressed(int slot) {
    if (ZL_Static::combiningCards || inCombineLesson(ZL_Status::tutorialCounter)) return;
    removeSpriteFromSlot(slot);
    m_selectedSprite = -1;
    ZL_Sound::playClickSfx();
}

void ZL_CombineCollectibleMenuBar::onEquipTouched() {
    if (ZL_Static::combiningCards) return;
    // The picker's selection outlives its grid; only a tile still listed
    // there names an artifact that can go into a slot.
    std::shared_ptr<ZL_Collectible> chosen;
    if (const std::shared_ptr<ZL_CustomSprite>& tile = m_inventoryMenuBar->selectedSprite()) {
        const auto& grid = m_inventoryMenuBar->grid();
        if (grid && tile->parent() == &grid->content()) chosen = ZL_CardTile::collectibleOf(*tile);
    }
    // The artifact may have left the stash since its tile was built.
    if (chosen && !inStash(*chosen)) chosen.reset();
    // Returns with the picker still open, so the player can choose another artifact after the
    // warning.
    if (chosen && m_selectedSprite >= 0 && ZL_CardTile::isEquipped(*chosen)) {
        ZL_Static::showWarning(EQUIPPED_REFUSAL, "", "", "OK", "CANCEL", false);
        return;
    }
    // From here the picker closes in any case, even when nothing usable was chosen.
    m_inventoryMenuBar->hide();
    if (!chosen || m_selectedSprite < 0) return;
    // Copied because pushSpriteToSlot sets m_selectedSprite back to -1.
    const int target = m_selectedSprite;
    // If the artifact already lies in a slot it moves to the new one; left in both, it would count
    // as two and be combined with itself.
    removeCollectibleFromOtherSlot(chosen);
    pushSpriteToSlot(target, chosen);
    const int32_t step = ZL_Status::tutorialCounter;
    if (step == 15) {
        ZL_Status::tutorialCounter = 16;
        m_gameState->doSomething("putTutorial16");
    } else if (step == 18) {
        ZL_Status::tutorialCounter = 19;
        m_gameState->doSomething("putTutorial19");
    }
}

void ZL_CombineCollectibleMenuBar::combineCollectible() {
    const int32_t step = ZL_Status::tutorialCounter;
    // At 13 and 16 the lesson is still waiting for a slot to be tapped.
    if (step == 13 || step == 16 || ZL_Static::combiningCards) return;
    // Must come before the count, so that a slot whose artifact is gone is seen as empty and leads
    // to the warning.
    dropSlotsGoneFromStash();
    if (filledSlots() < SLOT_COUNT) {
        ZL_Static::showWarning(NEED_TWO, "", "", "OK", "CANCEL", false);
        return;
    }
    ZL_AnalyticManager::getInstance().trackEvent("Button", "Button Combine Pressed");
    ZL_Status::combineTime += 1;
    animate();
    if (step == 19) m_gameState->doSomething("makeTutorialInvisible");
}

// ------------------------------------------------------------ the combine

void ZL_CombineCollectibleMenuBar::animate() {
    // The global flag makes taps, tab switches and closing refuse; m_combining makes this tab's
    // refresh and resize leave the pair alone. Both stay set until the end of doneAnimating or
    // until destroy.
    ZL_Static::combiningCards = true;
    m_combining = true;
    m_arrived = 0;
    m_selectedSprite = -1;
    // The midpoint of the two left edges, so the cards end exactly on top of each other: slots at
    // 90 and 210 meet at 150.
    const double meetX = (m_slots[0]->x() + m_slots[1]->x()) / 2;
    std::weak_ptr<ZL_MenuBar> self = weak_from_this();
    for (const auto& slot : m_slots) {
        auto slide = qp::defaultJuggler().tween(slot, SLIDE_SECONDS, qp::Transition::EaseIn, this);
        slide->moveTo(meetX, slot->y());
        slide->onStart([] { ZL_Sound::playEnchanceMoveSfx(); });
        // The callback may fire after the tab has been released, so it takes a strong reference
        // before it touches this; with none to take it does nothing.
        slide->onComplete([self, this] {
            if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) onSlideArrived();
        });
        // Kept so that destroy can stop a slide halfway.
        m_slides.push_back(slide);
    }
}

void ZL_CombineCollectibleMenuBar::onSlideArrived() {
    // Runs once per slide. The first arrival only counts, and the second goes on; animate sets the
    // count back to 0 for the next combine.
    if (++m_arrived < SLOT_COUNT) return;
    m_slides.clear();
    ZL_CardSlot& first = *m_slots[0];
    // Both cards now lie at the same place, so one is enough, and the result tile and the flash go
    // on the first.
    m_slots[1]->setVisible(false);
    first.setVisible(true);

    // What the pair becomes, shown over the first card until the flash ends;
    // a display copy only, it never enters the stash.
    const std::shared_ptr<ZL_Collectible> source = first.collectible();
    if (source && !source->idCombine.empty())
        if (ZL_XmlRecordPtr record = ZL_Static::collectibles.find(source->idCombine)) {
            m_resultTile = ZL_CardTile::build(std::make_shared<ZL_Collectible>(record), nullptr,
                                              ZL_CardTile::Variant::Basic);
            m_resultTile->setName(RESULT_TILE);
            m_resultTile->setTouchable(false);
            // Put in at the X button's index, so the tile covers the card but stays under that
            // button.
            first.addChildAt(m_resultTile, first.getChildIndex(&first.xButton()));
        }

    std::vector<qp::TexturePtr> frames = ZL_World::textures(EFFECT);
    if (!frames.empty()) {
        m_effect = std::make_shared<qp::MovieClip>(std::move(frames), EFFECT_FPS);
        m_effect->setName(EFFECT);
        m_effect->setLoop(false);
        m_effect->setTouchable(false);
        // A child of the slot, so it plays at the slot's scale, centred on the card.
        m_effect->setPosition(std::round((ZL_CardSlot::cardWidth() - m_effect->width()) / 2),
                              std::round((ZL_CardSlot::cardHeight() - m_effect->height()) / 2));
        std::weak_ptr<ZL_MenuBar> self = weak_from_this();
        // The id is kept so that removeEffect can take the listener off before the clip goes.
        m_effectListener = m_effect->addEventListener(qp::Event::COMPLETE, [self, this](qp::Event&) {
            if (std::shared_ptr<ZL_MenuBar> alive = self.lock()) onClipComplete();
        });
        first.addChild(m_effect);
        qp::defaultJuggler().add(m_effect, this);
    }
    ZL_Sound::playEnchanceMove2Sfx();
    ZL_Sound::playEnchanceCompleteSfx();
    // Without the flash in the atlas the merge has nothing to wait for.
    if (!m_effect) doneAnimating();
}

// The clip is removed first, while its slot still stands as it was, and only then does the merge
// change the stash and the slots.
void ZL_CombineCollectibleMenuBar::onClipComplete() {
    removeEffect();
    doneAnimating();
}

void ZL_CombineCollectibleMenuBar::removeEffect() {
    // Lets destroy call this at any moment, also when no flash is playing.
    if (!m_effect) return;
    // The clip is dispatching its own end: it stays alive until that returns.
    const std::shared_ptr<qp::MovieClip> clip = std::move(m_effect);
    if (m_effectListener) clip->removeEventListener(m_effectListener);
    m_effectListener = 0;
    qp::defaultJuggler().remove(clip.get());
    clip->removeFromParent();
}

void ZL_CombineCollectibleMenuBar::doneAnimating() {
    // A copy, as the slots are emptied further down and the artifact has left the stash by then.
    const std::shared_ptr<ZL_Collectible> source = m_collectibleArray[1];
    ZL_XmlRecordPtr record = source && !source->idCombine.empty() ? ZL_Static::collectibles.find(source->idCombine)
                                                                   : nullptr;
    // The sources leave the stash first: a full stash then has room for the
    // result without dropping a third artifact (or a source, for nothing).
    auto& stash = ZL_Status::collectibles;
    for (int i = SLOT_COUNT - 1; i >= 0; --i) {
        const std::shared_ptr<ZL_Collectible>& c = m_collectibleArray[static_cast<size_t>(i)];
        // Removes by pointer, so other artifacts of the same kind stay in the stash.
        if (c) stash.erase(std::remove(stash.begin(), stash.end(), c), stash.end());
    }
    std::shared_ptr<ZL_Collectible> made;
    if (record) {
        made = std::make_shared<ZL_Collectible>(record);
        ZL_Static::pushCollectibles(made);
    }
    // Queued before the lesson moves on: the hand of the next step points at
    // the pop-up's EQUIP, which has a place only once an artifact waits.
    if (made && ZL_Static::showCollectiblePopUp) ZL_Static::showCollectiblePopUp->pendingCollectible(made);
    if (ZL_Status::tutorialCounter == 19) {
        ZL_Status::tutorialCounter = 20;
        m_gameState->doSomething("putTutorial20");
    }
    // The slots are emptied once the stash has given up the pair and the result is in; placeSlots
    // then undoes the slide. It is called directly because resize skips it while m_combining is
    // set.
    disposeFromSlots();
    placeSlots();
    // The totals are worked out after the stash has its final contents, and the upgrades are
    // recalculated after the totals.
    ZL_Status::calculateCollectibleStatus();
    m_gameState->doSomething("recalcUpgrades");
    ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_COMBINE);
    // Released last, so that whatever the calls above set off still finds the screen locked and
    // cannot switch tabs or hide this one halfway through.
    m_combining = false;
    ZL_Static::combiningCards = false;
}

void ZL_CombineCollectibleMenuBar::disposeFromSlots() {
    for (int i = SLOT_COUNT - 1; i >= 0; --i) removeSpriteFromSlot(i);
    // There is no tile when the record or its id was missing, hence the test.
    if (m_resultTile) ZL_CardTile::discard(m_resultTile);
    m_resultTile.reset();
}
