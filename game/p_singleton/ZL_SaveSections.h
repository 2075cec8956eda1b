#pragma once
// The saved game in named parts. Each section of the save record has one
// file (ZL_Save<Section>.cpp) holding its three steps side by side, all with
// the keys of ZL_SaveKeys.h:
// - capture, on the frame thread: what the save keeps of the run, copied
//   into the snapshot as plain values;
// - write, on the writer thread: the section's text from the snapshot,
//   streamed into the store's file text (qp::StoreText) with no tree;
// - read, in the load: the section laid over the fresh run.
// ZL_StatusSave.cpp puts the sections together into the store's text on the
// writer thread; ZL_StatusLoad.cpp runs the damage checks and the
// readers in their order. The buildings section works on plain slot records:
// those two files copy them from the play screen's slots and lay the read
// ones back, so that no section reaches up to the screens. The date and the
// combo pairs need no capture of their own (the clock, one copy).
//
// Every value read comes from a file that may be damaged, old or written by
// hand, so each is read by type and range: a missing, wrong-typed or
// out-of-range value leaves the field as the fresh run has it; ids the
// tables do not hold are skipped. The trees are only walked along known
// keys, never copied.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "p_singleton/ZL_BonusRoll.h"
#include "p_singleton/ZL_ComboPair.h"
#include "qp/storage/LocalStore.h"
#include "qp/storage/StoreText.h"

class ZL_Upgrade;

using ZL_SaveTree = qp::LocalStore::Tree;

// What a save keeps of the run, copied on the frame thread. Plain values
// only, the found-item texts packed into one buffer: the copy takes a small
// part of the time that writing the store's text takes, which the writer
// thread does. The sections that change seldom (the workers, active skills,
// achievements and artifacts) are held as pieces shared with the snapshots
// before: a piece is made only when one of its values differs from the last
// one (ZL_SavePieceCache), and is never changed once made, so the writer
// thread reads it while the frame thread goes on. A piece left null writes
// an empty list.
struct ZL_SaveSnapshot {
    int32_t saveValue = 1;
    int64_t wallMillis = 0;
    int utcOffsetMinutes = 0;

    struct Slot {
        std::string upgradeID;  // "" for an empty slot
        double activeTimeCounter = 0;
        bool sack = false;
        double sackGold = 0;
    };
    bool hasSlots = false;
    std::vector<Slot> slots;

    struct Skill {
        std::string id;
        bool locked = true;
    };
    struct Worker {
        std::string id;
        double level = 0;
        bool locked = true, shown = false;
        double statsMultiplier = 0, boostLevel = 0;
        uint32_t skillCount = 0;
    };
    // The workers in list order; their skills in one list, each worker's
    // skillCount of them in turn.
    struct Workers {
        std::vector<Worker> list;
        std::vector<Skill> skills;
    };
    std::shared_ptr<const Workers> workers;

    struct ActiveSkill {
        std::string id;
        int64_t durationCounter = 0, coolDownCounter = 0;
        bool locked = true, active = false, coolingDown = false;
    };
    std::shared_ptr<const std::vector<ActiveSkill>> activeSkills;

    // The statistic's values in write order (ZL_SaveStatistic.cpp); ints and
    // flags kept as doubles too.
    std::vector<double> statistic;

    struct Achievement {
        std::string id;
        bool achieved = false;
        double percentage = 0;
    };
    std::shared_ptr<const std::vector<Achievement>> achievements;
    // Most often none: copied each time.
    std::vector<std::string> pendingAchievements;

    struct Card {
        std::string id;
        double level = 0, exp = 0, collectedExp = 0;
    };
    struct Collectibles {
        std::vector<Card> stash;
        std::vector<std::optional<Card>> equipped;
    };
    std::shared_ptr<const Collectibles> collectibles;

    // Each record's nine members in record order, a text as its 32-bit
    // length and its bytes, the flag as one byte.
    std::string foundItems;
    size_t foundItemCount = 0;

