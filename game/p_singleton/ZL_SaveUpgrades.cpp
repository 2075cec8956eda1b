// The saved game's workers, in data-file order, each with its passive skills.
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"

namespace K = ZL_SaveKeys::upgrades;
using namespace ZL_SaveRead;

void ZL_SaveSections::captureUpgrades(ZL_SaveSnapshot& s) {
    s.workers.reserve(ZL_Status::upgrades.size());
    for (const auto& upgrade : ZL_Status::upgrades) {
        ZL_SaveSnapshot::Worker& w = s.workers.emplace_back();
        w.id = upgrade->id;
        w.level = ZL_saveNumber(upgrade->level);
        w.locked = upgrade->locked;
        w.shown = upgrade->shown;
        w.statsMultiplier = ZL_saveNumber(upgrade->statsMultiplier);
        w.boostLevel = ZL_saveNumber(upgrade->boostLevel);
        w.skills.reserve(upgrade->skills.size());
        for (const auto& skill : upgrade->skills) w.skills.push_back({skill->id, skill->locked});
    }
}

void ZL_SaveSections::writeUpgrades(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::LIST).beginArray();
    for (const ZL_SaveSnapshot::Worker& w : s.workers) {
        out.beginObject();
        out.member(K::ID, w.id);
        out.member(K::LEVEL, w.level);
        out.member(K::LOCKED, w.locked);
        out.member(K::SHOWN, w.shown);
        out.member(K::STATS_MULTIPLIER, w.statsMultiplier);
        out.member(K::BOOST_LEVEL, w.boostLevel);
        out.key(K::SKILLS).beginArray();
        for (const ZL_SaveSnapshot::Skill& k : w.skills) {
            out.beginObject();
            out.member(K::ID, k.id);
            out.member(K::LOCKED, k.locked);
            out.endObject();
        }
        out.endArray();
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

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
        worker->statsMultiplier = numberAt(&record, K::STATS_MULTIPLIER, 0, LEVEL_MAX).value_or(0);
        worker->boostLevel = numberAt(&record, K::BOOST_LEVEL, 0, LEVEL_MAX, true).value_or(0);
        // Unlocking gives level 1: a worker at level 0 is a locked one.
        if (worker->level < 1) worker->locked = true;
        const Tree* skills = arrayAt(&record, K::SKILLS);
        for (size_t k = 0; skills && k < worker->skills.size() && k < skills->size(); ++k) {
            const Tree& saved = (*skills)[k];
            const std::string* skillId = textAt(&saved, K::ID);
            if (skillId && *skillId == worker->skills[k]->id) take(worker->skills[k]->locked, boolAt(&saved, K::LOCKED));
        }
    }
}
