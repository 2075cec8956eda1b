#include "BalanceSim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <sstream>

#include "p_ground/ZL_InGameStateSlots.h"
#include "p_ground/ZL_SlotVariable.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/anim/Juggler.h"
#include "qp/core/Random.h"
#include "qp/display/DisplayObjectContainer.h"

namespace balance {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double MS_PER_HOUR = 3600000;
constexpr double DEPTH_MARK = 10000;
// A purchase becomes affordable between events as drips and sacks come in;
// the player looks at its gold at least this often.
constexpr double LONGEST_STEP_MS = 5000;
// The taps that start an idle run.
constexpr double STARTER_TAPS_PER_SECOND = 5;
// The income the player judges by: that of the last minute.
constexpr double INCOME_WINDOW_MS = 60000;
// A gain this small is noise of the arithmetic, not a purchase worth making.
constexpr double LEAST_GAIN = 1e-9;

// The play screen's break cycle at scale 1 (the distances and the speeds
// both grow with the scale), in whole ms: the descent of 64 - 5 units at 250
// units per second and the rise of 64 units at 150, during which damage
// over time pauses and taps only count.
constexpr double DESCENT_AND_RISE_MS = 236 + 427;
// The next break waits for the ten explosions of the last: their starts
// spread over 9 x 49.5 ms on average, and each plays the 18 frames of the
// atlas's "fxExplosion" at 20 a second.
constexpr double EXPLOSIONS_MS = 446 + 18 * 50;
// A frame of the damage over time, for the hits larger than a whole layer.
constexpr double FRAME_MS = 1000.0 / 60;
// The multi-layer run stops after this many layers in one hit.
constexpr int32_t MULTI_LAYER_PASSES = 5000;

ZL_InGameStateSlots::List& slots() { return ZL_InGameStateSlots::buildingSlots; }

}  // namespace

BalanceSim::BalanceSim(Options options) : m_options(options) {}

bool BalanceSim::tapping() const { return m_options.tapsPerSecond > 0 || m_starterTaps; }

double BalanceSim::tapPeriod() const {
    return 1000 / (m_options.tapsPerSecond > 0 ? m_options.tapsPerSecond : STARTER_TAPS_PER_SECOND);
}

double BalanceSim::tapDamage() const {
    // The tap of the play screen: the damage per tap cut to a whole number,
    // tripled (critDamageClickMult) on a critical tap. The sim takes the
    // expected value of the critical roll; no artifact or running active
    // skill adds gold per tap.
    const double chance = std::clamp(ZL_Status::critChanceClick, 0.0, 1.0);
    return std::floor(ZL_Status::dpc) * (1 + chance * (ZL_Status::critDamageClickMult - 1));
}

double BalanceSim::totalDamage() {
    ZL_Status::recalcRates();
    return ZL_Status::dps + m_options.tapsPerSecond * tapDamage();
}

bool BalanceSim::reachedCentre() const {
    return ZL_Status::hpCounter * ZL_Status::depthDistance >= ZL_Status::depthMax;
}

int32_t BalanceSim::workerIndex(const ZL_Upgrade* worker) const {
    for (size_t i = 0; i < ZL_Status::upgrades.size(); ++i)
        if (ZL_Status::upgrades[i].get() == worker) return static_cast<int32_t>(i);
    return -1;
}

// ------------------------------------------------------------ choosing

void BalanceSim::consider(const Candidate& c) {
    if (c.gain > LEAST_GAIN && c.price > 0) m_candidates.push_back(c);
}

// The best gain per gold among what the player would save up for: what the
// gold covers, or will cover within savingMinutes of its income. When
// nothing is that near, the cheapest purchase.
bool BalanceSim::choose() {
    const double reach = ZL_Status::gold() + income() * m_options.savingMinutes * 60000;
    const Candidate* best = nullptr;
    const Candidate* cheapest = nullptr;
    for (const Candidate& c : m_candidates) {
        if (!cheapest || c.price < cheapest->price) cheapest = &c;
        if (c.price > reach) continue;
        if (!best || c.gain / c.price > best->gain / best->price) best = &c;
    }
    if (!best) best = cheapest;
    if (best) m_best = *best;
    return best != nullptr;
}