    std::vector<ZL_ComboPair> combos;
    double musicLevel = 0, sfxLevel = 0;
    std::optional<ZL_BonusRoll> bonus;
    // Whether the store's own bonus record may stand in for a missing one:
    // only when the store is not one the load refused.
    bool keepStoredBonus = true;
    std::vector<std::optional<int32_t>> help;
    std::vector<std::string> creditedOrders;
};

// A section's piece as the last snapshot took it, handed to every later
// snapshot while `same` finds the run's values equal to it; otherwise a new
// one is made by `make`. `same` compares the values themselves, so no
// change is missed whoever made it. Frame thread only.
template <class Piece>
class ZL_SavePieceCache {
public:
    template <class Same, class Make>
    std::shared_ptr<const Piece> take(const Same& same, const Make& make) {
        if (!m_last || !same(*m_last)) {
            auto piece = std::make_shared<Piece>();
            make(*piece);
            m_last = std::move(piece);
        }
        return m_last;
    }

private:
    std::shared_ptr<const Piece> m_last;
};

// Asks for the memory line holding `p` without waiting for it. The records
// a piece is compared with lie apart on the heap, and a save comes after a
// frame's other work has pushed them out of the caches: asked for together
// first, their loads overlap instead of waiting for each other in turn.
inline void ZL_savePrefetch(const void* p) { __builtin_prefetch(p); }

// Whether a saved number holds the very bits the run's value is saved as
// (so 0 and -0, which write differently, are two values).
inline bool ZL_sameSavedNumber(double saved, double live);

// What the buildings section read gives each slot, by slot index.
struct ZL_SavedSlot {
    std::shared_ptr<ZL_Upgrade> worker;  // null: the slot stays as it is
    int64_t activeTimeCounter = 0;
    std::optional<double> bagOfCoin;
};

// The sections' steps. A friend of ZL_Status: the readers lay the saved
// values over its fields.
struct ZL_SaveSections {
    // ZL_SaveDate.cpp. The time away from a saved date, as the load and
    // loadTime credit it; none when the date is not usable.
    static void writeDate(const ZL_SaveSnapshot& s, qp::StoreText& out);
    static std::optional<int64_t> readElapsedSince(const ZL_SaveTree* date);

    // ZL_SaveBuildings.cpp. The slots as plain records, without the play
    // screen's display: the save and the load hand them over.
    static void writeBuildings(const ZL_SaveSnapshot& s, qp::StoreText& out);
    // `present` says which of the play screen's slots exist; a worker goes
    // on one slot at most, and only when it could have been built (read
    // after the workers, whose loaded levels decide it).
    static std::vector<ZL_SavedSlot> readBuildings(const ZL_SaveTree* slots, const std::vector<bool>& present);

    // ZL_SaveUpgrades.cpp: the workers and their passive skills.
    static void captureUpgrades(ZL_SaveSnapshot& s);
    static void writeUpgrades(const ZL_SaveSnapshot& s, qp::StoreText& out);
    static void readUpgrades(const ZL_SaveTree* section);

    // ZL_SaveActiveSkills.cpp
    static void captureActiveSkills(ZL_SaveSnapshot& s);
    static void writeActiveSkills(const ZL_SaveSnapshot& s, qp::StoreText& out);
    static void readActiveSkills(const ZL_SaveTree* section);

    // ZL_SaveStatistic.cpp. One table of the fields, in write order, gives
    // each its key, its type, and its load rule and range.
    struct StatisticField;
    static const std::vector<StatisticField>& statisticFields();
    static void captureStatistic(ZL_SaveSnapshot& s);
    static void writeStatistic(const ZL_SaveSnapshot& s, qp::StoreText& out);
    static void readStatistic(const ZL_SaveTree* section);

    // ZL_SaveAchievements.cpp: the progress and the rewards not paid yet.
    static void captureAchievements(ZL_SaveSnapshot& s);
    static void writeAchievements(const ZL_SaveSnapshot& s, qp::StoreText& out);
    static void readAchievements(const ZL_SaveTree* section);

    // ZL_SaveCollectibles.cpp: the stash, then the equip slots, which take
    // their cards from the stash read before them.
    static void captureCollectibles(ZL_SaveSnapshot& s);
    static void writeCollectibles(const ZL_SaveSnapshot& s, qp::StoreText& out);
    static void writeEquipped(const ZL_SaveSnapshot& s, qp::StoreText& out);
    static void readCollectibles(const ZL_SaveTree* section);
    static void readEquipped(const ZL_SaveTree* section);

