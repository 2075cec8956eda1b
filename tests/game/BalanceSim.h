#pragma once
// A greedy player run against the real rules, for the balance check: the
// workers' prices and figures (ZL_Upgrade), the slots' shifts, drips and
// sacks (ZL_SlotVariable), the layer formulas and rate totals (ZL_Status,
// recalcRates). Every purchase goes through the rule its screen's handler
// calls: a level or an unlock from the worker list or the slot panel
// (ZL_Upgrade::buyLevels, with the list's multiples), a build
// (ZL_Upgrade::payBuild and the slot's removeWorker and placeWorker, as
// "destroyAndBuildBuilding" does), a skill (ZL_UpgradeSkill::buy), the shift
// end (createBagOfCoin, removeWorker) and the recalculation after each. What
// the play screen owns beyond that (taps, the break cycle) is mirrored in a
// few lines of BalanceSim.cpp, each marked where it is.
//
// The player keeps the ten slots filled, collects every sack at once and
// buys the purchase with the best gain in total damage per gold (one level or
// ten, a hundred or a thousand, a skill, an unlock, a placement) among those
// that its gold covers or that its income will cover within a few minutes: a
// player who saved up for the best ratio however far off would sit on its
// gold for hours. Time runs in closed form from event to event (a layer
// breaks, the break cycle ends, a shift ends, a purchase may have become
// affordable); the slots advance in pieces of their drip interval so that
// every drip test happens.
//
// Needs the registry loaded (the shipped tables); the run starts with
// ZL_Status::newGame() and ten fresh slots and leaves them as they end.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class ZL_Upgrade;
class ZL_UpgradeSkill;

namespace balance {

class BalanceSim {
public:
    struct Options {
        // Taps per second on the ground. An idle run (0) still makes the few
        // taps that pay for its first worker that digs alone: with no gold and
        // no damage nothing else starts a game, and a game with no tap counted
        // restarts its first layer at every break.
        double tapsPerSecond = 5;
        // The player saves up for a purchase that its income pays within
        // this time; it buys the best gain per gold among those.
        double savingMinutes = 10;
        // Gives up after this much simulated play.
        double maxHours = 48;
        uint64_t seed = 1;
    };

    struct WorkerUnlock {
        std::string id, name;
        double timeMs = 0;
    };

    struct DepthMark {
        double depth = 0, timeMs = 0;
        double dps = 0, dpc = 0, gold = 0;
        int32_t workersUnlocked = 0;
        // Gold gained so far from each source.
        double goldFromLayers = 0, goldFromDrips = 0, goldFromSacks = 0;
    };

    struct Result {
        bool reachedCentre = false;
        double timeMs = 0;
        double layers = 0;
        std::vector<WorkerUnlock> unlocks;
        int32_t workers = 0;
        // Every 10000 m.
        std::vector<DepthMark> depths;
        double goldFromLayers = 0, goldFromDrips = 0, goldFromSacks = 0;
        // The longest stretch with no affordable purchase that raises the
        // total damage by at least 1 %, and when it began.
        double longestWaitMs = 0, longestWaitStartMs = 0;
        int32_t levelUps = 0, skillsBought = 0, placements = 0, shiftsEnded = 0;
        // Purchases of ten levels or more at once (the worker list's multiples).
        int32_t bulkPurchases = 0;
        // Purchases the rules refused though the sim found them affordable;
        // the run stops at the first.
        int32_t refusedPurchases = 0;
        double diamondsSpent = 0;
        // Layers broken by one hit larger than a whole layer.
        double multiLayerBreaks = 0;
        double highestLevel = 0;
        double endDps = 0, endDpc = 0;
    };

    explicit BalanceSim(Options options);
    BalanceSim(const BalanceSim&) = delete;
    BalanceSim& operator=(const BalanceSim&) = delete;

    Result run();

    // The run as lines of text: each worker's first purchase, each 10000 m,
    // where the gold came from, the longest wait.
    static std::string timeline(const Result& result, const std::string& title);
    // One line: the time to the centre, the workers bought, the longest
    // wait and the drips' share of the gold.
    static std::string summary(const Result& result, const std::string& title);
    // "h:mm:ss".
    static std::string clockText(double ms);

private:
    enum class Kind { Level, Skill, Unlock, Place };
    // One purchase: levels of `worker` (1, 10, 100 or 1000 by `multiple`),
    // its `skill`, the unlock of every
    // locked worker from `worker` to `placed` (placing the last one on `slot`
    // when slot >= 0), or placing `placed` on `slot` (replacing whoever stands
    // there).
    struct Candidate {
        Kind kind = Kind::Level;
        ZL_Upgrade* worker = nullptr;
        ZL_Upgrade* placed = nullptr;
        ZL_UpgradeSkill* skill = nullptr;
        int32_t slot = -1;
        double price = 0, gain = 0;
        int32_t multiple = 0;
    };

    void start();
    void step();
    // The totals rebuilt and the damage per second the metric counts: the
    // workers' and, when the run taps, the taps'.
    double totalDamage();
    double tapDamage() const;
    bool tapping() const;
    // ms between two taps.
    double tapPeriod() const;
    void evaluate();
    void consider(const Candidate& c);
    bool choose();
    double income() const;
    void sampleIncome();
    // Each false when the rules refuse the purchase.
    bool buy(const Candidate& c);
    bool place(ZL_Upgrade* worker, int32_t slot);
    bool unlock(ZL_Upgrade* worker);
    void trackWait();
    double timeToBreak() const;
    double timeToShiftEnd() const;
    void advance(double ms);
    void advanceSlots(double ms);
    void endShifts();
    void hit(double damage);
    void breakLayer();
    void startNextLayer();
    void newLayerStarted();
    bool reachedCentre() const;
    int32_t workerIndex(const ZL_Upgrade* worker) const;

    Options m_options;
    Result m_result;
    double m_time = 0;
    // What is left of the descent and rise after a break; damage pauses.
    double m_pauseLeft = 0;
    // The next break waits for the explosions of the last one.
    double m_breakGate = 0;
    double m_nextTapAt = 0;
    bool m_starterTaps = false;
    std::vector<int32_t> m_dripCounters;
    std::vector<Candidate> m_candidates;
    Candidate m_best;
    // (time, goldCollected) over the last minute.
    std::deque<std::pair<double, double>> m_incomeSamples;
    bool m_dirty = true;
    double m_total = 0;
    bool m_waiting = false;
    double m_waitStart = 0;
    double m_nextDepthMark = 0;
};

}  // namespace balance
