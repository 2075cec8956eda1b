// ZL_Status: writing the saved game. The frame thread takes the snapshot;
// one writer thread (ZL_SaveWriter) makes it durable, because each atomic
// store write waits for the device twice (the file, then its folder), which
// takes from a few to tens of milliseconds: far more than a frame can spare.
// The sections of the save record are captured and written by their own
// files (ZL_SaveSections.h); here they are put together into the store.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "p_engine/p_gameState/ZL_GameState.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_singleton/ZL_BuildingSlot.h"
#include "p_singleton/ZL_PurchaseLedger.h"
#include "p_singleton/ZL_SaveKeys.h"
#include "p_singleton/ZL_SaveSections.h"
#include "p_singleton/ZL_SaveWriter.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Sound.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_util/ZL_PurchaseKillPoint.h"
#include "qp/core/Clock.h"
#include "qp/core/Log.h"
#include "qp/core/MainThreadQueue.h"
#include "qp/display/TextField.h"
#include "qp/storage/DataDir.h"
#include "qp/storage/FileSystem.h"
#include "qp/storage/LocalStore.h"
#include "qp/storage/StoreFiles.h"
#include "qp/storage/StoreText.h"

namespace {

using Tree = ZL_SaveTree;
using SaveSnapshot = ZL_SaveSnapshot;
using Sections = ZL_SaveSections;
namespace K = ZL_SaveKeys;

// Frame thread only.
std::function<void(const ZL_Status::SaveNotice&)> g_noticeListener;
std::vector<std::pair<uint64_t, std::function<void(const ZL_Status::SaveNotice&)>>> g_noticeObservers;
uint64_t g_lastObserverId = 0;
// Whether there is a listener, for the writer thread: without one nothing is
// posted, so a program that never drains the main-thread queue (a tool, the
// fuzzer) does not fill it with notices.
std::atomic<bool> g_listening{false};

// From any thread: the notice reaches the listener on the frame thread, in
// the order of the calls.
void deliverLater(uint64_t ticket, bool ok) {
    if (!g_listening.load()) return;
    qp::postToMainThread([notice = ZL_Status::SaveNotice{ticket, ok}] {
        if (g_noticeListener) g_noticeListener(notice);
        // A copy: an observer may register or leave while it is told.
        const auto observers = g_noticeObservers;
        for (const auto& [id, observer] : observers) observer(notice);
    });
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

void writeBonus(const ZL_BonusRoll& bonus, qp::StoreText& out) {
    namespace B = K::bonus;
    out.beginObject();
    out.member(B::ACTIVE, bonus.active);
    out.member(B::TYPE, bonus.type);
    out.member(B::QUANTITY, ZL_saveNumber(bonus.quantity));
    out.member(B::TIME, bonus.time);
    out.member(B::STRING_TEXT, bonus.stringText);
    out.member(B::TYPE_CHEST, bonus.typeChest);
    out.endObject();
}

// The same record as a tree, of the same types.
Tree bonusTree(const ZL_BonusRoll& bonus) {
    namespace B = K::bonus;
    Tree t = Tree::object();
    t[B::ACTIVE] = bonus.active;
    t[B::TYPE] = bonus.type;
    t[B::QUANTITY] = ZL_saveNumber(bonus.quantity);
    t[B::TIME] = bonus.time;
    t[B::STRING_TEXT] = bonus.stringText;
    t[B::TYPE_CHEST] = bonus.typeChest;
    return t;
}

// The store's whole text from the snapshot, keys and sections in their
// order. Only these keys: one of the file that is not ours is not written
// back. Without a bonus record of its own the save writes `kept`, the
// record the store holds, when there is one to keep.
void writeStore(const SaveSnapshot& s, const Tree* kept, qp::StoreText& out) {
    out.beginObject();
    out.member(K::SAVED, s.saveValue);
    out.key(K::ALL_DATA).beginObject();
    out.member(K::SAVED, s.saveValue);
    Sections::writeDate(s, out.key(K::date::SECTION));
    if (s.hasSlots) Sections::writeBuildings(s, out.key(K::buildings::SECTION));
    Sections::writeUpgrades(s, out.key(K::upgrades::SECTION));
    Sections::writeActiveSkills(s, out.key(K::activeSkills::SECTION));
    Sections::writeStatistic(s, out.key(K::statistic::SECTION));
    Sections::writeAchievements(s, out.key(K::achievement::SECTION));
    Sections::writeCollectibles(s, out.key(K::collectible::SECTION));
    Sections::writeEquipped(s, out.key(K::collectible::EQUIPPED_SECTION));
    Sections::writeFoundItems(s, out.key(K::foundItems::SECTION));
    Sections::writeCombos(s, out.key(K::combo::SECTION));
    out.endObject();

    out.key(K::VOLUME_DATA).beginObject();
    out.member(K::volume::MUSIC_LEVEL, s.musicLevel);
    out.member(K::volume::SFX_LEVEL, s.sfxLevel);
    out.endObject();
    if (s.bonus) writeBonus(*s.bonus, out.key(K::OBJ_BONUS));
    else if (kept) out.member(K::OBJ_BONUS, *kept);
    out.key(K::HELP_TUTORIAL_ARRAY).beginArray();
    // An entry never shown is written as 0 (JSON has no holes).
    for (const auto& entry : s.help) out.value(entry ? *entry : 0);
    out.endArray();
    out.key(K::CREDITED_ORDERS).beginArray();
    for (const std::string& id : s.creditedOrders) out.value(id);
    out.endArray();
    out.endObject();
}

// The two stores. Jobs run one at a time in the order they were asked, so
// the main store is written before a backup asked after it, and a backup
// copies the save asked just before it. Store failures are logged by the
// store, which keeps the previous file.
struct Stores {
    Stores(qp::LocalStore mainStore, qp::LocalStore backupStore)
        : main(std::move(mainStore)), backup(std::move(backupStore)) {}

    // The main store's text from the snapshot, then written. A save without
    // a bonus record of its own leaves the stored one as it was, when the
    // store is not one the load refused.
    bool writeMain(const SaveSnapshot& snapshot) {
        if (!keptBonusKnown) {
            // Read from the store's tree once; from then on it is what the
            // last save wrote, and the tree, made from the file's text only
            // when asked for, is not made for it.
            const Tree& stored = main.data();
            const auto record = stored.is_object() ? stored.find(K::OBJ_BONUS) : stored.end();
            keptBonus = record != stored.end() && isPlainRecord(*record) ? std::optional<Tree>(*record) : std::nullopt;
            keptBonusKnown = true;
        }
        const Tree* kept = !snapshot.bonus && snapshot.keepStoredBonus && keptBonus ? &*keptBonus : nullptr;
        qp::StoreText out(lastSize + lastSize / 8);
        writeStore(snapshot, kept, out);
        // What this save holds, kept or not, is what the next one may keep.
        if (snapshot.bonus) keptBonus = bonusTree(*snapshot.bonus);
        else if (!kept) keptBonus.reset();
        std::string text = out.take();
        lastSize = text.size();
        return main.flushText(std::move(text), out.refusal());
    }
    // The main store's last saved bytes; a failed last flush leaves none,
    // and the copy is refused.
    bool writeBackup() { return backup.writeCopyOf(main); }

    qp::LocalStore main;
    qp::LocalStore backup;
    // The bonus record the main store holds, read from its tree at the first
    // save (keptBonusKnown); forgotten when the store's content is replaced
    // by other means than a save.
    std::optional<Tree> keptBonus;
    bool keptBonusKnown = false;
    // The last save's length, the next one's room.
    size_t lastSize = 64 * 1024;
};

// Opened on first use; reset by closeStores.
std::unique_ptr<Stores> g_stores;
// Set when the stores could not be opened, so that every use does not try
// (and log) again.
bool g_unavailable = false;
// The last ticket handed out, by the writer or for a call that none took:
// the tickets of a process never repeat, across closeStores too.
uint64_t g_lastTicket = 0;
// The thread that writes the stores, made with the first ones opened. It
// stays, idle, when they are closed (closeStores lets it finish first) and
// writes the stores opened after them; at exit it is destroyed before the
// stores, so it still writes what was asked while they live.
std::unique_ptr<ZL_SaveWriter> g_writer;

uint64_t asked(uint64_t ticket) {
    g_lastTicket = ticket;
    return ticket;
}

// While saveGameAndBackup() asks for its two writes, the writer is woken
// once, after both.
bool g_holdWake = false;
bool g_wakeOwed = false;

uint64_t askWriter(ZL_SaveWriter::Job job) {
    if (g_holdWake) g_wakeOwed = true;
    return asked(g_writer->ask(std::move(job), !g_holdWake));
}

Stores* stores() {
    if (g_stores || g_unavailable) return g_stores.get();
    const std::string folder = qp::storesDir();
    std::optional<qp::LocalStore> main, backup;
    std::string err;
    if (!folder.empty()) {
        // A write killed mid-way leaves its temporary file behind; with the
        // writes on their own thread nothing may be writing yet, so this is
        // the moment to take them away.
        for (const std::string* name : {&ZL_Status::MAIN_STORE, &ZL_Status::BACKUP_STORE})
            qp::storeFiles().removeWithPrefix(folder, qp::temporaryFilePrefix(*name + ".json"));
        main = qp::LocalStore::open(folder, ZL_Status::MAIN_STORE, &err);
        // The backup is most often a copy of the main store: its tree is then
        // copied rather than parsed a second time.
        if (main) backup = qp::LocalStore::openBeside(folder, ZL_Status::BACKUP_STORE, *main, &err);
    }
    if (!main || !backup) {
        qp::logError("saved game: the stores cannot be opened" + (err.empty() ? "" : ": " + err));
        g_unavailable = true;
        return nullptr;
    }
    if (g_writer) g_writer->continueAfter(g_lastTicket);
    else g_writer = std::make_unique<ZL_SaveWriter>(deliverLater, g_lastTicket + 1);
    g_stores = std::make_unique<Stores>(std::move(*main), std::move(*backup));
    return g_stores.get();
}

// The notice of a call that writes nothing: behind the writes already asked,
// when there is a writer, so notices keep the order of the calls.
uint64_t refused() {
    if (g_stores) return askWriter([] { return false; });
    const uint64_t ticket = asked(g_lastTicket + 1);
    deliverLater(ticket, false);
    return ticket;
}

// ------------------------------------------------------------ the snapshot (frame thread)

SaveSnapshot capture(int32_t saveValue) {
    SaveSnapshot s;
    s.saveValue = saveValue;
    const qp::Clock& clock = qp::clock();
    s.wallMillis = clock.wallMillis();
    s.utcOffsetMinutes = clock.utcOffsetMinutes();

    // The play screen's slots, as plain records.
    s.hasSlots = !ZL_BuildingSlot::slots.empty();
    for (const auto& slot : ZL_BuildingSlot::slots) {
        SaveSnapshot::Slot& out = s.slots.emplace_back();
        if (slot && slot->upgrade) {
            out.upgradeID = slot->upgrade->id;
            out.activeTimeCounter = static_cast<double>(slot->activeTimeCounter);
        }
        out.sack = slot && slot->hasBagOfCoin();
        if (out.sack) out.sackGold = ZL_saveNumber(slot->bagOfCoinGold());
    }
    Sections::captureUpgrades(s);
    Sections::captureActiveSkills(s);
    Sections::captureStatistic(s);
    Sections::captureAchievements(s);
    Sections::captureCollectibles(s);
    Sections::captureFoundItems(s);
    s.combos = ZL_Status::comboFound;

    s.musicLevel = ZL_saveNumber(ZL_Sound::musicLevel);
    s.sfxLevel = ZL_saveNumber(ZL_Sound::sfxLevel);
    if (ZL_Status::objBonus) s.bonus = *ZL_Status::objBonus;
    s.help = ZL_Static::helpTutorialArray;
    s.creditedOrders = ZL_PurchaseLedger::getInstance().orders();
    return s;
}

void setSavingLabelVisible(bool visible) {
    if (ZL_Static::labelSaving) ZL_Static::labelSaving->setVisible(visible);
}

}  // namespace

qp::LocalStore* ZL_Status::mainStore() {
    Stores* st = stores();
    if (!st) return nullptr;
    g_writer->finish();
    return &st->main;
}

qp::LocalStore* ZL_Status::backupStore() {
    Stores* st = stores();
    if (!st) return nullptr;
    g_writer->finish();
    return &st->backup;
}

void ZL_Status::saveGamePre() {
    nextFrameSave = true;
    setSavingLabelVisible(true);
}

uint64_t ZL_Status::saveGame() {
    if (!ableToSave) return refused();
    if (const ZL_GameState* state = ZL_GameManager::getInstance().currentGameState(); state && !state->allowsSaving())
        return refused();
    return saveGameLocalFunc(1);
}

uint64_t ZL_Status::saveGameLocalFunc(int32_t saveValue) {
    uint64_t ticket = 0;
    if (Stores* st = stores()) {
        auto snapshot = std::make_shared<SaveSnapshot>(capture(saveValue));
        snapshot->keepStoredBonus = !storeRefused;
        // Test-only: a crash test may stop the process once the main copy
        // holds a credited store order and the backup does not yet.
        const bool kill = !snapshot->creditedOrders.empty() && ZL_PurchaseKillPoint::named("mainWritten");
        ticket = askWriter([st, snapshot, kill] {
            const bool ok = st->writeMain(*snapshot);
            if (ok && kill) ZL_PurchaseKillPoint::killNow("mainWritten");
            return ok;
        });
    } else {
        ticket = refused();
    }
    nextFrameSave = false;
    setSavingLabelVisible(false);
    return ticket;
}

uint64_t ZL_Status::backupSave() {
    Stores* st = stores();
    if (!st) return refused();
    // Test-only: or once both copies hold it, before the frame hears so.
    const bool kill =
        !ZL_PurchaseLedger::getInstance().orders().empty() && ZL_PurchaseKillPoint::named("backupWritten");
    return askWriter([st, kill] {
        const bool ok = st->writeBackup();
        if (ok && kill) ZL_PurchaseKillPoint::killNow("backupWritten");
        return ok;
    });
}

ZL_Status::SaveTickets ZL_Status::saveGameAndBackup() {
    struct HeldWake {
        HeldWake() { g_holdWake = true; }
        ~HeldWake() {
            g_holdWake = false;
            if (std::exchange(g_wakeOwed, false) && g_writer) g_writer->wake();
        }
    };
    HeldWake held;
    SaveTickets tickets;
    tickets.main = saveGame();
    tickets.backup = backupSave();
    return tickets;
}

uint64_t ZL_Status::addSaveNoticeObserver(std::function<void(const SaveNotice&)> observer) {
    g_noticeObservers.emplace_back(++g_lastObserverId, std::move(observer));
    setSaveNoticeListener(std::move(g_noticeListener));
    return g_lastObserverId;
}

void ZL_Status::removeSaveNoticeObserver(uint64_t id) {
    std::erase_if(g_noticeObservers, [id](const auto& entry) { return entry.first == id; });
    g_listening = static_cast<bool>(g_noticeListener) || !g_noticeObservers.empty();
}

void ZL_Status::setSaveNoticeListener(std::function<void(const SaveNotice&)> listener) {
    g_noticeListener = std::move(listener);
    g_listening = static_cast<bool>(g_noticeListener) || !g_noticeObservers.empty();
    // The writer may still be writing while the process exits and the
    // main-thread queue is destroyed. Made now (by a post that does nothing),
    // the queue outlives what is registered to run at exit after it: this
    // stops the notices and waits for the writer before the queue goes.
    static const bool stopAtExit = [] {
        qp::postToMainThread([] {});
        std::atexit([] {
            g_listening = false;
            if (g_writer) g_writer->finish();
        });
        return true;
    }();
    (void)stopAtExit;
}

void ZL_Status::setStoreWriteFaultsForTesting(qp::StoreWriteFault main, qp::StoreWriteFault backup) {
    if (qp::LocalStore* m = mainStore()) m->setWriteFaultForTesting(main);
    if (qp::LocalStore* b = backupStore()) b->setWriteFaultForTesting(backup);
}

void ZL_Status::restoreBackup() {
    qp::LocalStore* main = mainStore();
    qp::LocalStore* backup = backupStore();
    if (!main || !backup) return;
    // What the main store held is gone; what it holds now is the backup's,
    // which only a load that takes it makes the run's own.
    storeRefused = true;
    g_stores->keptBonusKnown = false;
    if (!main->writeCopyOf(*backup)) {
        // Logged by the store. Play goes on with the backup's game, which the
        // next save writes. Until a save reaches the main store no backup
        // copy is taken from it, so the damaged main copy can never replace
        // the good backup.
        main->data() = std::move(backup->data());
        backup->data() = Tree::object();
    }
}

void ZL_Status::finishSaves() {
    if (g_writer) g_writer->finish();
}

void ZL_Status::closeStores() {
    finishSaves();
    g_stores.reset();
    g_unavailable = false;
    storeRefused = false;
}
