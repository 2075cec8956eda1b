// ZL_Status: writing the saved game. The frame thread takes the snapshot;
// one writer thread makes it durable, because each atomic store write waits
// for the device twice (the file, then its folder), which takes from a few
// to tens of milliseconds: far more than a frame can spare.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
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
#include "qp/core/Log.h"
#include "qp/display/TextField.h"
#include "qp/storage/DataDir.h"
#include "qp/storage/FileSystem.h"
#include "qp/storage/LocalStore.h"

namespace {

using Tree = qp::LocalStore::Tree;

// A store refuses a tree holding NaN or an infinity as a whole, which would
// stop every later save too. N4 keeps them out of the data model, but an
// overflowing total can still reach infinity: it is written as the largest
// finite value of its sign, NaN as 0, so one field can never cost the save.
double num(double v) {
    if (std::isfinite(v)) return v;
    return std::isnan(v) ? 0 : std::copysign(DBL_MAX, v);
}

// A bonus record kept from the store when this save has none of its own:
// only a flat record of plain values, so nothing a damaged or hostile file
// put there (nesting, nulls) is carried into the next write.
bool isPlainRecord(const Tree& t) {
    if (!t.is_object()) return false;
    for (const auto& [key, value] : t.items())
        if (!(value.is_string() || value.is_number() || value.is_boolean())) return false;
    return true;
}

// An empty object with room for `members`. The members of an object are kept
// in a vector, and its keys are const, so each time the vector grows every
// member already in it is copied whole, its subtree included: a section
// added to an object without room copies the sections before it.
Tree objectWithRoom(size_t members) {
    Tree t = Tree::object();
    t.get_ref<Tree::object_t&>().reserve(members);
    return t;
}

// What a save keeps of the run, copied on the frame thread. Plain values
// only, the found-item texts packed into one buffer: the copy takes a small
// part of the time that building the store's tree takes, which the writer
// thread does (storeTree below).
struct SaveSnapshot {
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
        std::vector<Skill> skills;
    };
    std::vector<Worker> workers;

    struct ActiveSkill {
        std::string id;
        int64_t durationCounter = 0, coolDownCounter = 0;
        bool locked = true, active = false, coolingDown = false;
    };
    std::vector<ActiveSkill> activeSkills;

    // The statistic in write order; ints and flags kept as doubles too.
    struct Stat {
        enum class Kind { Number, Int, Flag };
        const char* key;
        Kind kind;
        double value;
    };
    std::vector<Stat> statistic;

    struct Achievement {
        std::string id;
        bool achieved = false;
        double percentage = 0;
    };
    std::vector<Achievement> achievements;
    std::vector<std::string> pendingAchievements;

    struct Card {
        std::string id;
        double level = 0, exp = 0, collectedExp = 0;
    };
    std::vector<Card> stash;
    std::vector<std::optional<Card>> equipped;

    // Each record's nine members in record order, a text as its 32-bit
    // length and its bytes, the flag as one byte.
    std::string foundItems;
    size_t foundItemCount = 0;

    std::vector<ZL_ComboPair> combos;
    double musicLevel = 0, sfxLevel = 0;
    std::optional<ZL_BonusRoll> bonus;
    std::vector<std::optional<int32_t>> help;
};

// One write for the writer thread.
struct SaveJob {
    enum class Kind { Main, Backup };
    Kind kind = Kind::Main;
    SaveSnapshot snapshot;  // Main only
};

// ------------------------------------------------------------ the store's tree (writer thread)

void pack(std::string& out, const std::string& text) {
    const auto n = static_cast<uint32_t>(text.size());
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out.append(text);
}

constexpr const char* kFoundItemKeys[] = {"imageName",     "title",         "description",       "okCommand",
                                          "cancelCommand", "okButtonLabel", "cancelButtonLabel", "cancelButtonVisible",
                                          "okParameter"};
constexpr size_t kFlagMember = 7;  // cancelButtonVisible; the others are texts

std::string_view unpackView(const std::string& in, size_t& at) {
    uint32_t n = 0;
    std::memcpy(&n, in.data() + at, sizeof n);
    at += sizeof n;
    std::string_view text(in.data() + at, n);
    at += n;
    return text;
}

