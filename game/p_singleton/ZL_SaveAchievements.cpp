// The saved game's achievements: each one's progress, and those completed
// whose pop-up and reward are still to come.
#include "p_initclass/ZL_Achievement.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"

namespace K = ZL_SaveKeys::achievement;
using namespace ZL_SaveRead;

void ZL_SaveSections::captureAchievements(ZL_SaveSnapshot& s) {
    using List = std::vector<ZL_SaveSnapshot::Achievement>;
    // Static, so the list built for one save is still there to be compared at the next. The first
    // function below decides whether that list still matches the live table, the second builds a
    // new one.
    static ZL_SavePieceCache<List> cache;
    const auto& live = ZL_Status::achievements;
    s.achievements = cache.take(
        [&live](const List& saved) {
            // Must come before the loop, which reads saved[i] for every live entry.
            if (live.size() != saved.size()) return false;
            bool same = true;
            size_t i = 0;
            for (const auto& a : live) {
                const ZL_SaveSnapshot::Achievement& was = saved[i++];
                // Differences are gathered without leaving the loop early. A new saved field has
                // to be compared here too, or a change in it alone would go unnoticed.
                same &= a->achieved == was.achieved && ZL_sameSavedNumber(was.percentage, a->percentage);
                same &= a->id == was.id;
            }
            return same;
        },
        [&live](List& out) {
            out.reserve(live.size());
            for (const auto& a : live) out.push_back({a->id, a->achieved, ZL_saveNumber(a->percentage)});
        });
    // Copied afresh at every capture, outside the cache.
    s.pendingAchievements = ZL_AchievementHandler::getInstance().pendingAchievementIds();
}

void ZL_SaveSections::writeAchievements(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::LIST).beginArray();
    // Without a list the array is still written, only empty.
    if (s.achievements) {
        for (const ZL_SaveSnapshot::Achievement& a : *s.achievements) {
            out.beginObject();
            out.member(K::ID, a.id);
            out.member(K::ACHIEVED, a.achieved);
            out.member(K::PERCENTAGE, a.percentage);
            out.endObject();
        }
    }
    out.endArray();
    // Completed, not yet shown and paid: the reward is not lost with the process.
    out.key(K::PENDING).beginArray();
    for (const std::string& id : s.pendingAchievements) out.value(id);
    out.endArray();
    out.endObject();
}

void ZL_SaveSections::readAchievements(const ZL_SaveTree* section) {
    if (!section) return;
    if (const Tree* list = arrayAt(section, K::LIST)) {
        for (const Tree& record : *list) {
            const std::string* id = textAt(&record, K::ID);
            // Records are matched by id, so their order in the save does not matter, and one whose
            // id is missing or unknown is skipped.
            const std::shared_ptr<ZL_Achievement> achievement = id ? ZL_Status::achievements.find(*id) : nullptr;
            if (!achievement) continue;
            take(achievement->achieved, boolAt(&record, K::ACHIEVED));
            if (const std::optional<double> p = numberAt(&record, K::PERCENTAGE, 0, 1)) achievement->setPercentage(*p);
        }
    }
    // Read after the list on purpose: restoring marks a queued achievement as achieved and sets it
    // to 1, which must win over a record above that says otherwise.
    if (const Tree* pending = arrayAt(section, K::PENDING)) {
        std::vector<std::string> ids;
        for (const Tree& id : *pending)
            if (id.is_string()) ids.push_back(id.get<std::string>());
        ZL_AchievementHandler::getInstance().restorePendingAchievements(ids);
    }
}