    // ZL_SaveFoundItems.cpp
    static void captureFoundItems(ZL_SaveSnapshot& s);
    static void writeFoundItems(const ZL_SaveSnapshot& s, qp::StoreText& out);
    static void readFoundItems(const ZL_SaveTree* section);

    // ZL_SaveCombos.cpp
    static void writeCombos(const ZL_SaveSnapshot& s, qp::StoreText& out);
    static void readCombos(const ZL_SaveTree* section);
};

// ------------------------------------------------------------ writing

// A store refuses a tree holding NaN or an infinity as a whole, which would
// stop every later save too. N4 keeps them out of the data model, but an
// overflowing total can still reach infinity: it is written as the largest
// finite value of its sign, NaN as 0, so one field can never cost the save.
inline double ZL_saveNumber(double v) {
    if (std::isfinite(v)) return v;
    return std::isnan(v) ? 0 : std::copysign(DBL_MAX, v);
}

inline bool ZL_sameSavedNumber(double saved, double live) {
    return std::bit_cast<uint64_t>(saved) == std::bit_cast<uint64_t>(ZL_saveNumber(live));
}

// ------------------------------------------------------------ reading

namespace ZL_SaveRead {

using Tree = ZL_SaveTree;

// Whole numbers a double holds exactly; the bound of every count and
// millisecond counter read.
inline constexpr double WHOLE_MAX = 9007199254740992.0;  // 2^53
// Far past anything play reaches, and low enough that the price and figure
// formulas (squares of the level) stay finite.
inline constexpr double LEVEL_MAX = 1e9;
inline constexpr double INT32_MAX_D = 2147483647.0;

inline const Tree* member(const Tree* node, const char* key) {
    if (!node || !node->is_object()) return nullptr;
    const auto it = node->find(key);
    return it == node->end() ? nullptr : &*it;
}

inline const Tree* objectAt(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    return m && m->is_object() ? m : nullptr;
}

inline const Tree* arrayAt(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    return m && m->is_array() ? m : nullptr;
}

inline std::optional<double> numberOf(const Tree* node) {
    if (!node || !node->is_number()) return std::nullopt;
    const double v = node->get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// A number within [lo, hi]; `whole` also wants no fraction.
inline std::optional<double> numberAt(const Tree* node, const char* key, double lo, double hi, bool whole = false) {
    const std::optional<double> v = numberOf(member(node, key));
    if (!v || *v < lo || *v > hi || (whole && std::trunc(*v) != *v)) return std::nullopt;
    return v;
}

// An int field: a number cut toward zero, as every int of the game is, that
// then lies within [lo, hi].
inline std::optional<int32_t> intAt(const Tree* node, const char* key, double lo, double hi) {
    const std::optional<double> v = numberOf(member(node, key));
    if (!v) return std::nullopt;
    const double t = std::trunc(*v);
    if (t < lo || t > hi) return std::nullopt;
    return static_cast<int32_t>(t);
}

// Millisecond counters, 64-bit inside.
inline std::optional<int64_t> millisAt(const Tree* node, const char* key) {
    const std::optional<double> v = numberAt(node, key, 0, WHOLE_MAX);
    if (!v) return std::nullopt;
    return static_cast<int64_t>(std::trunc(*v));
}

inline std::optional<bool> boolAt(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    if (!m || !m->is_boolean()) return std::nullopt;
    return m->get<bool>();
}

inline const std::string* textAt(const Tree* node, const char* key) {
    const Tree* m = member(node, key);
    return m && m->is_string() ? &m->get_ref<const std::string&>() : nullptr;
}

template <class T>
void take(T& field, const std::optional<T>& v) {
    if (v) field = *v;
}

// Text as a number: surrounding blanks ignored, the empty text 0, anything
// else that is not wholly a finite decimal number NaN (ZL_StatusLoad.cpp).
double textToNumber(std::string_view text);

}  // namespace ZL_SaveRead