// Whether `t` is a record of the nine members in their order and of their
// types, which can then be brought up to date member by member.
bool isFoundItemRecord(const Tree& t) {
    if (!t.is_object() || t.size() != std::size(kFoundItemKeys)) return false;
    size_t i = 0;
    for (const auto& [key, value] : t.get_ref<const Tree::object_t&>()) {
        if (key != kFoundItemKeys[i]) return false;
        if (i == kFlagMember ? !value.is_boolean() : !value.is_string()) return false;
        ++i;
    }
    return true;
}

// The record at `at` of the packed texts, written over `record` (which the
// previous save most likely wrote with the same values), or built anew when
// `record` is not a record of the right shape. Rebuilding 3000 records every
// save would be most of the save's work: each member is an allocation to
// build and one to free.
void updateFoundItem(Tree& record, const std::string& packed, size_t& at) {
    if (isFoundItemRecord(record)) {
        size_t i = 0;
        for (auto& member : record.get_ref<Tree::object_t&>()) {
            if (i++ == kFlagMember) {
                member.second.get_ref<Tree::boolean_t&>() = packed[at++] != 0;
                continue;
            }
            auto& text = member.second.get_ref<Tree::string_t&>();
            const std::string_view value = unpackView(packed, at);
            if (text != value) text.assign(value);
        }
        return;
    }
    Tree t = objectWithRoom(std::size(kFoundItemKeys));
    auto& members = t.get_ref<Tree::object_t&>();
    for (size_t i = 0; i < std::size(kFoundItemKeys); ++i) {
        if (i == kFlagMember) members.emplace_back(kFoundItemKeys[i], packed[at++] != 0);
        else members.emplace_back(kFoundItemKeys[i], std::string(unpackView(packed, at)));
    }
    record = std::move(t);
}

// `previous` is the list the store's tree held, taken out of it: its records
// are kept and updated in place.
Tree foundItemsTree(const SaveSnapshot& s, Tree previous) {
    Tree list = previous.is_array() ? std::move(previous) : Tree::array();
    auto& records = list.get_ref<Tree::array_t&>();
    if (records.size() > s.foundItemCount)
        records.erase(records.begin() + static_cast<std::ptrdiff_t>(s.foundItemCount), records.end());
    records.reserve(s.foundItemCount);
    size_t at = 0;
    for (size_t i = 0; i < s.foundItemCount; ++i) {
        if (i == records.size()) records.emplace_back();
        updateFoundItem(records[i], s.foundItems, at);
    }
    Tree t = Tree::object();
    t["foundItems"] = std::move(list);
    return t;
}

