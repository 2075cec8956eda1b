// ZL_Status: the found-item records (chest roll, diamond finds), the artifact
// draw of a chest and the shift-end notification.
#include <array>
#include <string_view>
#include <utility>

#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_BuildingSlot.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_util/ZL_DeviceServices.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"

namespace {

constexpr std::string_view FOUND_TITLE = "You Found Something";

struct ChestKind {
    std::string_view type, imageName, description, okCommand, cancelCommand, okButtonLabel;
};

// Bronze to platinum; the roll's value r picks the first kind whose upper
// bound it does not pass.
constexpr std::array<ChestKind, 4> CHEST_KINDS = {{
    {"bronze", "TreasureChest-Bronze", "A BRONZE TREASURE CHEST!", "openBronzeChest", "storeBronzeChest",
     "OPEN\n1 DIAMOND"},
    {"silver", "TreasureChest-Silver", "A SILVER TREASURE CHEST!", "openSilverChest", "storeSilverChest",
     "OPEN\n2 DIAMOND"},
    {"gold", "TreasureChest-Gold", "A GOLD TREASURE CHEST!", "openGoldChest", "storeGoldChest", "OPEN\n3 DIAMOND"},
    {"platinum", "PlatinumChest", "A PLATINUM TREASURE CHEST!", "openPlatinumChest", "storePlatinumChest",
     "OPEN\n4 DIAMOND"},
}};
constexpr std::array<double, 3> CHEST_UPPER_BOUNDS = {55, 85, 95};
// The value a fixed kind stands for, inside its band.
constexpr std::array<double, 4> FIXED_KIND_VALUE = {40, 80, 93, 99};

// What a roll is asked for: one of CHEST_KINDS by its index, a kind drawn
// by depth ("none"), or a type no kind has, which the first draw decides.
constexpr size_t DEPTH_KIND = CHEST_KINDS.size(), UNKNOWN_KIND = DEPTH_KIND + 1;

size_t askedKind(const std::string& type) {
    for (size_t k = 0; k < CHEST_KINDS.size(); ++k)
        if (type == CHEST_KINDS[k].type) return k;
    return type == "none" ? DEPTH_KIND : UNKNOWN_KIND;
}

// A kind drawn by depth. Its roll first draws the value a fixed kind's roll
// draws and does not use it either, then draws its own.
double depthRoll() {
    qp::Random::next();
    // The deeper the layer, the wider the range and the better the chests;
    // after a New Game+ every chest may be of any kind.
    const double layer = ZL_Status::hpCounter;
    double r;
    if (layer <= 100) r = 40;
    else if (layer <= 200) r = qp::Random::next() * 85;
    else if (layer <= 300) r = qp::Random::next() * 96;
    else r = qp::Random::next() * 101;
    if (ZL_Status::finishedGame > 0) r = qp::Random::next() * 101;
    return r;
}

// The roll draws once whatever it is asked for, then again for a kind drawn
// by depth; a type no kind has takes the first draw's value.
double chestRoll(size_t asked) {
    if (asked == DEPTH_KIND) return depthRoll();
    const double r = qp::Random::next() * 100;
    return asked < CHEST_KINDS.size() ? FIXED_KIND_VALUE[asked] : r;
}

// The index in CHEST_KINDS of the kind a roll's value r gives. The bounds
// rise, so the bounds r passes count up to its kind (all of them for a value
// that is not a number). Counted, not searched: a drawn chest's kind is a
// draw, and a search's early exit would be a branch on it.
size_t chestKindOf(double r) {
    size_t k = 0;
    for (const double bound : CHEST_UPPER_BOUNDS) k += !(r <= bound) ? 1 : 0;
    return k;
}

const std::vector<ZL_XmlRecordPtr>* gradeList(int gradeIndex) {
    const auto it = ZL_Static::collectibleClass.find(ZL_Collectible::grades[static_cast<size_t>(gradeIndex)]);
    return it == ZL_Static::collectibleClass.end() || it->second.empty() ? nullptr : &it->second;
}

// The records of the game's own finds, one per kind, made once and never
// freed: their texts are lasting, so a find copies its kind's record without
// allocating or counting (a month away queues hundreds).
struct FindRecords {
    std::array<ZL_FoundItem, CHEST_KINDS.size()> chests;
    // A diamond find without its count, and the two counts a break gives
    // (one or two, a coin toss: picked by index, not by a branch).
    ZL_FoundItem gem;
    std::array<ZL_FoundItem, 2> gems;
};

ZL_FoundItem chestFind(const ChestKind& kind) {
    using T = ZL_SharedText;
    ZL_FoundItem item;
    item.imageName = T::lasting(kind.imageName);
    item.title = T::lasting(FOUND_TITLE);
    item.description = T::lasting(kind.description);
    item.okCommand = T::lasting(kind.okCommand);
    item.okButtonLabel = T::lasting(kind.okButtonLabel);
    item.cancelButtonVisible = true;
    item.cancelButtonLabel = T::lasting("STASH IT");
    item.cancelCommand = T::lasting(kind.cancelCommand);
    return item;
}

ZL_FoundItem gemFind() {
    using T = ZL_SharedText;
    ZL_FoundItem item;
    item.imageName = T::lasting("icon_Diamonds01");
    item.title = T::lasting(FOUND_TITLE);
    item.okCommand = T::lasting("getGem");
    item.okButtonLabel = T::lasting("OK");
    item.cancelButtonVisible = false;
    return item;
}

ZL_FoundItem withCount(ZL_FoundItem gem, int32_t total, bool lasting) {
    const std::string count = std::to_string(total), description = count + " DIAMOND";
    gem.description = lasting ? ZL_SharedText::lasting(description) : ZL_SharedText(description);
    gem.okParameter = lasting ? ZL_SharedText::lasting(count) : ZL_SharedText(count);
    return gem;
}

const FindRecords& findRecords() {
    static const FindRecords* records = [] {
        auto* r = new FindRecords;
        for (size_t k = 0; k < CHEST_KINDS.size(); ++k) r->chests[k] = chestFind(CHEST_KINDS[k]);
        r->gem = gemFind();
        for (size_t k = 0; k < r->gems.size(); ++k) r->gems[k] = withCount(r->gem, static_cast<int32_t>(k + 1), true);
        return r;
    }();
    return *records;
}

// The record a chest of that kind queues.
const ZL_FoundItem& queuedChest(size_t kind) { return findRecords().chests[kind]; }

}  // namespace

