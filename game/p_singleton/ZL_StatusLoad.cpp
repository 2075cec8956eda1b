// ZL_Status: reading the saved game: the damage checks, the load laid over
// the fresh run, the volumes and the time away. Each section of the save
// record is read by its own file (ZL_SaveSections.h); here are the store's
// top level and the order of the readers.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_BuildingSlot.h"
#include "p_singleton/ZL_PurchaseLedger.h"
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "qp/storage/LocalStore.h"

using namespace ZL_SaveRead;
namespace K = ZL_SaveKeys;
using Sections = ZL_SaveSections;

double ZL_SaveRead::textToNumber(std::string_view text) {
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

namespace {

// Help ids are 0 to 8; room for more, but no file can make the list huge.
constexpr size_t HELP_ENTRIES_MAX = 64;

// `saved` is set: a number other than 0, or true.
bool isSet(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    if (!m) return false;
    if (m->is_boolean()) return m->get<bool>();
    const std::optional<double> v = numberOf(m);
    return v && *v != 0;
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

const Tree* statisticOf(const Tree* store) { return objectAt(objectAt(store, K::ALL_DATA), K::statistic::SECTION); }

double clickTimeOf(const Tree* store) { return asNumber(member(statisticOf(store), K::statistic::CLICK_TIME)); }

bool hasData(const Tree* store) { return store && store->is_object() && !store->empty(); }

// The store the load reads: the main one, which after a restore holds the
// backup's game.
const Tree* g_loadSource = nullptr;

std::shared_ptr<ZL_BonusRoll> bonusFrom(const Tree* record) {
    namespace B = K::bonus;
    auto bonus = std::make_shared<ZL_BonusRoll>();
    take(bonus->active, boolAt(record, B::ACTIVE));
    if (const std::string* t = textAt(record, B::TYPE)) bonus->type = *t;
    take(bonus->quantity, numberAt(record, B::QUANTITY, -DBL_MAX, DBL_MAX));
    take(bonus->time, intAt(record, B::TIME, 0, INT32_MAX_D));
    if (const std::string* t = textAt(record, B::STRING_TEXT)) bonus->stringText = *t;
    if (const std::string* t = textAt(record, B::TYPE_CHEST)) bonus->typeChest = *t;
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

// The buildings section over the play screen's slots, when they exist.
void readSlots(const Tree* slots) {
    if (!slots || ZL_BuildingSlot::slots.empty()) return;
    const auto& building = ZL_BuildingSlot::slots;
    std::vector<bool> present;
    for (const auto& slot : building) present.push_back(slot != nullptr);
    const std::vector<ZL_SavedSlot> saved = Sections::readBuildings(slots, present);
    for (size_t i = 0; i < building.size(); ++i) {
        const std::shared_ptr<ZL_BuildingSlot>& slot = building[i];
        if (!slot) continue;
        if (saved[i].worker) {
            slot->upgrade = saved[i].worker;
            slot->activeTimeCounter = saved[i].activeTimeCounter;
        }
        if (saved[i].bagOfCoin) slot->restoreBagOfCoin(*saved[i].bagOfCoin);
    }
}

}  // namespace

// ------------------------------------------------------------ damage checks

void ZL_Status::checkCorruptedSharedObject() {
    qp::LocalStore* mainStore = ZL_Status::mainStore();
    qp::LocalStore* backupStore = ZL_Status::backupStore();
    g_loadSource = mainStore ? &mainStore->data() : nullptr;
    if (!mainStore || !backupStore) return;
    const Tree* main = &mainStore->data();
    // Read only when the main store fails a test: the backup is most often a
    // copy of the main store, whose tree is then made only when asked for.
    const auto backup = [&] { return &backupStore->data(); };

    const auto backupSaved = [&] { return isSet(backup(), K::SAVED); };
    const auto backupAllData = [&] { return backupSaved() && objectAt(backup(), K::ALL_DATA); };
    const auto backupStatistic = [&] { return backupAllData() && statisticOf(backup()); };

    // The first test that fails decides; a backup that does not pass it
    // leaves both stores as they are.
    bool restore = false;
    if (!hasData(main)) restore = hasData(backup());
    else if (!isSet(main, K::SAVED)) restore = backupSaved();
    else if (!objectAt(main, K::ALL_DATA)) restore = backupAllData();
    else if (!statisticOf(main)) restore = backupStatistic();
    else if (clickTimeOf(main) <= 0) restore = backupStatistic() && clickTimeOf(backup()) > 0;
    if (restore) {
        restoreBackup();
        // The main store's tree is now the backup's.
        g_loadSource = &mainStore->data();
    }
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
    const Tree* all = isSet(store, K::SAVED) ? objectAt(store, K::ALL_DATA) : nullptr;
    storeRefused = !all;
    if (!all) return;

    if (const std::optional<int64_t> elapsed = Sections::readElapsedSince(objectAt(all, K::date::SECTION)))
        loadElapsedTime = *elapsed;
    // The slots are filled after the workers, whose loaded levels decide
    // which of them may stand on a slot.
    Sections::readUpgrades(objectAt(all, K::upgrades::SECTION));
    readSlots(arrayAt(objectAt(all, K::buildings::SECTION), K::buildings::LIST));
    Sections::readActiveSkills(objectAt(all, K::activeSkills::SECTION));
    Sections::readStatistic(objectAt(all, K::statistic::SECTION));
    Sections::readAchievements(objectAt(all, K::achievement::SECTION));
    // The equip slots take their cards from the stash read before them.
    Sections::readCollectibles(objectAt(all, K::collectible::SECTION));
    Sections::readEquipped(objectAt(all, K::collectible::EQUIPPED_SECTION));
    Sections::readFoundItems(objectAt(all, K::foundItems::SECTION));
    Sections::readCombos(objectAt(all, K::combo::SECTION));

    if (const Tree* bonus = objectAt(store, K::OBJ_BONUS)) objBonus = bonusFrom(bonus);
    if (const Tree* help = arrayAt(store, K::HELP_TUTORIAL_ARRAY)) ZL_Static::helpTutorialArray = helpFlagsFrom(*help);
    // The credited orders come with the diamonds of the same store; an older
    // save without them has credited nothing through the ledger.
    std::vector<std::string> orders;
    if (const Tree* list = arrayAt(store, K::CREDITED_ORDERS))
        for (const Tree& entry : *list)
            if (entry.is_string()) orders.push_back(entry.get<std::string>());
    ZL_PurchaseLedger::getInstance().replace(std::move(orders));
}

// ------------------------------------------------------------ volumes and time away

void ZL_Status::loadVolume() {
    const qp::LocalStore* store = mainStore();
    const Tree* volume = store ? objectAt(&store->data(), K::VOLUME_DATA) : nullptr;
    if (!volume) return;
    take(ZL_Sound::musicLevel, numberAt(volume, K::volume::MUSIC_LEVEL, 0, 1));
    take(ZL_Sound::sfxLevel, numberAt(volume, K::volume::SFX_LEVEL, 0, 1));
}

bool ZL_Status::loadTime() {
    // The snapshot of the last save taken, once its write has finished.
    const qp::LocalStore* store = mainStore();
    const Tree* data = store ? &store->data() : nullptr;
    if (!isSet(data, K::SAVED)) return false;
    const std::optional<int64_t> elapsed =
        Sections::readElapsedSince(objectAt(objectAt(data, K::ALL_DATA), K::date::SECTION));
    if (!elapsed) return false;
    loadElapsedTime = *elapsed;
    return true;
}
