/*
 * Looks up worker ids in each other's booster lists and turns the matches into labels, combo list
 * entries and a help request. Drawing is separate: createShape takes the sides to mark from its
 * caller and never reads the slots. build() has to run before createShape, which uses the sprite
 * without testing it.
 */
#include "p_gameState/ZL_ComboHighlight.h"

#include <algorithm>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_TutorialPicBar.h"
#include "p_singleton/ZL_BuildingSlot.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/display/Quad.h"

namespace {

bool boostsWorker(const ZL_Upgrade& source, const ZL_Upgrade& boosted) {
    return std::find(source.buildingBoosterId.begin(), source.buildingBoosterId.end(), boosted.id) !=
           source.buildingBoosterId.end();
}

// An index out of range, negative included, gives null, so callers need to test only the pointer.
ZL_SlotVariable* slotAt(int32_t i) {
    const auto& slots = ZL_InGameStateSlots::buildingSlots;
    if (i < 0 || static_cast<size_t>(i) >= slots.size()) return nullptr;
    return slots[static_cast<size_t>(i)];
}

}  // namespace

void ZL_ComboHighlight::build() {
    m_sprite = std::make_shared<qp::Sprite>();
    m_sprite->setName("comboSprite");
    m_sprite->setTouchable(false);
}

void ZL_ComboHighlight::resize() {
    if (m_sprite) m_sprite->setScale(ZL_World::S());
}

void ZL_ComboHighlight::hide() {
    if (m_sprite) m_sprite->setVisible(false);
}

// A boost runs one way, so each pair is tested in both directions. A removal labels only the
// neighbours this worker boosted. The slot must still hold its worker during the call, or nothing
// happens.
void ZL_ComboHighlight::checkCombinationEffect(const ZL_SlotVariable& slotVar, bool upEffect) {
    const std::shared_ptr<ZL_Upgrade> worker = slotVar.upgrade;
    if (!worker) return;
    ZL_RisingLabels& labels = m_play.risingLabels();
    ZL_SlotVariable* own = slotAt(slotVar.buildingIndex);
    for (int32_t j : ZL_BuildingSlot::neighboursOf(slotVar.buildingIndex)) {
        ZL_SlotVariable* neighbour = slotAt(j);
        if (!neighbour || !neighbour->upgrade) continue;
        const std::shared_ptr<ZL_Upgrade> other = neighbour->upgrade;
        if (upEffect && boostsWorker(*other, *worker)) {
            if (own) labels.addCombinationVisual(*own, "COMBO", true);
            m_play.addNewComboToList(*other, *worker);
            showComboHelp();
        }
        if (boostsWorker(*worker, *other)) {
            if (upEffect) {
                labels.addCombinationVisual(*neighbour, "COMBO", true);
                m_play.addNewComboToList(*worker, *other);
                showComboHelp();
            } else {
                labels.addCombinationVisual(*neighbour, "COMBO BREAK", false);
            }
        }
    }
}

void ZL_ComboHighlight::showComboHelp() { ZL_TutorialPicBar::requestHelp(ZL_Static::HELP_COMBO); }

// Offsets are one 64-unit cell, with y growing downwards: right and above at (128, 64) give boxes
// at (128, 64), (192, 64) and (128, 0). With no side named the sprite stays visible but empty.
void ZL_ComboHighlight::createShape(bool right, bool left, bool above, bool below, double x, double y) {
    m_sprite->removeChildren();
    m_boxesDrawn = 0;
    m_sprite->setVisible(true);
    if (!(right || left || above || below)) return;
    drawBox(x, y);
    if (right) drawBox(x + 64, y);
    if (left) drawBox(x - 64, y);
    if (above) drawBox(x, y - 64);
    if (below) drawBox(x, y + 64);
}

void ZL_ComboHighlight::drawBox(double x, double y) {
    // The count never passes the pool's size, so adding one box when they are equal is enough.
    if (m_boxesDrawn == m_boxes.size()) {
        auto box = std::make_shared<qp::Quad>(64, 64, 0x00FF00);
        box->setAlpha(0.5);
        box->setTouchable(false);
        m_boxes.push_back(std::move(box));
    }
    const std::shared_ptr<qp::Quad>& box = m_boxes[m_boxesDrawn++];
    box->setPosition(x, y);
    m_sprite->addChild(box);
}