std::string ZL_Status::chestTypeOf(double r) { return std::string(CHEST_KINDS[chestKindOf(r)].type); }

ZL_FoundItem ZL_Status::createTreasureChest(const std::string& type, bool show) {
    if (!show) {
        queueTreasureChest(type);
        return foundItems.back();
    }
    ZL_FoundItem item = queuedChest(chestKindOf(chestRoll(askedKind(type))));
    item.cancelButtonLabel = "CANCEL";
    item.cancelCommand.clear();
    return item;
}

void ZL_Status::queueTreasureChest(const std::string& type) {
    // Copied from a record made once per kind: a multi-layer run queues
    // hundreds, and a copy is far cheaper than filling each text anew.
    foundItems.push_back(queuedChest(chestKindOf(chestRoll(askedKind(type)))));
}

void ZL_Status::queueTreasureChest() { foundItems.push_back(queuedChest(chestKindOf(depthRoll()))); }

void ZL_Status::createGem(int32_t total) {
    const FindRecords& records = findRecords();
    if (total >= 1 && total <= 2) foundItems.push_back(records.gems[static_cast<size_t>(total - 1)]);
    else foundItems.push_back(withCount(records.gem, total, false));
}

ZL_XmlRecordPtr ZL_Status::drawCollectibleRecord(const std::string& grade) {
    const int wanted = ZL_Collectible::gradeIndex(grade);
    if (wanted < 0) return nullptr;
    const std::vector<ZL_XmlRecordPtr>* list = nullptr;
    for (int g = wanted; g >= 0 && !list; --g) list = gradeList(g);
    for (int g = wanted + 1; g < static_cast<int>(ZL_Collectible::grades.size()) && !list; ++g) list = gradeList(g);
    if (!list) return nullptr;
    const auto n = static_cast<int64_t>(list->size());
    const int64_t index = qp::toInt32(qp::Random::next() * 100000) % n;
    return (*list)[static_cast<size_t>(index)];
}

void ZL_Status::saveTheLongestActiveBuildingSchedule() {
    // Before the play screen was entered there are no slots to wait for.
    if (ZL_BuildingSlot::slots.empty()) return;
    double longest = 0;
    for (const auto& slot : ZL_BuildingSlot::slots) {
        // A finished shift leaves its slot in the same frame; one that has
        // not left yet has nothing left to wait for either.
        if (!slot || !slot->upgrade || slot->deactivate) continue;
        const double remaining = slot->activeTime - static_cast<double>(slot->activeTimeCounter);
        if (remaining > longest) longest = remaining;
    }
    if (longest > 0)
        ZL_DeviceServices::getInstance().scheduleLocalNotification(1, longest / 1000, "Completed",
                                                                   "All buildings have done mining!", "Get Reward");
}
