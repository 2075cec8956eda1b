// The saved game's active skills, by position in the registry's order.
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_ActiveSkill.h"

namespace K = ZL_SaveKeys::activeSkills;
using namespace ZL_SaveRead;

// The first function compares the kept list with the live skills, the second rebuilds it from
// them.
void ZL_SaveSections::captureActiveSkills(ZL_SaveSnapshot& s) {
    using Skills = std::vector<ZL_SaveSnapshot::ActiveSkill>;
    static ZL_SavePieceCache<Skills> cache;
    const auto& live = ZL_Status::activeSkills;
    s.activeSkills = cache.take(
        [&live](const Skills& saved) {
            // Equal sizes let the loop use one index for both lists.
            if (live.size() != saved.size()) return false;
            bool same = true;
            for (size_t i = 0; i < live.size(); ++i) {
                const ZL_ActiveSkill& a = *live[i];
                const ZL_SaveSnapshot::ActiveSkill& was = saved[i];
                // Both counters are compared exactly, so a skill that is running or cooling down
                // makes the kept list outdated as soon as its counter moves.
                same &= a.durationCounter == was.durationCounter && a.coolDownCounter == was.coolDownCounter;
                same &= a.locked == was.locked && a.active == was.active && a.coolingDown == was.coolingDown;
                same &= a.id == was.id;
            }
            return same;
        },
        [&live](Skills& out) {
            out.reserve(live.size());
            // The values are matched to the record's fields by position. The two counters stand
            // side by side, as do the three flags, so swapping neighbours would still compile and
            // save them under the wrong keys.
            for (const auto& a : live)
                out.push_back({a->id, a->durationCounter, a->coolDownCounter, a->locked, a->active, a->coolingDown});
        });
}

void ZL_SaveSections::writeActiveSkills(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::LIST).beginArray();
    if (s.activeSkills) {
        for (const ZL_SaveSnapshot::ActiveSkill& a : *s.activeSkills) {
            out.beginObject();
            out.member(K::ID, a.id);
            out.member(K::DURATION_COUNTER, a.durationCounter);
            out.member(K::COOL_DOWN_COUNTER, a.coolDownCounter);
            out.member(K::LOCKED, a.locked);
            out.member(K::ACTIVE, a.active);
            out.member(K::COOLING_DOWN, a.coolingDown);
            out.endObject();
        }
    }
    out.endArray();
    out.endObject();
}

// Without a list in the section all skills keep their present state.
void ZL_SaveSections::readActiveSkills(const ZL_SaveTree* section) {
    const Tree* list = arrayAt(section, K::LIST);
    if (!list) return;
    const auto& skills = ZL_Status::activeSkills;
    // Stops at the shorter of the two lists: with five skills and three records, the last two
    // skills are left untouched.
    for (size_t i = 0; i < skills.size() && i < list->size(); ++i) {
        const Tree& record = (*list)[i];
        ZL_ActiveSkill& skill = *skills[i];
        const std::string* id = textAt(&record, K::ID);
        // Position and id must both agree. If the save holds A, B, C and the registry now runs A,
        // C, B, only A is restored; the other records are skipped, not moved to their skills.
        if (!id || *id != skill.id) continue;
        take(skill.durationCounter, millisAt(&record, K::DURATION_COUNTER));
        take(skill.coolDownCounter, millisAt(&record, K::COOL_DOWN_COUNTER));
        take(skill.locked, boolAt(&record, K::LOCKED));
        take(skill.active, boolAt(&record, K::ACTIVE));
        take(skill.coolingDown, boolAt(&record, K::COOLING_DOWN));
    }
}