// Gold gained per ms over the last INCOME_WINDOW_MS.
double BalanceSim::income() const {
    if (m_incomeSamples.empty()) return 0;
    const auto& [since, collected] = m_incomeSamples.front();
    const double span = m_time - since;
    return span > 0 ? (ZL_Status::goldCollected - collected) / span : 0;
}

void BalanceSim::sampleIncome() {
    m_incomeSamples.emplace_back(m_time, ZL_Status::goldCollected);
    while (m_incomeSamples.size() > 1 && m_time - m_incomeSamples[1].first >= INCOME_WINDOW_MS)
        m_incomeSamples.pop_front();
}

// Every purchase the rules offer is tried on the real state and undone; its
// gain is the change of the rebuilt totals.
void BalanceSim::evaluate() {
    m_candidates.clear();
    m_total = totalDamage();
    auto& upgrades = ZL_Status::upgrades;
    auto& slotList = slots();

    for (int32_t i = 0; i < ZL_InGameStateSlots::NUM_SLOTS; ++i) {
        ZL_Upgrade* w = slotList[static_cast<size_t>(i)]->upgrade.get();
        if (!w) continue;
        // Also ten, a hundred or a thousand levels at once, the worker
        // list's multiples, when that is the better gain per gold.
        for (int32_t m = 0; m < ZL_Upgrade::MULTIPLES; ++m) {
            Candidate level{Kind::Level, w, nullptr, nullptr, i, w->purchasePrice(m), 0, m};
            const int32_t n = w->purchaseLevels(m);
            w->level += n;
            level.gain = totalDamage() - m_total;
            w->level -= n;
            consider(level);
        }
        for (const auto& s : w->skills) {
            // The dialog offers UNLOCK at this level, whatever the gold.
            if (!s->canUnlock(INF)) continue;
            Candidate skill{Kind::Skill, w, nullptr, s.get(), i, s->price, 0};
            s->locked = false;
            skill.gain = totalDamage() - m_total;
            s->locked = true;
            consider(skill);
        }
    }

    // The worker list shows a leading run of the workers: only the first
    // locked one can be unlocked, and each unlock shows the next. A chain
    // unlocks the next few and places the last, so that a worker whose
    // damage the run does not count still opens the way to one it does.
    size_t first = 0;
    while (first < upgrades.size() && !upgrades[first]->locked) ++first;
    constexpr size_t CHAIN = 4;
    for (size_t last = first; last < upgrades.size() && last < first + CHAIN; ++last) {
        double price = 0;
        for (size_t k = first; k <= last; ++k) price += upgrades[k]->purchasePrice(0);
        ZL_Upgrade* w = upgrades[last].get();
        price += w->calculateBuildPrice(1);
        for (size_t k = first; k <= last; ++k) {
            upgrades[k]->locked = false;
            upgrades[k]->level = 1;
        }
        for (int32_t i = 0; i < ZL_InGameStateSlots::NUM_SLOTS; ++i) {
            auto& slot = *slotList[static_cast<size_t>(i)];
            auto before = slot.upgrade;
            slot.upgrade = upgrades[last];
            Candidate c{Kind::Unlock, upgrades[first].get(), w, nullptr, i, price, 0};
            c.gain = totalDamage() - m_total;
            slot.upgrade = before;
            consider(c);
        }
        for (size_t k = first; k <= last; ++k) {
            upgrades[k]->locked = true;
            upgrades[k]->level = 0;
        }
    }

    for (int32_t i = 0; i < ZL_InGameStateSlots::NUM_SLOTS; ++i) {
        auto& slot = *slotList[static_cast<size_t>(i)];
        if (slot.upgrade) continue;
        for (const auto& w : upgrades) {
            if (w->locked || w->numOfBuilding > 0) continue;
            Candidate c{Kind::Place, w.get(), w.get(), nullptr, i, w->calculateBuildPrice(), 0};
            slot.upgrade = w;
            c.gain = totalDamage() - m_total;
            slot.upgrade = nullptr;
            consider(c);
        }
    }
    // Back to the real totals (and the real shift lengths of the slots).
    m_total = totalDamage();
    m_dirty = false;
}