// The found-item list of a store's tree, moved out of it; null when the tree
// has none.
Tree takeFoundItems(Tree& stored) {
    Tree* at = &stored;
    for (const char* key : {"allData", "foundItems", "foundItems"}) {
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return std::move(*at);
}

Tree dateTree(const SaveSnapshot& s) {
    const qp::CalendarFields now = qp::Clock::calendarOf(s.wallMillis, s.utcOffsetMinutes);
    Tree t = objectWithRoom(8);
    t["date"] = static_cast<double>(now.date);
    t["month"] = static_cast<double>(now.month);
    t["year"] = static_cast<double>(now.fullYear);
    t["hours"] = static_cast<double>(now.hours);
    t["minutes"] = static_cast<double>(now.minutes);
    t["seconds"] = static_cast<double>(now.seconds);
    t["milliseconds"] = static_cast<double>(now.milliseconds);
    // The calendar arithmetic counts every month as 30 days; with the epoch
    // time on both sides the time away is exact.
    t["epochMs"] = s.wallMillis;
    return t;
}

Tree buildingsTree(const SaveSnapshot& s) {
    Tree slots = Tree::array();
    for (const SaveSnapshot::Slot& slot : s.slots) {
        Tree t = objectWithRoom(3);
        t["upgradeID"] = slot.upgradeID;
        if (!slot.upgradeID.empty()) t["activeTimeCounter"] = slot.activeTimeCounter;
        // An uncollected sack outlives the process with its gold.
        if (slot.sack) t["bagOfCoin"] = slot.sackGold;
        slots.push_back(std::move(t));
    }
    return Tree{{"slots", std::move(slots)}};
}

Tree upgradesTree(const SaveSnapshot& s) {
    Tree list = Tree::array();
    list.get_ref<Tree::array_t&>().reserve(s.workers.size());
    for (const SaveSnapshot::Worker& w : s.workers) {
        Tree t = objectWithRoom(7);
        t["id"] = w.id;
        t["level"] = w.level;
        t["locked"] = w.locked;
        t["shown"] = w.shown;
        t["statsMultiplier"] = w.statsMultiplier;
        t["boostLevel"] = w.boostLevel;
        Tree skills = Tree::array();
        for (const SaveSnapshot::Skill& k : w.skills) skills.push_back(Tree{{"id", k.id}, {"locked", k.locked}});
        t["skills"] = std::move(skills);
        list.push_back(std::move(t));
    }
    return Tree{{"upgrades", std::move(list)}};
}

Tree activeSkillsTree(const SaveSnapshot& s) {
    Tree list = Tree::array();
    for (const SaveSnapshot::ActiveSkill& a : s.activeSkills) {
        Tree t = objectWithRoom(6);
        t["id"] = a.id;
        t["durationCounter"] = a.durationCounter;
        t["coolDownCounter"] = a.coolDownCounter;
        t["locked"] = a.locked;
        t["active"] = a.active;
        t["coolingDown"] = a.coolingDown;
        list.push_back(std::move(t));
    }
    return Tree{{"activeSkills", std::move(list)}};
}

Tree statisticTree(const SaveSnapshot& s) {
    using Kind = SaveSnapshot::Stat::Kind;
    Tree t = objectWithRoom(s.statistic.size());
    for (const SaveSnapshot::Stat& stat : s.statistic) {
        if (stat.kind == Kind::Int) t[stat.key] = static_cast<int64_t>(stat.value);
        else if (stat.kind == Kind::Flag) t[stat.key] = stat.value != 0;
        else t[stat.key] = stat.value;
    }
    return t;
}

Tree achievementTree(const SaveSnapshot& s) {
    Tree list = Tree::array();
    for (const SaveSnapshot::Achievement& a : s.achievements)
        list.push_back(Tree{{"id", a.id}, {"achieved", a.achieved}, {"percentage", a.percentage}});
    Tree t = objectWithRoom(2);
    t["achievements"] = std::move(list);
    // Completed, not yet shown and paid: the reward is not lost with the process.
    t["pendingAchievements"] = s.pendingAchievements;
    return t;
}

Tree cardTree(const SaveSnapshot::Card& c) { return Tree{{"id", c.id}, {"level", c.level}, {"exp", c.exp}}; }

Tree collectibleTree(const SaveSnapshot& s) {
    Tree list = Tree::array();
    for (const SaveSnapshot::Card& c : s.stash) {
        Tree t = cardTree(c);
        // Its worth as enhance material, which the card alone cannot rebuild.
        t["collectedExp"] = c.collectedExp;
        list.push_back(std::move(t));
    }
    return Tree{{"collectibles", std::move(list)}};
}

Tree equippedTree(const SaveSnapshot& s) {
    Tree list = Tree::array();
    for (const auto& card : s.equipped) list.push_back(card ? cardTree(*card) : Tree{{"id", ""}});
    return Tree{{"equippedCollectibles", std::move(list)}};
}

Tree comboTree(const SaveSnapshot& s) {
    Tree list = Tree::array();
    for (const ZL_ComboPair& pair : s.combos)
        list.push_back(Tree{{"upgrade1ID", pair.upgrade1ID}, {"upgrade2ID", pair.upgrade2ID}});
    return Tree{{"comboFound", std::move(list)}};
}

Tree bonusTree(const ZL_BonusRoll& bonus) {
    Tree t = objectWithRoom(6);
    t["active"] = bonus.active;
    t["type"] = bonus.type;
    t["quantity"] = num(bonus.quantity);
    t["time"] = bonus.time;
    t["stringText"] = bonus.stringText;
    t["typeChest"] = bonus.typeChest;
    return t;
}

Tree helpTree(const SaveSnapshot& s) {
    Tree t = Tree::array();
    // An entry never shown is written as 0 (JSON has no holes).
    for (const auto& entry : s.help) t.push_back(entry ? *entry : 0);
    return t;
}

// The store's whole tree from the snapshot, keys and sections in their
// order. Only these keys: one of the file that is not ours is not written
// back. Without a bonus record of its own the save keeps `stored`'s, when it
// is a flat record of plain values. The found-item list is taken out of
// `stored` and reused.
Tree storeTree(const SaveSnapshot& s, Tree& stored) {
    Tree all = objectWithRoom(11);
    all["saved"] = s.saveValue;
    all["date"] = dateTree(s);
    if (s.hasSlots) all["buildings"] = buildingsTree(s);
    all["upgrades"] = upgradesTree(s);
    all["activeSkills"] = activeSkillsTree(s);
    all["statistic"] = statisticTree(s);
    all["achievement"] = achievementTree(s);
    all["collectible"] = collectibleTree(s);
    all["equippedCollectible"] = equippedTree(s);
    all["foundItems"] = foundItemsTree(s, takeFoundItems(stored));
    all["comboFound"] = comboTree(s);

    Tree tree = objectWithRoom(5);
    tree["saved"] = s.saveValue;
    tree["allData"] = std::move(all);
    tree["volumeData"] = Tree{{"musicLevel", s.musicLevel}, {"sfxLevel", s.sfxLevel}};
    if (s.bonus) {
        tree["objBonus"] = bonusTree(*s.bonus);
    } else {
        const auto kept = stored.is_object() ? stored.find("objBonus") : stored.end();
        if (kept != stored.end() && isPlainRecord(*kept)) tree["objBonus"] = *kept;
    }
    tree["helpTutorialArray"] = helpTree(s);
    return tree;
}

// The two stores and the thread that writes them. Jobs run one at a time in
// the order they were asked, so the main store is written before a backup
// asked after it, and a backup copies the save asked just before it. While
// the queue is empty and nothing runs, the frame thread may use the stores
// itself (after finish()).
class SaveWriter {
public:
    SaveWriter(qp::LocalStore main, qp::LocalStore backup)
        : m_main(std::move(main)), m_backup(std::move(backup)), m_thread([this] { run(); }) {}
    // Whatever was asked is written before the thread ends.
    ~SaveWriter() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void ask(SaveJob job) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_all();
    }

    void finish() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
    }

    // Only with the writer idle.
    qp::LocalStore& main() { return m_main; }
    qp::LocalStore& backup() { return m_backup; }

