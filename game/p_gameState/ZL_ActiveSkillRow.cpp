/*
 * Fills a layer with the icons of the slots' unlocked skills and answers touches on them. A
 * rebuild walks the slots, picks one instance per skill id, reloads it, hooks up its button on
 * first sight and places its icon after the one before. Later button events come back through the
 * handlers, which drive the tooltip, start the skill, and send its label and analytics event. The
 * list of shown skills is emptied at each rebuild, while the handler map keeps its entries until
 * the row is destroyed.
 */
#include "p_gameState/ZL_ActiveSkillRow.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_menuBar/ZL_ToolTip.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_AnalyticManager.h"
#include "p_util/ZL_CustomSprite.h"
#include "qp/display/DisplayObjectContainer.h"
#include "qp/input/TouchEvent.h"
#include "qp/ui/Button.h"

namespace {

// Row units between two icons; how far each icon reaches left of its origin.
constexpr double ICON_GAP = 2, ICON_LEFT = 15;
// Subtracted from the touch point after scaling: at a screen scale of 2 the tooltip is placed 130
// left of the finger and 200 above it.
constexpr double TIP_DX = 65, TIP_DY = 100;

std::string percent(double fraction) {
    // The cast drops any fraction still left, so 0.25 gives "25%".
    return std::to_string(static_cast<long long>(ZL_Static::truncateDecimal(fraction * 100))) + "%";
}

}  // namespace

ZL_ActiveSkillRow::ZL_ActiveSkillRow(std::shared_ptr<qp::Sprite> layer, ShowLabel showLabel)
    : m_layer(std::move(layer)), m_showLabel(std::move(showLabel)) {}

ZL_ActiveSkillRow::~ZL_ActiveSkillRow() {
    // The listeners capture this row, so they must come off buttons that outlive it. The map holds
    // skills weakly; one that is already gone is skipped.
    for (auto& [key, h] : m_handlers) {
        std::shared_ptr<ZL_ActiveSkill> skill = h.skill.lock();
        if (!skill || !skill->button) continue;
        skill->button->removeEventListener(h.touch);
        skill->button->removeEventListener(h.press);
    }
    for (const auto& skill : m_shown)
        if (skill && skill->sprite) skill->sprite->removeFromParent();
}

void ZL_ActiveSkillRow::recalcActiveSkills() {
    for (size_t i = m_shown.size(); i-- > 0;)
        if (m_shown[i]->sprite) m_shown[i]->sprite->removeFromParent();
    m_shown.clear();
    double x = 0;
    const qp::DisplayObject* previous = nullptr;
    for (ZL_SlotVariable* slot : ZL_InGameStateSlots::buildingSlots) {
        if (!slot || !slot->upgrade) continue;
        for (const auto& own : slot->upgrade->activeSkills) {
            // The first slot holding an id wins. The check reads the list being built, so that
            // list must be emptied before the walk.
            if (!own || own->locked || containsActiveSkill(own->id)) continue;
            // The instance the game ticks, so a started skill also ends.
            std::shared_ptr<ZL_ActiveSkill> skill = ZL_Status::findActiveSkill(own->id);
            if (!skill || skill->id != own->id) skill = own;
            // Listed before the sprite check, so a skill without a sprite still counts as in the
            // row and blocks its duplicates.
            m_shown.push_back(skill);
            skill->recalc();
            attachOnce(skill);
            if (!skill->sprite) continue;
            // An icon at 0 with width 30 puts the next at 32; the first stays at 0.
            if (previous) x = previous->x() + previous->width() + ICON_GAP;
            skill->sprite->setX(x);
            m_layer->addChild(skill->sprite);
            previous = skill->sprite.get();
        }
    }
    // Measured once all icons are in. The shift makes up for their reach left of the origin:
    // screen 640, row 200 and scale 2 give 220 + 30 = 250.
    m_layer->setX((ZL_World::GAME_WIDTH - m_layer->width()) / 2 + ICON_LEFT * ZL_World::S());
}

bool ZL_ActiveSkillRow::isIconInRow(const ZL_ActiveSkill& skill) const {
    for (const auto& s : m_shown)
        if (s.get() == &skill) return true;
    return false;
}

bool ZL_ActiveSkillRow::containsActiveSkill(const std::string& id) const {
    for (const auto& s : m_shown)
        if (s->id == id) return true;
    return false;
}