// ------------------------------------------------------------ buying
//
// Each purchase goes through the rule its screen calls: the worker list's
// purchase and the slot panel's LVL UP (ZL_Upgrade::buyLevels), the list's
// BUILD (ZL_Upgrade::payBuild) followed by what "destroyAndBuildBuilding"
// does to the slot (removeWorker, placeWorker), the skill dialog's OK
// (ZL_UpgradeSkill::buy, offered only where the dialog shows UNLOCK), and
// "recalcUpgrades" (ZL_Status::recalcRates) after each. A refusal means the
// sim and the rules disagree about a price: the run stops there.

// The worker list's purchase of a locked worker: one unlock, whatever the
// multiple; the list then shows the next worker.
bool BalanceSim::unlock(ZL_Upgrade* worker) {
    if (!worker->locked || !worker->buyLevels(0)) return false;
    m_result.unlocks.push_back({worker->id, worker->name, m_time});
    const int32_t i = workerIndex(worker);
    if (i >= 0 && static_cast<size_t>(i) + 1 < ZL_Status::upgrades.size())
        ZL_Status::upgrades[static_cast<size_t>(i) + 1]->shown = true;
    return true;
}

// The worker list's BUILD and the play screen's "destroyAndBuildBuilding":
// whoever stands on the slot leaves (no sack), the worker starts a shift.
bool BalanceSim::place(ZL_Upgrade* worker, int32_t i) {
    if (!worker->payBuild()) return false;
    auto& slot = *slots()[static_cast<size_t>(i)];
    slot.removeWorker();
    for (const auto& w : ZL_Status::upgrades)
        if (w.get() == worker) slot.placeWorker(w);
    m_dripCounters[static_cast<size_t>(i)] = 0;
    ++m_result.placements;
    return true;
}

bool BalanceSim::buy(const Candidate& c) {
    bool bought = false;
    switch (c.kind) {
        case Kind::Level: {
            const int32_t n = c.worker->purchaseLevels(c.multiple);
            bought = c.worker->buyLevels(c.multiple);
            if (bought) {
                m_result.levelUps += n;
                m_result.bulkPurchases += c.multiple > 0;
            }
            break;
        }
        case Kind::Skill:
            bought = c.skill->canUnlock(ZL_Status::gold()) && c.skill->buy();
            if (bought) ++m_result.skillsBought;
            break;
        case Kind::Unlock: {
            const int32_t first = workerIndex(c.worker), last = workerIndex(c.placed);
            bought = true;
            for (int32_t k = first; bought && k <= last; ++k)
                bought = unlock(ZL_Status::upgrades[static_cast<size_t>(k)].get());
            bought = bought && place(c.placed, c.slot);
            break;
        }
        case Kind::Place:
            bought = place(c.placed, c.slot);
            break;
    }
    ZL_Status::recalcRates();
    m_result.highestLevel = std::max(m_result.highestLevel, c.worker->level);
    m_dirty = true;
    if (!bought) ++m_result.refusedPurchases;
    return bought;
}

// Is there a purchase now that gold covers and that adds 1 % or more?
void BalanceSim::trackWait() {
    bool affordable = false;
    for (const Candidate& c : m_candidates)
        affordable = affordable || (c.price <= ZL_Status::gold() && c.gain >= 0.01 * m_total);
    if (affordable && m_waiting) {
        m_waiting = false;
        const double wait = m_time - m_waitStart;
        if (wait > m_result.longestWaitMs) {
            m_result.longestWaitMs = wait;
            m_result.longestWaitStartMs = m_waitStart;
        }
    } else if (!affordable && !m_waiting) {
        m_waiting = true;
        m_waitStart = m_time;
    }
}

// ------------------------------------------------------------ time

double BalanceSim::timeToBreak() const {
    if (m_pauseLeft > 0) return m_pauseLeft;
    if (ZL_Status::hp <= 0) return std::max(0.0, m_breakGate - m_time);
    const double H = ZL_Status::hp, r = ZL_Status::dpm;
    if (!tapping()) return r > 0 ? std::ceil(H / r) : INF;
    const double E = tapDamage();
    const double period = tapPeriod();
    const double a = m_nextTapAt - m_time;
    // The k-th tap from now comes at a + (k - 1) x period; the first k whose
    // damage, with the damage over time until then, covers the layer.
    double k = std::ceil((H - r * (a - period)) / (r * period + E));
    if (!(k >= 1)) k = 1;
    const double atTap = a + (k - 1) * period;
    if (r > 0) {
        const double byTime = (H - (k - 1) * E) / r;
        if (byTime < atTap) return std::max(1.0, std::ceil(byTime));
    }
    return std::max(1.0, std::ceil(atTap));
}

