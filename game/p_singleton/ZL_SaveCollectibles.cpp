// The saved game's artifacts: the stash in stash order, then the equip
// slots, which name their cards by id and level.
#include <algorithm>

#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"

namespace K = ZL_SaveKeys::collectible;
using namespace ZL_SaveRead;

namespace {

ZL_SaveSnapshot::Card cardOf(const ZL_Collectible& c) {
    return ZL_SaveSnapshot::Card{c.id, ZL_saveNumber(c.level), ZL_saveNumber(c.exp), ZL_saveNumber(c.collectedExp)};
}

// The card's members, in the object being written.
void writeCard(const ZL_SaveSnapshot::Card& c, qp::StoreText& out) {
    out.member(K::ID, c.id);
    out.member(K::LEVEL, c.level);
    out.member(K::EXP, c.exp);
}

}  // namespace

void ZL_SaveSections::captureCollectibles(ZL_SaveSnapshot& s) {
    s.stash.reserve(ZL_Status::collectibles.size());
    for (const auto& c : ZL_Status::collectibles) s.stash.push_back(cardOf(*c));
    for (const auto& c : ZL_Status::equippedCollectibles)
        s.equipped.push_back(c ? std::optional<ZL_SaveSnapshot::Card>(cardOf(*c)) : std::nullopt);
}

void ZL_SaveSections::writeCollectibles(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::LIST).beginArray();
    for (const ZL_SaveSnapshot::Card& c : s.stash) {
        out.beginObject();
        writeCard(c, out);
        // Its worth as enhance material, which the card alone cannot rebuild.
        out.member(K::COLLECTED_EXP, c.collectedExp);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

void ZL_SaveSections::writeEquipped(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::EQUIPPED_LIST).beginArray();
    for (const auto& card : s.equipped) {
        out.beginObject();
        if (card) writeCard(*card, out);
        else out.member(K::ID, "");
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

void ZL_SaveSections::readCollectibles(const ZL_SaveTree* section) {
    const Tree* list = arrayAt(section, K::LIST);
    if (!list) return;
    ZL_Status::collectibles.clear();
    for (const Tree& record : *list) {
        const std::string* id = textAt(&record, K::ID);
        ZL_XmlRecordPtr xml = id ? ZL_Static::collectibles.find(*id) : nullptr;
        if (!xml) continue;
        auto card = std::make_shared<ZL_Collectible>(std::move(xml));
        // A level that is not a whole 1 or more makes a fresh card.
        card->restore(numberAt(&record, K::LEVEL, 1, WHOLE_MAX, true).value_or(NAN),
                      numberAt(&record, K::EXP, 0, DBL_MAX).value_or(0));
        // What was poured into it; never below a fresh card's worth.
        take(card->collectedExp, numberAt(&record, K::COLLECTED_EXP, card->initialExp, DBL_MAX));
        // Without the stash cap: a saved stash is whole by itself.
        ZL_Status::collectibles.push_back(std::move(card));
    }
    ZL_Static::sortCollectibles();
}

void ZL_SaveSections::readEquipped(const ZL_SaveTree* section) {
    const Tree* list = arrayAt(section, K::EQUIPPED_LIST);
    if (!list) return;
    ZL_Status::equippedCollectibles.clear();
    for (size_t i = 0; i < list->size() && i < static_cast<size_t>(ZL_Status::EQUIP_SLOTS); ++i) {
        const Tree& record = (*list)[i];
        const std::string* id = textAt(&record, K::ID);
        const std::optional<double> level = numberOf(member(&record, K::LEVEL));
        if (!id || id->empty() || !level || !ZL_Static::collectibles.contains(*id)) continue;
        if (std::shared_ptr<ZL_Collectible> card = ZL_Status::findCollectibleFromArray(*id, *level))
            ZL_Status::setEquippedCollectible(static_cast<int32_t>(i), std::move(card));
    }
}