void ZL_ActiveSkillRow::resetActiveSkills() {
    for (const auto& skill : ZL_Status::activeSkills)
        if (skill) skill->reset();
}

void ZL_ActiveSkillRow::attachOnce(const std::shared_ptr<ZL_ActiveSkill>& skill) {
    // A second set of listeners would run each press twice.
    if (!skill->button || m_handlers.count(skill.get())) return;
    // The listeners hold a plain pointer, since a shared one stored in the skill's own button
    // would keep the skill alive forever.
    ZL_ActiveSkill* raw = skill.get();
    Handlers h;
    h.skill = skill;
    h.touch = skill->button->addEventListener(qp::Event::TOUCH, [this, raw](qp::Event& e) {
        onActiveSkillTouched(static_cast<const qp::TouchEvent&>(e), *raw);
    });
    h.press = skill->button->addEventListener(qp::Event::TRIGGERED, [this, raw](qp::Event&) {
        // The icon stays alive through the rebuild its own press starts.
        std::shared_ptr<ZL_ActiveSkill> keep = m_handlers[raw].skill.lock();
        if (keep) onActiveSkillPressed(*keep);
    });
    m_handlers[raw] = h;
}

void ZL_ActiveSkillRow::onActiveSkillTouched(const qp::TouchEvent& e, ZL_ActiveSkill& skill) {
    std::shared_ptr<ZL_ToolTip> tip = ZL_Static::toolTip;
    if (!tip || !skill.button) return;
    const qp::DisplayObject* button = skill.button.get();
    const qp::Touch* touch = e.getTouch(button, qp::TouchPhase::Hover);
    // Without a hovering pointer, the start of a touch shows the tooltip instead.
    if (!touch) touch = e.getTouch(button, qp::TouchPhase::Began);
    const double s = ZL_World::S();
    if (touch) tip->show(skill.getFunctionalDesc(), touch->globalX - TIP_DX * s, touch->globalY - TIP_DY * s);
    // A lifted finger is no longer on the icon.
    const qp::Touch* any = e.getTouch(button);
    if (!any || any->phase == qp::TouchPhase::Ended) tip->hide();
}

void ZL_ActiveSkillRow::onActiveSkillPressed(ZL_ActiveSkill& skill) {
    // A refused start ends here, with no label, event or click sound.
    if (!skill.activate()) return;
    if (const std::optional<Started> started = startedText(skill)) {
        if (m_showLabel) m_showLabel(started->label);
        ZL_AnalyticManager::getInstance().trackEvent("Active Skill", started->event);
    }
    ZL_Sound::playClickSfx();
}

std::optional<ZL_ActiveSkillRow::Started> ZL_ActiveSkillRow::startedText(const ZL_ActiveSkill& s) {
    if (s.autoClick) return Started{"AUTO CLICK ACTIVATED", "Auto Click Used"};
    // Tested before the single effects, which would otherwise claim a skill that raises both. The
    // figure shown is the DPS one.
    if (s.dpsIncreaseMult > 0 && s.dpcIncreaseMult > 0)
        return Started{"DPS & DPC +" + percent(s.dpsIncreaseMult), "DPS & DPC UP"};
    if (s.dpsIncreaseMult > 0) return Started{"DPS +" + percent(s.dpsIncreaseMult), "DPS UP"};
    if (s.dpcIncreaseMult > 0) return Started{"DPC +" + percent(s.dpcIncreaseMult), "DPC UP"};
    if (s.critChanceClick > 0) return Started{"CRIT CHANCE +" + percent(s.critChanceClick), "Crit Chance UP"};
    if (s.goldGainedMult > 0) return Started{"GOLD GAINED +" + percent(s.goldGainedMult), "Gold Gained UP"};
    if (s.treasureChance > 0)
        return Started{"FIND ITEM CHANCE +" + percent(s.treasureChance), "Find Item Chance UP"};
    if (s.gpcIncreaseMult > 0)
        return Started{"CLICK TO FIND\nGOLD CHANCE +" + percent(s.gpcIncreaseMult), "Click To Find Gold Chance UP"};
    if (s.refreshCoolDown) return Started{"REFRESH ALL COOL DOWN", "Refresh All Cool Down"};
    return std::nullopt;
}