double BalanceSim::timeToShiftEnd() const {
    double next = INF;
    for (const auto& slot : slots())
        if (slot->upgrade && !slot->deactivate)
            next = std::min(next, std::ceil(slot->activeTime - static_cast<double>(slot->activeTimeCounter)));
    return std::max(1.0, next);
}

void BalanceSim::advanceSlots(double ms) {
    auto& slotList = slots();
    const double before = ZL_Status::goldCollected;
    for (size_t i = 0; i < slotList.size(); ++i) {
        ZL_SlotVariable& slot = *slotList[i];
        if (!slot.upgrade) continue;
        // In pieces that end where the slot's drip counter reaches its
        // interval, so every drip test of the game happens here too (the
        // game drops the few ms of excess of its last frame; this drops none).
        double left = ms;
        while (left > 0 && !slot.deactivate) {
            const double piece = std::min(left, double(ZL_SlotVariable::GOLD_DRIP_INTERVAL - m_dripCounters[i]));
            slot.update(static_cast<int>(piece));
            m_dripCounters[i] += static_cast<int32_t>(piece);
            if (m_dripCounters[i] >= ZL_SlotVariable::GOLD_DRIP_INTERVAL) m_dripCounters[i] = 0;
            left -= piece;
        }
    }
    m_result.goldFromDrips += ZL_Status::goldCollected - before;
}

// The shift is over: the sack is left and the worker leaves the slot; the
// player taps the slot at once to collect the sack.
void BalanceSim::endShifts() {
    for (const auto& slot : slots()) {
        if (!slot->upgrade || !slot->deactivate) continue;
        slot->sprite = std::make_shared<qp::Sprite>();
        slot->createBagOfCoin();
        slot->removeWorker();
        ZL_Status::recalcRates();
        const double before = ZL_Status::goldCollected;
        slot->clicked();
        m_result.goldFromSacks += ZL_Status::goldCollected - before;
        slot->sprite.reset();
        ++m_result.shiftsEnded;
        m_dirty = true;
    }
}

// The play screen's hit: one larger than the layer's full density runs on
// through the next layers (at most 5000), paying each one's gold; the layer
// it ends in then breaks as usual. Else the density falls.
void BalanceSim::hit(double damage) {
    if (!(damage > ZL_Status::hpMax)) {
        ZL_Status::hp -= damage;
        return;
    }
    double left = damage;
    for (int32_t pass = 0; pass < MULTI_LAYER_PASSES && left > 0 && !reachedCentre(); ++pass) {
        if (ZL_Status::hp > left) {
            ZL_Status::hp -= left;
            left = 0;
        } else {
            left -= ZL_Status::hp;
            ZL_Status::hp = 0;
            ZL_Status::calculateNewHp();
            ZL_Status::goldIncrease(ZL_Status::gpd);
            m_result.goldFromLayers += ZL_Status::gpd;
            m_result.multiLayerBreaks += 1;
            newLayerStarted();
        }
    }
    ZL_Status::hp = 0;
}

// The play screen's break: the first layer pays 50 more, then the layer's
// gold; the descent and the rise follow.
void BalanceSim::breakLayer() {
    ZL_Status::hp = 0;
    if (ZL_Status::hpCounter <= 0) ZL_Status::gpd += 50;
    ZL_Status::goldIncrease(ZL_Status::gpd);
    m_result.goldFromLayers += ZL_Status::gpd;
    m_pauseLeft = DESCENT_AND_RISE_MS;
    m_breakGate = m_time + EXPLOSIONS_MS;
}

// The end of the rise: with no tap ever counted the first layer starts
// over, else the next layer. Its finds (diamonds and chests) are not
// modelled: the run spends no diamonds and equips no artifact.
void BalanceSim::startNextLayer() {
    if (ZL_Status::startNextLayer()) newLayerStarted();
}