private:
    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty()) return;  // stopping, and nothing is left to write
            SaveJob job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_running = true;
            lock.unlock();
            write(job);
            lock.lock();
            m_running = false;
            if (m_jobs.empty()) m_idle.notify_all();
        }
    }

    // Failures are logged by the store, which keeps the previous file.
    void write(SaveJob& job) {
        switch (job.kind) {
            case SaveJob::Kind::Main: writeMain(job); break;
            // The main store's tree is that of its bytes whenever it has any
            // (the last flush, or the load).
            case SaveJob::Kind::Backup: m_backup.writeCopyOfCurrent(m_main); break;
        }
    }

    void writeMain(SaveJob& job) {
        // A save without a bonus record leaves the stored one as it was.
        m_main.data() = storeTree(job.snapshot, m_main.data());
        m_main.flush();
    }

    qp::LocalStore m_main;
    qp::LocalStore m_backup;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<SaveJob> m_jobs;
    bool m_running = false;
    bool m_stop = false;
    // Last: it starts running as soon as it is made.
    std::thread m_thread;
};

// Opened on first use; reset by closeStores. Its destructor at exit still
// writes what was asked.
std::unique_ptr<SaveWriter> g_writer;
// Set when the stores could not be opened, so that every use does not try
// (and log) again.
bool g_unavailable = false;

SaveWriter* writer() {
    if (g_writer || g_unavailable) return g_writer.get();
    const std::string folder = qp::storesDir();
    std::optional<qp::LocalStore> main, backup;
    std::string err;
    if (!folder.empty()) {
        // A write killed mid-way leaves its temporary file behind; with the
        // writes on their own thread nothing may be writing yet, so this is
        // the moment to take them away.
        for (const std::string* name : {&ZL_Status::MAIN_STORE, &ZL_Status::BACKUP_STORE})
            qp::removeFilesWithPrefix(folder, qp::temporaryFilePrefix(*name + ".json"));
        main = qp::LocalStore::open(folder, ZL_Status::MAIN_STORE, &err);
        if (main) backup = qp::LocalStore::open(folder, ZL_Status::BACKUP_STORE, &err);
    }
    if (!main || !backup) {
        qp::logError("saved game: the stores cannot be opened" + (err.empty() ? "" : ": " + err));
        g_unavailable = true;
        return nullptr;
    }
    g_writer = std::make_unique<SaveWriter>(std::move(*main), std::move(*backup));
    return g_writer.get();
}

