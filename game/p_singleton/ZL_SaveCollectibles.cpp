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

// Level, exp and collectedExp go through ZL_saveNumber, so an infinite total is held as the
// largest finite value and NaN as 0. sameCard converts the live side the same way; if just one of
// the two changed, an unchanged card could compare as different and the piece would be remade at
// every capture.
ZL_SaveSnapshot::Card cardOf(const ZL_Collectible& c) {
    return ZL_SaveSnapshot::Card{c.id, ZL_saveNumber(c.level), ZL_saveNumber(c.exp), ZL_saveNumber(c.collectedExp)};
}

// The id text is compared last, and so only when the three numbers already agree.
bool sameCard(const ZL_SaveSnapshot::Card& saved, const ZL_Collectible& c) {
    return ZL_sameSavedNumber(saved.level, c.level) && ZL_sameSavedNumber(saved.exp, c.exp) &&
           ZL_sameSavedNumber(saved.collectedExp, c.collectedExp) && c.id == saved.id;
}

// The card's members, in the object being written.
void writeCard(const ZL_SaveSnapshot::Card& c, qp::StoreText& out) {
    // collectedExp is left out because the equip slots do not store it; writeCollectibles adds it
    // for the stash.
    out.member(K::ID, c.id);
    out.member(K::LEVEL, c.level);
    out.member(K::EXP, c.exp);
}

}  // namespace

void ZL_SaveSections::captureCollectibles(ZL_SaveSnapshot& s) {
    using Collectibles = ZL_SaveSnapshot::Collectibles;
    // Static, so the piece outlives the call and the next capture can share it instead of copying
    // the cards again.
    static ZL_SavePieceCache<Collectibles> cache;
    const auto& stash = ZL_Status::collectibles;
    const auto& equipped = ZL_Status::equippedCollectibles;
    s.collectibles = cache.take(
        [&](const Collectibles& saved) {
            // The sizes must be settled first: the loops below index the saved vectors by the live
            // positions.
            if (stash.size() != saved.stash.size() || equipped.size() != saved.equipped.size()) return false;
            // A pass of its own, so that the requests for the whole stash are out before sameCard
            // starts reading it.
            for (const auto& c : stash) {
                ZL_savePrefetch(&c->id);
                ZL_savePrefetch(&c->level);
                ZL_savePrefetch(&c->collectedExp);
            }
            bool same = true;
            for (size_t i = 0; i < stash.size(); ++i) same &= sameCard(saved.stash[i], *stash[i]);
            for (size_t i = 0; i < equipped.size(); ++i) {
                const std::optional<ZL_SaveSnapshot::Card>& was = saved.equipped[i];
                // A slot filled or emptied since counts as a change. Returning here also guards
                // the next line: past it, a saved card means that equipped[i] holds one too.
                if (static_cast<bool>(equipped[i]) != was.has_value()) return false;
                if (was) same &= sameCard(*was, *equipped[i]);
            }
            return same;
        },
        [&](Collectibles& out) {
            out.stash.reserve(stash.size());
            for (const auto& c : stash) out.stash.push_back(cardOf(*c));
            out.equipped.reserve(equipped.size());
            // An empty slot is kept as nullopt rather than skipped, so the index stays the slot
            // number.
            for (const auto& c : equipped)
                out.equipped.push_back(c ? std::optional<ZL_SaveSnapshot::Card>(cardOf(*c)) : std::nullopt);
        });
}

void ZL_SaveSections::writeCollectibles(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::LIST).beginArray();
    if (s.collectibles) {
        for (const ZL_SaveSnapshot::Card& c : s.collectibles->stash) {
            out.beginObject();
            writeCard(c, out);
            // Its worth as enhance material, which the card alone cannot rebuild.
            out.member(K::COLLECTED_EXP, c.collectedExp);
            out.endObject();
        }
    }
    out.endArray();
    out.endObject();
}

void ZL_SaveSections::writeEquipped(const ZL_SaveSnapshot& s, qp::StoreText& out) {
    out.beginObject();
    out.key(K::EQUIPPED_LIST).beginArray();
    if (s.collectibles) {
        for (const auto& card : s.collectibles->equipped) {
            out.beginObject();
            // An empty slot still gets a record, with an empty id. Slots A, none, B give three
            // records and B is read back at index 2; without the middle one it would move to slot
            // 1.
            if (card) writeCard(*card, out);
            else out.member(K::ID, "");
            out.endObject();
        }
    }
    out.endArray();
    out.endObject();
}

void ZL_SaveSections::readCollectibles(const ZL_SaveTree* section) {
    const Tree* list = arrayAt(section, K::LIST);
    // Without a usable list the stash stays as it is, while an empty list goes on and empties it.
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
    // The position in the list is the slot number, so skipped records still count, and records
    // from EQUIP_SLOTS on are ignored.
    for (size_t i = 0; i < list->size() && i < static_cast<size_t>(ZL_Status::EQUIP_SLOTS); ++i) {
        const Tree& record = (*list)[i];
        const std::string* id = textAt(&record, K::ID);
        // The level has no range check as it serves just to pick a card. `!level` below tests for
        // a missing number, so a level of 0 is not turned away there.
        const std::optional<double> level = numberOf(member(&record, K::LEVEL));
        if (!id || id->empty() || !level || !ZL_Static::collectibles.contains(*id)) continue;
        // The lookup goes by id and level; the exp saved with the slot is not read. When nothing
        // is found, the slot is not set.
        if (std::shared_ptr<ZL_Collectible> card = ZL_Status::findCollectibleFromArray(*id, *level))
            ZL_Status::setEquippedCollectible(static_cast<int32_t>(i), std::move(card));
    }
}