void BalanceSim::newLayerStarted() {
    const double depth = ZL_Status::hpCounter * ZL_Status::depthDistance;
    while (depth >= m_nextDepthMark) {
        DepthMark mark;
        mark.depth = m_nextDepthMark;
        mark.timeMs = m_time;
        mark.dps = ZL_Status::dps;
        mark.dpc = ZL_Status::dpc;
        mark.gold = ZL_Status::gold();
        mark.goldFromLayers = m_result.goldFromLayers;
        mark.goldFromDrips = m_result.goldFromDrips;
        mark.goldFromSacks = m_result.goldFromSacks;
        for (const auto& w : ZL_Status::upgrades) mark.workersUnlocked += !w->locked;
        m_result.depths.push_back(mark);
        m_nextDepthMark += DEPTH_MARK;
    }
}

void BalanceSim::advance(double ms) {
    double taps = 0;
    if (tapping()) {
        const double period = tapPeriod();
        while (m_nextTapAt <= m_time + ms) {
            taps += 1;
            m_nextTapAt += period;
        }
        // Every tap counts, also while the layer is at 0.
        ZL_Status::clickIncrease(taps);
    }
    const double E = tapDamage();
    const bool bigTaps = E > ZL_Status::hpMax;
    if (bigTaps) {
        for (double k = 0; k < taps; ++k) hit(E);
    }
    if (m_pauseLeft > 0) {
        m_pauseLeft -= ms;
    } else if (ZL_Status::hp > 0) {
        const double overTime = ZL_Status::dpm * ms;
        if (ZL_Status::dpm * FRAME_MS > ZL_Status::hpMax) {
            hit(overTime);
        } else {
            ZL_Status::hp -= overTime + (bigTaps ? 0 : taps * E);
        }
    }
    advanceSlots(ms);
    m_time += ms;
    if (m_pauseLeft < 0) m_pauseLeft = 0;
}

// ------------------------------------------------------------ the run

void BalanceSim::start() {
    qp::Random::seed(m_options.seed);
    ZL_Status::newGame();
    ZL_InGameStateSlots::initSlotVariables();
    m_dripCounters.assign(ZL_InGameStateSlots::NUM_SLOTS, 0);
    // The play screen's set-up refills the current layer.
    ZL_Status::calculateNewHp(false);
    ZL_Status::recalcRates();
    m_result = Result{};
    m_result.workers = static_cast<int32_t>(ZL_Status::upgrades.size());
    m_time = 0;
    m_pauseLeft = 0;
    m_breakGate = 0;
    m_nextTapAt = tapPeriod();
    m_starterTaps = !(m_options.tapsPerSecond > 0);
    m_dirty = true;
    m_waiting = false;
    m_incomeSamples.clear();
    m_nextDepthMark = DEPTH_MARK;
}

void BalanceSim::step() {
    endShifts();
    sampleIncome();
    if (m_dirty) evaluate();
    trackWait();
    while (choose() && m_best.price <= ZL_Status::gold()) {
        if (!buy(m_best)) return;
        evaluate();
        trackWait();
    }
    if (m_starterTaps && ZL_Status::dps > 0) m_starterTaps = false;

    const bool wasPaused = m_pauseLeft > 0;
    // Whole milliseconds, as the frames hand them down.
    double ms = std::ceil(std::min({timeToBreak(), timeToShiftEnd(), LONGEST_STEP_MS}));
    // Hits larger than a whole layer go one tap or one frame at a time.
    if (tapping() && tapDamage() > ZL_Status::hpMax) ms = std::min(ms, std::max(1.0, std::ceil(m_nextTapAt - m_time)));
    if (ZL_Status::dpm * FRAME_MS > ZL_Status::hpMax) ms = std::min(ms, std::ceil(FRAME_MS));
    advance(ms);

    if (wasPaused && m_pauseLeft <= 0) {
        startNextLayer();
    } else if (m_pauseLeft <= 0 && ZL_Status::hp <= 0 && m_time >= m_breakGate) {
        breakLayer();
    }
}

BalanceSim::Result BalanceSim::run() {
    start();
    const double end = m_options.maxHours * MS_PER_HOUR;
    while (!reachedCentre() && m_time < end && m_result.refusedPurchases == 0) step();
    if (m_waiting) {
        const double wait = m_time - m_waitStart;
        if (wait > m_result.longestWaitMs) {
            m_result.longestWaitMs = wait;
            m_result.longestWaitStartMs = m_waitStart;
        }
    }
    ZL_Status::recalcRates();
    m_result.reachedCentre = reachedCentre();
    m_result.timeMs = m_time;
    m_result.layers = ZL_Status::hpCounter;
    m_result.diamondsSpent = ZL_Status::diamondCollected - ZL_Status::diamond();
    m_result.endDps = ZL_Status::dps;
    m_result.endDpc = ZL_Status::dpc;
    // The sacks' coin labels were left on the shared clock, which no frame
    // advances here.
    qp::defaultJuggler().purge();
    return m_result;
}