void ask(SaveJob::Kind kind) {
    if (SaveWriter* w = writer()) {
        SaveJob job;
        job.kind = kind;
        w->ask(std::move(job));
    }
}

// ------------------------------------------------------------ the snapshot (frame thread)

SaveSnapshot capture(int32_t saveValue) {
    using S = ZL_Status;
    using Kind = SaveSnapshot::Stat::Kind;
    SaveSnapshot s;
    s.saveValue = saveValue;
    const qp::Clock& clock = qp::clock();
    s.wallMillis = clock.wallMillis();
    s.utcOffsetMinutes = clock.utcOffsetMinutes();

    s.hasSlots = !ZL_BuildingSlot::slots.empty();
    for (const auto& slot : ZL_BuildingSlot::slots) {
        SaveSnapshot::Slot& out = s.slots.emplace_back();
        if (slot && slot->upgrade) {
            out.upgradeID = slot->upgrade->id;
            out.activeTimeCounter = static_cast<double>(slot->activeTimeCounter);
        }
        out.sack = slot && slot->hasBagOfCoin();
        if (out.sack) out.sackGold = num(slot->bagOfCoinGold());
    }
    s.workers.reserve(S::upgrades.size());
    for (const auto& upgrade : S::upgrades) {
        SaveSnapshot::Worker& w = s.workers.emplace_back();
        w.id = upgrade->id;
        w.level = num(upgrade->level);
        w.locked = upgrade->locked;
        w.shown = upgrade->shown;
        w.statsMultiplier = num(upgrade->statsMultiplier);
        w.boostLevel = num(upgrade->boostLevel);
        w.skills.reserve(upgrade->skills.size());
        for (const auto& skill : upgrade->skills) w.skills.push_back({skill->id, skill->locked});
    }
    s.activeSkills.reserve(S::activeSkills.size());
    for (const auto& a : S::activeSkills)
        s.activeSkills.push_back({a->id, a->durationCounter, a->coolDownCounter, a->locked, a->active, a->coolingDown});

    // The steps past 3 are not resumable: they load as the tutorial's end.
    const double tutorial = S::tutorialCounter <= 3 ? S::tutorialCounter : 100;
    s.statistic = {
        {"gold", Kind::Number, num(S::gold())},
        {"diamond", Kind::Number, num(S::diamond())},
        {"derevevi", Kind::Number, num(S::derevevi())},
        {"depthCounter", Kind::Number, num(S::depthCounter)},
        {"groundCounter", Kind::Int, double(S::groundCounter)},
        {"goldCollected", Kind::Number, num(S::goldCollected)},
        {"diamondCollected", Kind::Number, num(S::diamondCollected)},
        {"dereveviCollected", Kind::Number, num(S::dereveviCollected)},
        {"storedDerevevi", Kind::Number, num(S::storedDerevevi)},
        {"arriveAt", Kind::Number, num(S::arriveAt)},
        {"clickTime", Kind::Number, num(S::clickTime)},
        {"clickTimeInOneSecondBest", Kind::Int, double(S::clickTimeInOneSecondBest)},
        {"criticalClickTime", Kind::Number, num(S::criticalClickTime)},
        {"criticalClickDamage", Kind::Number, num(S::criticalClickDamage)},
        {"cardCollected", Kind::Number, num(S::cardCollected)},
        {"enhanceTime", Kind::Number, num(S::enhanceTime)},
        {"combineTime", Kind::Number, num(S::combineTime)},
        {"likeOnFB", Kind::Flag, double(S::likeOnFB)},
        {"likeOnTwitter", Kind::Flag, double(S::likeOnTwitter)},
        {"likeOnFBPublisher", Kind::Flag, double(S::likeOnFBPublisher)},
        {"likeOnTwitterPublisher", Kind::Flag, double(S::likeOnTwitterPublisher)},
        {"chestBronzeNum", Kind::Int, double(S::chestBronzeNum)},
        {"chestSilverNum", Kind::Int, double(S::chestSilverNum)},
        {"chestGoldNum", Kind::Int, double(S::chestGoldNum)},
        {"chestPlatinumNum", Kind::Int, double(S::chestPlatinumNum)},
        {"hp", Kind::Number, num(S::hp)},
        {"hpCounter", Kind::Number, num(S::hpCounter)},
        {"hpMax", Kind::Number, num(S::hpMax)},
        {"finishedGame", Kind::Int, double(S::finishedGame)},
        {"musicLevel", Kind::Number, num(ZL_Sound::musicLevel)},
        {"sfxLevel", Kind::Number, num(ZL_Sound::sfxLevel)},
        {"tutorialCounter", Kind::Int, tutorial},
    };

    s.achievements.reserve(S::achievements.size());
    for (const auto& a : S::achievements) s.achievements.push_back({a->id, a->achieved, num(a->percentage)});
    s.pendingAchievements = ZL_AchievementHandler::getInstance().pendingAchievementIds();

    const auto card = [](const ZL_Collectible& c) {
        return SaveSnapshot::Card{c.id, num(c.level), num(c.exp), num(c.collectedExp)};
    };
    s.stash.reserve(S::collectibles.size());
    for (const auto& c : S::collectibles) s.stash.push_back(card(*c));
    for (const auto& c : S::equippedCollectibles)
        s.equipped.push_back(c ? std::optional<SaveSnapshot::Card>(card(*c)) : std::nullopt);

    size_t bytes = 0;
    for (const ZL_FoundItem& r : S::foundItems)
        bytes += 8 * sizeof(uint32_t) + 1 + r.imageName.size() + r.title.size() + r.description.size() +
                 r.okCommand.size() + r.cancelCommand.size() + r.okButtonLabel.size() + r.cancelButtonLabel.size() +
                 r.okParameter.size();
    s.foundItems.reserve(bytes);
    for (const ZL_FoundItem& r : S::foundItems) {
        for (const std::string* text : {&r.imageName, &r.title, &r.description, &r.okCommand, &r.cancelCommand,
                                        &r.okButtonLabel, &r.cancelButtonLabel})
            pack(s.foundItems, *text);
        s.foundItems.push_back(r.cancelButtonVisible ? 1 : 0);
        pack(s.foundItems, r.okParameter);
    }
    s.foundItemCount = S::foundItems.size();

    s.combos = S::comboFound;
    s.musicLevel = num(ZL_Sound::musicLevel);
    s.sfxLevel = num(ZL_Sound::sfxLevel);
    if (S::objBonus) s.bonus = *S::objBonus;
    s.help = ZL_Static::helpTutorialArray;
    return s;
}

