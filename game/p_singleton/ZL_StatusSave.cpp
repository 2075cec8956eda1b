// ZL_Status: writing the saved game. The frame thread takes the snapshot;
// one writer thread makes it durable, because each atomic store write waits
// for the device twice (the file, then its folder), which takes from a few
// to tens of milliseconds: far more than a frame can spare.
#include <cfloat>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_gameState/ZL_InGameStateSlots.h"
#include "p_gameState/ZL_StartScreenState.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_AchievementHandler.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/core/Clock.h"
#include "qp/core/Log.h"
#include "qp/display/TextField.h"
#include "qp/runtime/Settings.h"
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

Tree foundItemTree(const ZL_FoundItem& item) {
    Tree t = Tree::object();
    t["imageName"] = item.imageName;
    t["title"] = item.title;
    t["description"] = item.description;
    t["okCommand"] = item.okCommand;
    t["cancelCommand"] = item.cancelCommand;
    t["okButtonLabel"] = item.okButtonLabel;
    t["cancelButtonLabel"] = item.cancelButtonLabel;
    t["cancelButtonVisible"] = item.cancelButtonVisible;
    t["okParameter"] = item.okParameter;
    return t;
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

// One write for the writer thread.
struct SaveJob {
    enum class Kind { Main, Backup };
    Kind kind = Kind::Main;
    // Main: the store's keys, except that allData's found-item list is still
    // empty and objBonus is absent when the run holds no bonus record.
    Tree keys;
    // Main: the found-item queue, turned into its tree by the writer: the
    // queue can hold thousands of records, and copying them is several times
    // cheaper on the frame thread than building their tree.
    std::vector<ZL_FoundItem> foundItems;
};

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
            case SaveJob::Kind::Backup: m_backup.writeCopyOf(m_main); break;
        }
    }

    void writeMain(SaveJob& job) {
        Tree& keys = job.keys;
        Tree& list = keys["allData"]["foundItems"]["foundItems"];
        list = Tree::array();
        list.get_ref<Tree::array_t&>().reserve(job.foundItems.size());
        for (const ZL_FoundItem& item : job.foundItems) list.push_back(foundItemTree(item));

        // The store's tree is rebuilt from these keys alone: a key of the
        // file that is not ours is not written back. A save without a bonus
        // record leaves the stored one as it was.
        Tree tree = Tree::object();
        tree["saved"] = std::move(keys["saved"]);
        tree["allData"] = std::move(keys["allData"]);
        tree["volumeData"] = std::move(keys["volumeData"]);
        if (keys.contains("objBonus")) {
            tree["objBonus"] = std::move(keys["objBonus"]);
        } else {
            const Tree& stored = m_main.data();
            const auto kept = stored.is_object() ? stored.find("objBonus") : stored.end();
            if (kept != stored.end() && isPlainRecord(*kept)) tree["objBonus"] = *kept;
        }
        tree["helpTutorialArray"] = std::move(keys["helpTutorialArray"]);
        m_main.data() = std::move(tree);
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

Tree dateTree() {
    const qp::Clock& clock = qp::clock();
    const int64_t wall = clock.wallMillis();
    const qp::CalendarFields now = qp::Clock::calendarOf(wall, clock.utcOffsetMinutes());
    Tree t = Tree::object();
    t["date"] = static_cast<double>(now.date);
    t["month"] = static_cast<double>(now.month);
    t["year"] = static_cast<double>(now.fullYear);
    t["hours"] = static_cast<double>(now.hours);
    t["minutes"] = static_cast<double>(now.minutes);
    t["seconds"] = static_cast<double>(now.seconds);
    t["milliseconds"] = static_cast<double>(now.milliseconds);
    // The calendar arithmetic counts every month as 30 days; with the epoch
    // time on both sides the time away is exact.
    t["epochMs"] = wall;
    return t;
}

Tree buildingsTree() {
    Tree slots = Tree::array();
    for (const auto& slot : ZL_InGameStateSlots::buildingSlots) {
        Tree s = Tree::object();
        if (slot && slot->upgrade) {
            s["upgradeID"] = slot->upgrade->id;
            s["activeTimeCounter"] = static_cast<double>(slot->activeTimeCounter);
        } else {
            s["upgradeID"] = "";
        }
        // An uncollected sack outlives the process with its gold.
        if (slot && slot->bagOfCoin()) s["bagOfCoin"] = num(slot->bagOfCoinGold());
        slots.push_back(std::move(s));
    }
    Tree t = Tree::object();
    t["slots"] = std::move(slots);
    return t;
}

Tree upgradesTree() {
    Tree list = Tree::array();
    for (const auto& upgrade : ZL_Status::upgrades) {
        Tree u = Tree::object();
        u["id"] = upgrade->id;
        u["level"] = num(upgrade->level);
        u["locked"] = upgrade->locked;
        u["shown"] = upgrade->shown;
        u["statsMultiplier"] = num(upgrade->statsMultiplier);
        u["boostLevel"] = num(upgrade->boostLevel);
        Tree skills = Tree::array();
        for (const auto& skill : upgrade->skills) skills.push_back(Tree{{"id", skill->id}, {"locked", skill->locked}});
        u["skills"] = std::move(skills);
        list.push_back(std::move(u));
    }
    Tree t = Tree::object();
    t["upgrades"] = std::move(list);
    return t;
}

Tree activeSkillsTree() {
    Tree list = Tree::array();
    for (const auto& skill : ZL_Status::activeSkills) {
        Tree s = Tree::object();
        s["id"] = skill->id;
        s["durationCounter"] = skill->durationCounter;
        s["coolDownCounter"] = skill->coolDownCounter;
        s["locked"] = skill->locked;
        s["active"] = skill->active;
        s["coolingDown"] = skill->coolingDown;
        list.push_back(std::move(s));
    }
    Tree t = Tree::object();
    t["activeSkills"] = std::move(list);
    return t;
}

Tree statisticTree() {
    using S = ZL_Status;
    Tree t = Tree::object();
    t["gold"] = num(S::gold());
    t["diamond"] = num(S::diamond());
    t["derevevi"] = num(S::derevevi());
    t["depthCounter"] = num(S::depthCounter);
    t["groundCounter"] = S::groundCounter;
    t["goldCollected"] = num(S::goldCollected);
    t["diamondCollected"] = num(S::diamondCollected);
    t["dereveviCollected"] = num(S::dereveviCollected);
    t["storedDerevevi"] = num(S::storedDerevevi);
    t["arriveAt"] = num(S::arriveAt);
    t["clickTime"] = num(S::clickTime);
    t["clickTimeInOneSecondBest"] = S::clickTimeInOneSecondBest;
    t["criticalClickTime"] = num(S::criticalClickTime);
    t["criticalClickDamage"] = num(S::criticalClickDamage);
    t["cardCollected"] = num(S::cardCollected);
    t["enhanceTime"] = num(S::enhanceTime);
    t["combineTime"] = num(S::combineTime);
    t["likeOnFB"] = S::likeOnFB;
    t["likeOnTwitter"] = S::likeOnTwitter;
    t["likeOnFBPublisher"] = S::likeOnFBPublisher;
    t["likeOnTwitterPublisher"] = S::likeOnTwitterPublisher;
    t["chestBronzeNum"] = S::chestBronzeNum;
    t["chestSilverNum"] = S::chestSilverNum;
    t["chestGoldNum"] = S::chestGoldNum;
    t["chestPlatinumNum"] = S::chestPlatinumNum;
    t["hp"] = num(S::hp);
    t["hpCounter"] = num(S::hpCounter);
    t["hpMax"] = num(S::hpMax);
    t["finishedGame"] = S::finishedGame;
    t["musicLevel"] = num(ZL_Sound::musicLevel);
    t["sfxLevel"] = num(ZL_Sound::sfxLevel);
    // The steps past 3 are not resumable: they load as the tutorial's end.
    t["tutorialCounter"] = S::tutorialCounter <= 3 ? S::tutorialCounter : 100;
    return t;
}

Tree achievementTree() {
    Tree list = Tree::array();
    for (const auto& a : ZL_Status::achievements)
        list.push_back(Tree{{"id", a->id}, {"achieved", a->achieved}, {"percentage", num(a->percentage)}});
    Tree t = Tree::object();
    t["achievements"] = std::move(list);
    // Completed, not yet shown and paid: the reward is not lost with the process.
    t["pendingAchievements"] = ZL_AchievementHandler::getInstance().pendingAchievementIds();
    return t;
}

Tree cardTree(const ZL_Collectible& card) {
    return Tree{{"id", card.id}, {"level", num(card.level)}, {"exp", num(card.exp)}};
}

Tree collectibleTree() {
    Tree list = Tree::array();
    for (const auto& card : ZL_Status::collectibles) {
        Tree c = cardTree(*card);
        // Its worth as enhance material, which the card alone cannot rebuild.
        c["collectedExp"] = num(card->collectedExp);
        list.push_back(std::move(c));
    }
    Tree t = Tree::object();
    t["collectibles"] = std::move(list);
    return t;
}

Tree equippedTree() {
    Tree list = Tree::array();
    for (const auto& card : ZL_Status::equippedCollectibles) list.push_back(card ? cardTree(*card) : Tree{{"id", ""}});
    Tree t = Tree::object();
    t["equippedCollectibles"] = std::move(list);
    return t;
}

Tree comboTree() {
    Tree list = Tree::array();
    for (const ZL_ComboPair& pair : ZL_Status::comboFound)
        list.push_back(Tree{{"upgrade1ID", pair.upgrade1ID}, {"upgrade2ID", pair.upgrade2ID}});
    Tree t = Tree::object();
    t["comboFound"] = std::move(list);
    return t;
}

Tree bonusTree(const ZL_BonusRoll& bonus) {
    Tree t = Tree::object();
    t["active"] = bonus.active;
    t["type"] = bonus.type;
    t["quantity"] = num(bonus.quantity);
    t["time"] = bonus.time;
    t["stringText"] = bonus.stringText;
    t["typeChest"] = bonus.typeChest;
    return t;
}

Tree helpTree() {
    Tree t = Tree::array();
    // An entry never shown is written as 0 (JSON has no holes).
    for (const auto& entry : ZL_Static::helpTutorialArray) t.push_back(entry ? *entry : 0);
    return t;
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
    if (dynamic_cast<ZL_StartScreenState*>(ZL_GameManager::getInstance().currentGameState())) return;
    saveGameLocalFunc(1);
}

void ZL_Status::saveGameLocalFunc(int32_t saveValue) {
    SaveWriter* w = writer();
    if (w) {
        SaveJob job;
        Tree all = Tree::object();
        all["saved"] = saveValue;
        all["date"] = dateTree();
        if (ZL_InGameStateSlots::exist()) all["buildings"] = buildingsTree();
        all["upgrades"] = upgradesTree();
        all["activeSkills"] = activeSkillsTree();
        all["statistic"] = statisticTree();
        all["achievement"] = achievementTree();
        all["collectible"] = collectibleTree();
        all["equippedCollectible"] = equippedTree();
        all["foundItems"] = Tree{{"foundItems", Tree::array()}};
        all["comboFound"] = comboTree();
        job.keys["saved"] = saveValue;
        job.keys["allData"] = std::move(all);
        job.keys["volumeData"] = Tree{{"musicLevel", num(ZL_Sound::musicLevel)}, {"sfxLevel", num(ZL_Sound::sfxLevel)}};
        if (objBonus) job.keys["objBonus"] = bonusTree(*objBonus);
        job.keys["helpTutorialArray"] = helpTree();
        job.foundItems = foundItems;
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