// ------------------------------------------------------------ the timeline

std::string BalanceSim::clockText(double ms) {
    const auto s = static_cast<long long>(ms / 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string BalanceSim::summary(const Result& r, const std::string& title) {
    const double gold = r.goldFromLayers + r.goldFromDrips + r.goldFromSacks;
    std::ostringstream out;
    out << "== " << title << ": " << (r.reachedCentre ? "centre at " : "centre NOT reached, stopped at ")
        << clockText(r.timeMs) << ", " << r.unlocks.size() << "/" << r.workers << " workers (the last at "
        << clockText(r.unlocks.empty() ? 0 : r.unlocks.back().timeMs) << "), longest wait "
        << clockText(r.longestWaitMs) << ", drips " << (gold > 0 ? std::lround(100 * r.goldFromDrips / gold) : 0)
        << "% of the gold\n";
    return out.str();
}

std::string BalanceSim::timeline(const Result& r, const std::string& title) {
    std::ostringstream out;
    out << "== " << title << ": " << (r.reachedCentre ? "centre reached" : "centre NOT reached") << " at "
        << clockText(r.timeMs) << ", " << r.layers << " layers, " << r.unlocks.size() << "/" << r.workers
        << " workers\n";
    out << "  first purchase of each worker:\n";
    for (size_t i = 0; i < r.unlocks.size(); ++i) {
        const WorkerUnlock& u = r.unlocks[i];
        out << "    " << u.id << " " << u.name << " " << clockText(u.timeMs) << (i % 3 == 2 ? "\n" : " |");
    }
    if (r.unlocks.size() % 3 != 0) out << "\n";
    out << "  depth      time      dps        dpc        gold       workers  drips of the gold since the last line\n";
    double layers = 0, drips = 0, sacks = 0;
    for (const DepthMark& d : r.depths) {
        const double segment = (d.goldFromLayers - layers) + (d.goldFromDrips - drips) + (d.goldFromSacks - sacks);
        const int dripShare = segment > 0 ? static_cast<int>(std::lround(100 * (d.goldFromDrips - drips) / segment)) : 0;
        layers = d.goldFromLayers;
        drips = d.goldFromDrips;
        sacks = d.goldFromSacks;
        char line[160];
        std::snprintf(line, sizeof line, "  %6.0f m  %9s %-10s %-10s %-10s %2d       %d%%\n", d.depth,
                      clockText(d.timeMs).c_str(), ZL_Static::convertNum(d.dps).c_str(),
                      ZL_Static::convertNum(d.dpc).c_str(), ZL_Static::convertNum(d.gold).c_str(), d.workersUnlocked,
                      dripShare);
        out << line;
    }
    const double gold = r.goldFromLayers + r.goldFromDrips + r.goldFromSacks;
    auto share = [gold](double part) { return gold > 0 ? static_cast<int>(std::lround(100 * part / gold)) : 0; };
    out << "  gold: " << ZL_Static::convertNum(gold) << ", layers " << share(r.goldFromLayers) << "%, drips "
        << share(r.goldFromDrips) << "%, sacks " << share(r.goldFromSacks) << "%\n";
    out << "  longest wait for an affordable +1% purchase: " << clockText(r.longestWaitMs) << " from "
        << clockText(r.longestWaitStartMs) << "\n";
    out << "  bought: " << r.levelUps << " levels (highest " << r.highestLevel << ", " << r.bulkPurchases
        << " purchases of 10 or more), " << r.skillsBought
        << " skills, " << r.placements << " placements; " << r.shiftsEnded << " shifts ended; "
        << r.multiLayerBreaks << " layers in multi-layer hits; diamonds spent " << r.diamondsSpent << "\n";
    out << "  at the end: dps " << ZL_Static::convertNum(r.endDps) << ", dpc " << ZL_Static::convertNum(r.endDpc)
        << "\n";
    return out.str();
}

}  // namespace balance
