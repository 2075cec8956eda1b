// ZL_Status: reading the saved game: the damage checks, the load laid over
// the fresh run, the volumes and the time away.
//
// Every value comes from a file that may be damaged, old or written by hand,
// so each is read by type and range: a missing, wrong-typed or out-of-range
// value leaves the field as the fresh run has it; ids the tables do not hold
// are skipped; found items are rebuilt from their commands alone. The store
// trees are only walked along known keys, never copied.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_BuildingSlot.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/core/Clock.h"
#include "qp/storage/LocalStore.h"

namespace {

using Tree = qp::LocalStore::Tree;

// Whole numbers a double holds exactly; the bound of every count and
// millisecond counter read.
constexpr double WHOLE_MAX = 9007199254740992.0;  // 2^53
// Far past anything play reaches, and low enough that the price and figure
// formulas (squares of the level) stay finite.
constexpr double LEVEL_MAX = 1e9;
constexpr double INT32_MAX_D = 2147483647.0;
// Help ids are 0 to 8; room for more, but no file can make the list huge.
constexpr size_t HELP_ENTRIES_MAX = 64;
constexpr int64_t DAY = 24LL * 60 * 60 * 1000;

const Tree* member(const Tree* node, const char* key) {
    if (!node || !node->is_object()) return nullptr;
    const auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

const Tree* objectAt(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    return m && m->is_object() ? m : nullptr;
}

const Tree* arrayAt(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    return m && m->is_array() ? m : nullptr;
}

std::optional<double> numberOf(const Tree* node) {
    if (!node || !node->is_number()) return std::nullopt;
    const double v = node->get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// A number within [lo, hi]; `whole` also wants no fraction.
std::optional<double> numberAt(const Tree* node, const char* key, double lo, double hi, bool whole = false) {
    const std::optional<double> v = numberOf(member(node, key));
    if (!v || *v < lo || *v > hi || (whole && std::trunc(*v) != *v)) return std::nullopt;
    return v;
}

// An int field: a number cut toward zero, as every int of the game is, that
// then lies within [lo, hi].
std::optional<int32_t> intAt(const Tree* node, const char* key, double lo, double hi) {
    const std::optional<double> v = numberOf(member(node, key));
    if (!v) return std::nullopt;
    const double t = std::trunc(*v);
    if (t < lo || t > hi) return std::nullopt;
    return static_cast<int32_t>(t);
}

// Millisecond counters, 64-bit inside.
std::optional<int64_t> millisAt(const Tree* node, const char* key) {
    const std::optional<double> v = numberAt(node, key, 0, WHOLE_MAX);
    if (!v) return std::nullopt;
    return static_cast<int64_t>(std::trunc(*v));
}

std::optional<bool> boolAt(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    if (!m || !m->is_boolean()) return std::nullopt;
    return m->get<bool>();
}

const std::string* textAt(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    return m && m->is_string() ? &m->get_ref<const std::string&>() : nullptr;
}

template <class T>
void take(T& field, const std::optional<T>& v) {
    if (v) field = *v;
}

// `saved` is set: a number other than 0, or true.
bool isSet(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    if (!m) return false;
    if (m->is_boolean()) return m->get<bool>();
    const std::optional<double> v = numberOf(m);
    return v && *v != 0;
}

// Text as a number: surrounding blanks ignored, the empty text 0, anything
// else that is not wholly a finite decimal number NaN.
double textToNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return NAN;
    return v;
}

// The damage check's reading of `clickTime` "as a number": a number as it
// is, a text by its digits, false and null as 0, true as 1; what does not
// read as a number (absent, a list, a record, other text) is NaN, which the
// check lets pass.
double asNumber(const Tree* node) {
    if (!node) return NAN;
    if (node->is_number()) return node->get<double>();
    if (node->is_string()) return textToNumber(node->get_ref<const std::string&>());
    if (node->is_boolean()) return node->get<bool>() ? 1 : 0;
    if (node->is_null()) return 0;
    return NAN;
}

double clickTimeOf(const Tree* store) {
    return asNumber(member(objectAt(objectAt(store, "allData"), "statistic"), "clickTime"));
}

bool hasData(const Tree* store) { return store && store->is_object() && !store->empty(); }

// Milliseconds from a saved date to now. With the epoch time on both sides,
// their difference, never below 0 (a clock set back credits nothing); for an
// older save without it, the calendar formula, which counts every month as
// 30 days and so can be off by days, or negative, around a month's end.
// None when the date is not usable.
std::optional<int64_t> elapsedSince(const Tree* date) {
    if (!date || !date->is_object()) return std::nullopt;
    const qp::Clock& clock = qp::clock();
    const int64_t wall = clock.wallMillis();
    if (const std::optional<double> epoch = numberAt(date, "epochMs", 0, WHOLE_MAX, true))
        return std::max<int64_t>(0, wall - static_cast<int64_t>(*epoch));

    const std::optional<double> day = numberAt(date, "date", 1, 31, true), month = numberAt(date, "month", 0, 11, true),
                                year = numberAt(date, "year", 0, 275760, true),
                                hours = numberAt(date, "hours", 0, 23, true),
                                minutes = numberAt(date, "minutes", 0, 59, true),
                                seconds = numberAt(date, "seconds", 0, 60, true),
                                millis = numberAt(date, "milliseconds", 0, 999, true);
    if (!day || !month || !year || !hours || !minutes || !seconds || !millis) return std::nullopt;
    const qp::CalendarFields now = qp::Clock::calendarOf(wall, clock.utcOffsetMinutes());
    const auto diff = [](int a, double b) { return static_cast<int64_t>(a) - static_cast<int64_t>(b); };
    return diff(now.date, *day) * DAY + diff(now.month, *month) * 30 * DAY + diff(now.fullYear, *year) * 12 * 30 * DAY +
           diff(now.hours, *hours) * 3600000 + diff(now.minutes, *minutes) * 60000 + diff(now.seconds, *seconds) * 1000 +
           diff(now.milliseconds, *millis);
}

// The store the load reads: the main one, which after a restore holds the
// backup's game.
const Tree* g_loadSource = nullptr;

const char* const CHEST_OPEN_COMMANDS[][2] = {{"openBronzeChest", "bronze"},
                                              {"openSilverChest", "silver"},
                                              {"openGoldChest", "gold"},
                                              {"openPlatinumChest", "platinum"}};

// A found item put back from what its OK command and parameter say; the
// saved texts are not trusted. Unknown commands, and diamond finds that would
// credit nothing, are dropped.
void restoreFoundItem(const Tree& record) {
    const std::string* command = textAt(&record, "okCommand");
    if (!command) return;
    for (const auto& [open, kind] : CHEST_OPEN_COMMANDS) {
        // The record of a fixed kind; the roll it draws decides nothing.
        if (*command == open) {
            ZL_Status::createTreasureChest(kind, false);
            return;
        }
    }
    if (*command != "getGem") return;
    // An empty parameter stands for 1 diamond; a non-number for none.
    const Tree* parameter = member(&record, "okParameter");
    double count = 1;
    if (parameter && parameter->is_string() && !parameter->get_ref<const std::string&>().empty())
        count = textToNumber(parameter->get_ref<const std::string&>());
    else if (parameter && parameter->is_number())
        count = parameter->get<double>();
    if (!std::isfinite(count)) count = 0;
    count = std::trunc(count);
    if (count >= 1 && count <= INT32_MAX_D) ZL_Status::createGem(static_cast<int32_t>(count));
}

std::shared_ptr<ZL_BonusRoll> bonusFrom(const Tree* record) {
    auto bonus = std::make_shared<ZL_BonusRoll>();
    take(bonus->active, boolAt(record, "active"));
    if (const std::string* t = textAt(record, "type")) bonus->type = *t;
    take(bonus->quantity, numberAt(record, "quantity", -DBL_MAX, DBL_MAX));
    take(bonus->time, intAt(record, "time", 0, INT32_MAX_D));
    if (const std::string* t = textAt(record, "stringText")) bonus->stringText = *t;
    if (const std::string* t = textAt(record, "typeChest")) bonus->typeChest = *t;
    return bonus;
}

std::vector<std::optional<int32_t>> helpFlagsFrom(const Tree& list) {
    std::vector<std::optional<int32_t>> flags;
    for (size_t i = 0; i < list.size() && i < HELP_ENTRIES_MAX; ++i) {
        const Tree& entry = list[i];
        const bool shown = entry.is_boolean() ? entry.get<bool>() : numberOf(&entry).value_or(0) != 0;
        flags.push_back(shown ? std::optional<int32_t>(1) : std::nullopt);
    }
    while (!flags.empty() && !flags.back()) flags.pop_back();
    return flags;
}

}  // namespace

// ------------------------------------------------------------ damage checks

void ZL_Status::checkCorruptedSharedObject() {
    qp::LocalStore* mainStore = ZL_Status::mainStore();
    qp::LocalStore* backupStore = ZL_Status::backupStore();
    g_loadSource = mainStore ? &mainStore->data() : nullptr;
    if (!mainStore || !backupStore) return;
    const Tree* main = &mainStore->data();
    const Tree* backup = &backupStore->data();

    const auto backupSaved = [&] { return isSet(backup, "saved"); };
    const auto backupAllData = [&] { return backupSaved() && objectAt(backup, "allData"); };
    const auto backupStatistic = [&] { return backupAllData() && objectAt(objectAt(backup, "allData"), "statistic"); };

    // The first test that fails decides; a backup that does not pass it
    // leaves both stores as they are.
    bool restore = false;
    if (!hasData(main)) restore = hasData(backup);
    else if (!isSet(main, "saved")) restore = backupSaved();
    else if (!objectAt(main, "allData")) restore = backupAllData();
    else if (!objectAt(objectAt(main, "allData"), "statistic")) restore = backupStatistic();
    else if (clickTimeOf(main) <= 0) restore = backupStatistic() && clickTimeOf(backup) > 0;
    if (restore) restoreBackup();
}

// ------------------------------------------------------------ load

void ZL_Status::loadGame() {
    checkCorruptedSharedObject();
    loadGameLocal();
}

std::shared_ptr<ZL_Collectible> ZL_Status::findCollectibleFromArray(const std::string& id, double level) {
    for (const auto& card : collectibles) {
        if (card->id != id || card->level != level) continue;
        if (std::find(equippedCollectibles.begin(), equippedCollectibles.end(), card) == equippedCollectibles.end())
            return card;
    }
    return nullptr;
}

void ZL_Status::loadGameLocal() {
    const Tree* store = std::exchange(g_loadSource, nullptr);
    if (!isSet(store, "saved")) return;
    const Tree* all = objectAt(store, "allData");
    if (!all) return;

    if (const Tree* date = objectAt(all, "date")) {
        if (const std::optional<int64_t> elapsed = elapsedSince(date)) loadElapsedTime = *elapsed;
    }

    // The slots are read first and filled after the workers, whose loaded
    // levels decide which of them may stand on a slot.
    const Tree* slots = arrayAt(objectAt(all, "buildings"), "slots");

    if (const Tree* list = arrayAt(objectAt(all, "upgrades"), "upgrades")) {
        for (const Tree& record : *list) {
            const std::string* id = textAt(&record, "id");
            const std::shared_ptr<ZL_Upgrade> worker = id ? findUpgradeByID(*id) : nullptr;
            if (!worker) continue;
            take(worker->level, numberAt(&record, "level", 0, LEVEL_MAX, true));
            take(worker->locked, boolAt(&record, "locked"));
            take(worker->shown, boolAt(&record, "shown"));
            worker->statsMultiplier = numberAt(&record, "statsMultiplier", 0, LEVEL_MAX).value_or(0);
            worker->boostLevel = numberAt(&record, "boostLevel", 0, LEVEL_MAX, true).value_or(0);
            // Unlocking gives level 1: a worker at level 0 is a locked one.
            if (worker->level < 1) worker->locked = true;
            const Tree* skills = arrayAt(&record, "skills");
            for (size_t k = 0; skills && k < worker->skills.size() && k < skills->size(); ++k) {
                const Tree& saved = (*skills)[k];
                const std::string* skillId = textAt(&saved, "id");
                if (skillId && *skillId == worker->skills[k]->id) take(worker->skills[k]->locked, boolAt(&saved, "locked"));
            }
        }
    }

    if (slots && !ZL_BuildingSlot::slots.empty()) {
        std::set<const ZL_Upgrade*> placed;
        const auto& building = ZL_BuildingSlot::slots;
        for (size_t i = 0; i < building.size() && i < slots->size(); ++i) {
            const Tree& record = (*slots)[i];
            const std::shared_ptr<ZL_BuildingSlot>& slot = building[i];
            if (!slot) continue;
            const std::string* id = textAt(&record, "upgradeID");
            const std::shared_ptr<ZL_Upgrade> worker = id && !id->empty() ? findUpgradeByID(*id) : nullptr;
            // One slot per worker, and only one that could have been built.
            if (worker && !worker->locked && worker->level >= 1 && placed.insert(worker.get()).second) {
                slot->upgrade = worker;
                slot->activeTimeCounter = millisAt(&record, "activeTimeCounter").value_or(0);
            }
            if (const std::optional<double> coin = numberAt(&record, "bagOfCoin", 0, DBL_MAX))
                slot->restoreBagOfCoin(*coin);
        }
    }

    if (const Tree* list = arrayAt(objectAt(all, "activeSkills"), "activeSkills")) {
        for (size_t i = 0; i < activeSkills.size() && i < list->size(); ++i) {
            const Tree& record = (*list)[i];
            ZL_ActiveSkill& skill = *activeSkills[i];
            const std::string* id = textAt(&record, "id");
            if (!id || *id != skill.id) continue;
            take(skill.durationCounter, millisAt(&record, "durationCounter"));
            take(skill.coolDownCounter, millisAt(&record, "coolDownCounter"));
            take(skill.locked, boolAt(&record, "locked"));
            take(skill.active, boolAt(&record, "active"));
            take(skill.coolingDown, boolAt(&record, "coolingDown"));
        }
    }

    if (const Tree* statistic = objectAt(all, "statistic")) {
        enum class Rule { Taken, NotZero };
        struct NumberField {
            const char* key;
            double* field;
            Rule rule;
            double lo, hi;
            bool whole;
        };
        // Currencies may be below 0 (a spend past the balance); totals and
        // counts may not.
        const NumberField numbers[] = {
            {"gold", &m_gold, Rule::Taken, -DBL_MAX, DBL_MAX, false},
            {"diamond", &m_diamond, Rule::Taken, -DBL_MAX, DBL_MAX, false},
            {"derevevi", &m_derevevi, Rule::NotZero, -DBL_MAX, DBL_MAX, false},
            {"goldCollected", &goldCollected, Rule::Taken, 0, DBL_MAX, false},
            {"diamondCollected", &diamondCollected, Rule::Taken, 0, DBL_MAX, false},
            {"dereveviCollected", &dereveviCollected, Rule::NotZero, 0, DBL_MAX, false},
            {"storedDerevevi", &storedDerevevi, Rule::NotZero, 0, DBL_MAX, false},
            {"arriveAt", &arriveAt, Rule::Taken, 0, DBL_MAX, false},
            {"clickTime", &clickTime, Rule::Taken, 0, DBL_MAX, false},
            {"criticalClickTime", &criticalClickTime, Rule::Taken, 0, DBL_MAX, false},
            {"criticalClickDamage", &criticalClickDamage, Rule::Taken, 0, DBL_MAX, false},
            {"cardCollected", &cardCollected, Rule::NotZero, 0, DBL_MAX, false},
            {"enhanceTime", &enhanceTime, Rule::NotZero, 0, DBL_MAX, false},
            {"combineTime", &combineTime, Rule::NotZero, 0, DBL_MAX, false},
            {"hp", &hp, Rule::Taken, 0, DBL_MAX, false},
            // The layer counter is -1 after a layer change before the first tap.
            {"hpCounter", &hpCounter, Rule::Taken, -1, LEVEL_MAX, true},
            {"hpMax", &hpMax, Rule::Taken, 0, DBL_MAX, false},
            // The two volumes of the statistic, where a 0 keeps what volumeData gave.
            {"musicLevel", &ZL_Sound::musicLevel, Rule::NotZero, 0, 1, false},
            {"sfxLevel", &ZL_Sound::sfxLevel, Rule::NotZero, 0, 1, false},
        };
        for (const NumberField& f : numbers) {
            const std::optional<double> v = numberAt(statistic, f.key, f.lo, f.hi, f.whole);
            if (v && (f.rule == Rule::Taken || *v != 0)) *f.field = *v;
        }
        struct IntField {
            const char* key;
            int32_t* field;
            Rule rule;
        };
        const IntField ints[] = {
            {"groundCounter", &groundCounter, Rule::Taken},
            {"clickTimeInOneSecondBest", &clickTimeInOneSecondBest, Rule::Taken},
            {"chestBronzeNum", &chestBronzeNum, Rule::Taken},
            {"chestSilverNum", &chestSilverNum, Rule::Taken},
            {"chestGoldNum", &chestGoldNum, Rule::Taken},
            {"chestPlatinumNum", &chestPlatinumNum, Rule::Taken},
            {"finishedGame", &finishedGame, Rule::NotZero},
            {"tutorialCounter", &tutorialCounter, Rule::NotZero},
        };
        for (const IntField& f : ints) {
            const std::optional<int32_t> v = intAt(statistic, f.key, 0, INT32_MAX_D);
            if (v && (f.rule == Rule::Taken || *v != 0)) *f.field = *v;
        }
        for (auto [key, field] : {std::pair{"likeOnFB", &likeOnFB}, std::pair{"likeOnTwitter", &likeOnTwitter},
                                  std::pair{"likeOnFBPublisher", &likeOnFBPublisher},
                                  std::pair{"likeOnTwitterPublisher", &likeOnTwitterPublisher}}) {
            if (boolAt(statistic, key).value_or(false)) *field = true;
        }
        // The saved depthCounter is replaced: the bands follow the layer.
        depthCounter = hpCounter;
        if (tutorialCounter > 3) {
            tutorialCounter = 100;
            showTutorialImages = false;
        }
        depthMax = depthMaxInitial + depthIncrease * finishedGame;
    }

    if (const Tree* section = objectAt(all, "achievement")) {
        if (const Tree* list = arrayAt(section, "achievements")) {
            for (const Tree& record : *list) {
                const std::string* id = textAt(&record, "id");
                const std::shared_ptr<ZL_Achievement> achievement = id ? achievements.find(*id) : nullptr;
                if (!achievement) continue;
                take(achievement->achieved, boolAt(&record, "achieved"));
                if (const std::optional<double> p = numberAt(&record, "percentage", 0, 1)) achievement->setPercentage(*p);
            }
        }
        if (const Tree* pending = arrayAt(section, "pendingAchievements")) {
            std::vector<std::string> ids;
            for (const Tree& id : *pending)
                if (id.is_string()) ids.push_back(id.get<std::string>());
            ZL_AchievementHandler::getInstance().restorePendingAchievements(ids);
        }
    }

    if (const Tree* list = arrayAt(objectAt(all, "collectible"), "collectibles")) {
        collectibles.clear();
        for (const Tree& record : *list) {
            const std::string* id = textAt(&record, "id");
            ZL_XmlRecordPtr xml = id ? ZL_Static::collectibles.find(*id) : nullptr;
            if (!xml) continue;
            auto card = std::make_shared<ZL_Collectible>(std::move(xml));
            // A level that is not a whole 1 or more makes a fresh card.
            card->restore(numberAt(&record, "level", 1, WHOLE_MAX, true).value_or(NAN),
                          numberAt(&record, "exp", 0, DBL_MAX).value_or(0));
            // What was poured into it; never below a fresh card's worth.
            take(card->collectedExp, numberAt(&record, "collectedExp", card->initialExp, DBL_MAX));
            // Without the stash cap: a saved stash is whole by itself.
            collectibles.push_back(std::move(card));
        }
        ZL_Static::sortCollectibles();
    }

    if (const Tree* list = arrayAt(objectAt(all, "equippedCollectible"), "equippedCollectibles")) {
        equippedCollectibles.clear();
        for (size_t i = 0; i < list->size() && i < static_cast<size_t>(EQUIP_SLOTS); ++i) {
            const Tree& record = (*list)[i];
            const std::string* id = textAt(&record, "id");
            const std::optional<double> level = numberOf(member(&record, "level"));
            if (!id || id->empty() || !level || !ZL_Static::collectibles.contains(*id)) continue;
            if (std::shared_ptr<ZL_Collectible> card = findCollectibleFromArray(*id, *level))
                setEquippedCollectible(static_cast<int32_t>(i), std::move(card));
        }
    }

    if (const Tree* list = arrayAt(objectAt(all, "foundItems"), "foundItems")) {
        for (const Tree& record : *list) restoreFoundItem(record);
    }

    if (const Tree* list = arrayAt(objectAt(all, "comboFound"), "comboFound")) {
        std::set<std::pair<std::string, std::string>> known;
        for (const ZL_ComboPair& pair : comboFound) known.emplace(pair.upgrade1ID, pair.upgrade2ID);
        for (const Tree& record : *list) {
            const std::string* first = textAt(&record, "upgrade1ID");
            const std::string* second = textAt(&record, "upgrade2ID");
            if (!first || !second || !findUpgradeByID(*first) || !findUpgradeByID(*second)) continue;
            if (!known.emplace(*first, *second).second) continue;
            comboFound.push_back(ZL_ComboPair{*first, *second});
            // The combo list screen, once it exists, gets the pair too.
        }
    }

    if (const Tree* bonus = objectAt(store, "objBonus")) objBonus = bonusFrom(bonus);
    if (const Tree* help = arrayAt(store, "helpTutorialArray")) ZL_Static::helpTutorialArray = helpFlagsFrom(*help);
}

// ------------------------------------------------------------ volumes and time away

void ZL_Status::loadVolume() {
    const qp::LocalStore* store = mainStore();
    const Tree* volume = store ? objectAt(&store->data(), "volumeData") : nullptr;
    if (!volume) return;
    take(ZL_Sound::musicLevel, numberAt(volume, "musicLevel", 0, 1));
    take(ZL_Sound::sfxLevel, numberAt(volume, "sfxLevel", 0, 1));
}

bool ZL_Status::loadTime() {
    // The snapshot of the last save taken, once its write has finished.
    const qp::LocalStore* store = mainStore();
    const Tree* data = store ? &store->data() : nullptr;
    if (!isSet(data, "saved")) return false;
    const std::optional<int64_t> elapsed = elapsedSince(objectAt(objectAt(data, "allData"), "date"));
    if (!elapsed) return false;
    loadElapsedTime = *elapsed;
    return true;
}
