// The saved game's workers, in data-file order, each with its passive skills.
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"

namespace K = ZL_SaveKeys::upgrades;
using namespace ZL_SaveRead;

namespace {

using Workers = ZL_SaveSnapshot::Workers;

// Whether the run's workers and skills hold the piece's values. Read in one
// pass that does not stop at a difference, so the reads of the many worker
// and skill records, spread over memory, overlap.
bool sameWorkers(const Workers& saved) {
    // The saved skills lie in one flat list for all workers, so the comparison walks the live
    // workers and the saved list in step, with k counting skills across workers.
    const auto& live = ZL_Status::upgrades;
    // With equal sizes here, list[i] below stays in range.
    if (live.size() != saved.list.size()) return false;
    for (const auto& u : live) {
        // Three rounds, each needing the one before: the worker records, then the skill pointer
        // arrays those records point to, then the skill records themselves.
        ZL_savePrefetch(&u->id);
        ZL_savePrefetch(&u->level);
        ZL_savePrefetch(&u->skills);
    }
    for (const auto& u : live) ZL_savePrefetch(u->skills.data());
    for (const auto& u : live) {
        for (const auto& skill : u->skills) {
            ZL_savePrefetch(&skill->id);
            ZL_savePrefetch(&skill->locked);
        }
    }
    bool same = true;
    size_t k = 0;
    for (size_t i = 0; i < live.size(); ++i) {
        const ZL_Upgrade& u = *live[i];
        const ZL_SaveSnapshot::Worker& w = saved.list[i];
        // The one difference that must end the pass at once: k would no longer match the flat list
        // and could run past its end.
        if (u.skills.size() != w.skillCount) return false;
        same &= u.id == w.id;
        same &= ZL_sameSavedNumber(w.level, u.level);
        same &= u.locked == w.locked;
        same &= u.shown == w.shown;
        same &= ZL_sameSavedNumber(w.statsMultiplier, u.statsMultiplier);
        same &= ZL_sameSavedNumber(w.boostLevel, u.boostLevel);
        for (const auto& skill : u.skills) {
            // For workers with 2 and 3 skills, the second worker's are entries 2 to 4.
            const ZL_SaveSnapshot::Skill& was = saved.skills[k++];
            same &= skill->locked == was.locked;
            same &= skill->id == was.id;
        }
    }
    return same;
}

void makeWorkers(Workers& out) {
    const auto& live = ZL_Status::upgrades;
    out.list.reserve(live.size());
    // Counted first, so that the flat skill list is allocated once.
    size_t skills = 0;
    for (const auto& upgrade : live) skills += upgrade->skills.size();
    out.skills.reserve(skills);
    for (const auto& upgrade : live) {
        // The skill count is the only mark of where a worker's skills end in the flat list, so the
        // skills pushed below must follow in the same worker order.
        out.list.push_back({upgrade->id, ZL_saveNumber(upgrade->level), upgrade->locked, upgrade->shown,
                            ZL_saveNumber(upgrade->statsMultiplier), ZL_saveNumber(upgrade->boostLevel),
                            static_cast<uint32_t>(upgrade->skills.size())});
        for (const auto& skill : upgrade->skills) out.skills.push_back({skill->id, skill->locked});
    }
}

}  // namespace

void ZL_SaveSections::captureUpgrades(ZL_SaveSnapshot& s) {
    // The cache outlives each capture. A field added to makeWorkers() must be compared in
    // sameWorkers() too, or a change in it alone would not show as a difference.
    static ZL_SavePieceCache<Workers> cache;
    s.workers = cache.take(sameWorkers, makeWorkers);
}

void ZL_SaveSections::writeUpgrades(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::LIST).beginArray();
    // Without a piece the list is still written, as an empty array.
    if (s.workers) {
        // Never set back between workers: after a worker's skillCount steps it stands at the next
        // worker's first skill.
        const ZL_SaveSnapshot::Skill* skill = s.workers->skills.data();
        for (const ZL_SaveSnapshot::Worker& w : s.workers->list) {
            out.beginObject();
            out.member(K::ID, w.id);
            out.member(K::LEVEL, w.level);
            out.member(K::LOCKED, w.locked);
            out.member(K::SHOWN, w.shown);
            out.member(K::STATS_MULTIPLIER, w.statsMultiplier);
            out.member(K::BOOST_LEVEL, w.boostLevel);
            out.key(K::SKILLS).beginArray();
            for (uint32_t k = 0; k < w.skillCount; ++k, ++skill) {
                out.beginObject();
                out.member(K::ID, skill->id);
                out.member(K::LOCKED, skill->locked);
                out.endObject();
            }
            out.endArray();
            out.endObject();
        }
    }
    out.endArray();
    out.endObject();
}

// Lays the saved values over workers that must already be in ZL_Status::upgrades. They are found
// by id, so the order of the records does not matter, and a record with no id or an unknown one is
// skipped.
void ZL_SaveSections::readUpgrades(const ZL_SaveTree* section) {
    const Tree* list = arrayAt(section, K::LIST);
    if (!list) return;
    for (const Tree& record : *list) {
        const std::string* id = textAt(&record, K::ID);
        const std::shared_ptr<ZL_Upgrade> worker = id ? ZL_Status::findUpgradeByID(*id) : nullptr;
        if (!worker) continue;
        take(worker->level, numberAt(&record, K::LEVEL, 0, LEVEL_MAX, true));
        take(worker->locked, boolAt(&record, K::LOCKED));
        take(worker->shown, boolAt(&record, K::SHOWN));
        // Both multiplier and boost fall to 0 when no value is read, whatever the worker held
        // before.
        worker->statsMultiplier = numberAt(&record, K::STATS_MULTIPLIER, 0, LEVEL_MAX).value_or(0);
        worker->boostLevel = numberAt(&record, K::BOOST_LEVEL, 0, LEVEL_MAX, true).value_or(0);
        // Unlocking gives level 1: a worker at level 0 is a locked one.
        if (worker->level < 1) worker->locked = true;
        const Tree* skills = arrayAt(&record, K::SKILLS);
        // Skills are matched by position and id together, so a renamed or moved skill keeps its
        // present lock. Surplus entries on either side are ignored: of 3 saved skills for a worker
        // with 2, the third is not read.
        for (size_t k = 0; skills && k < worker->skills.size() && k < skills->size(); ++k) {
            const Tree& saved = (*skills)[k];
            const std::string* skillId = textAt(&saved, K::ID);
            if (skillId && *skillId == worker->skills[k]->id) take(worker->skills[k]->locked, boolAt(&saved, K::LOCKED));
        }
    }
}