void setSavingLabelVisible(bool visible) {
    if (ZL_Static::labelSaving) ZL_Static::labelSaving->setVisible(visible);
}

}  // namespace

qp::LocalStore* ZL_Status::mainStore() {
    SaveWriter* w = writer();
    if (!w) return nullptr;
    w->finish();
    return &w->main();
}

qp::LocalStore* ZL_Status::backupStore() {
    SaveWriter* w = writer();
    if (!w) return nullptr;
    w->finish();
    return &w->backup();
}

void ZL_Status::saveGamePre() {
    nextFrameSave = true;
    setSavingLabelVisible(true);
}

void ZL_Status::saveGame() {
    if (!ableToSave) return;
    if (const ZL_GameState* state = ZL_GameManager::getInstance().currentGameState(); state && !state->allowsSaving())
        return;
    saveGameLocalFunc(1);
}

void ZL_Status::saveGameLocalFunc(int32_t saveValue) {
    if (SaveWriter* w = writer()) {
        SaveJob job;
        job.snapshot = capture(saveValue);
        w->ask(std::move(job));
    }
    nextFrameSave = false;
    setSavingLabelVisible(false);
}

void ZL_Status::backupSave() { ask(SaveJob::Kind::Backup); }

void ZL_Status::restoreBackup() {
    qp::LocalStore* main = mainStore();
    qp::LocalStore* backup = backupStore();
    if (!main || !backup) return;
    if (!main->writeCopyOf(*backup)) {
        // Logged by the store. Play goes on with the backup's game, which the
        // next save writes. Until a
        // save reaches the main store no backup copy is taken from it, so the
        // damaged main copy can never replace the good backup.
        main->data() = std::move(backup->data());
        backup->data() = Tree::object();
    }
}

void ZL_Status::finishSaves() {
    if (g_writer) g_writer->finish();
}

void ZL_Status::closeStores() {
    g_writer.reset();
    g_unavailable = false;
}
