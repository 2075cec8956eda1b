#include "p_singleton/ZL_Status.h"

#include <algorithm>

#include "p_upgrades/ZL_ActiveSkill.h"

void ZL_Status::saveActiveSkill(const std::shared_ptr<ZL_ActiveSkill>& skill) {
    if (!skill) return;
    bool known = std::any_of(activeSkills.begin(), activeSkills.end(),
                             [&skill](const auto& s) { return s->id == skill->id; });
    if (!known) activeSkills.push_back(skill);
}
