// The saved game's active skills, by position in the registry's order.
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_ActiveSkill.h"

namespace K = ZL_SaveKeys::activeSkills;
using namespace ZL_SaveRead;

void ZL_SaveSections::captureActiveSkills(ZL_SaveSnapshot& s) {
    s.activeSkills.reserve(ZL_Status::activeSkills.size());
    for (const auto& a : ZL_Status::activeSkills)
        s.activeSkills.push_back({a->id, a->durationCounter, a->coolDownCounter, a->locked, a->active, a->coolingDown});
}

ZL_SaveTree ZL_SaveSections::writeActiveSkills(const ZL_SaveSnapshot& s) {
    Tree list = Tree::array();
    list.get_ref<Tree::array_t&>().reserve(s.activeSkills.size());
    for (const ZL_SaveSnapshot::ActiveSkill& a : s.activeSkills) {
        Tree& t = list.emplace_back(ZL_objectWithRoom(6));
        ZL_addMember(t, K::ID, a.id);
        ZL_addMember(t, K::DURATION_COUNTER, a.durationCounter);
        ZL_addMember(t, K::COOL_DOWN_COUNTER, a.coolDownCounter);
        ZL_addMember(t, K::LOCKED, a.locked);
        ZL_addMember(t, K::ACTIVE, a.active);
        ZL_addMember(t, K::COOLING_DOWN, a.coolingDown);
    }
    Tree t = ZL_objectWithRoom(1);
    ZL_addMember(t, K::LIST, std::move(list));
    return t;
}

void ZL_SaveSections::readActiveSkills(const ZL_SaveTree* section) {
    const Tree* list = arrayAt(section, K::LIST);
    if (!list) return;
    const auto& skills = ZL_Status::activeSkills;
    for (size_t i = 0; i < skills.size() && i < list->size(); ++i) {
        const Tree& record = (*list)[i];
        ZL_ActiveSkill& skill = *skills[i];
        const std::string* id = textAt(&record, K::ID);
        if (!id || *id != skill.id) continue;
        take(skill.durationCounter, millisAt(&record, K::DURATION_COUNTER));
        take(skill.coolDownCounter, millisAt(&record, K::COOL_DOWN_COUNTER));
        take(skill.locked, boolAt(&record, K::LOCKED));
        take(skill.active, boolAt(&record, K::ACTIVE));
        take(skill.coolingDown, boolAt(&record, K::COOLING_DOWN));
    }
}
