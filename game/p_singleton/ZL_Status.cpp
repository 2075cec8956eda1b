#include "p_singleton/ZL_Status.h"

#include <algorithm>
#include <cmath>

#include "p_engine/p_interface/ZL_Hooks.h"
#include "p_engine/p_singleton/ZL_GameManager.h"
#include "p_initclass/ZL_Achievement.h"
#include "p_initclass/ZL_Collectible.h"
#include "p_singleton/ZL_LayerDigit.h"
#include "p_static/ZL_Static.h"
#include "p_upgrades/ZL_ActiveSkill.h"
#include "p_upgrades/ZL_Upgrade.h"
#include "p_upgrades/ZL_UpgradeSkill.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"

// ------------------------------------------------------------ currencies

namespace {

// A NaN or infinite amount is refused at this boundary and changes nothing:
// once in a balance it would stay there for good and be saved into both
// copies of the game.
void credit(double& balance, double& collected, double n) {
    if (!std::isfinite(n)) return;
    balance += n;
    collected += n;
}

void debit(double& balance, double n) {
    if (!std::isfinite(n)) return;
    balance -= n;
}

// n to the power 2 or 3 for the layer formulas, which run once a layer and
// 5000 times in a multi-layer run. A layer number is whole, and below 2^17
// its square and cube are exact products, equal to what std::pow returns;
// anything else goes to std::pow.
double layerPower(double n, int k) {
    // In that range the cut to 32 bits and back is the truncation.
    if (n > -131072 && n < 131072 && static_cast<double>(static_cast<int32_t>(n)) == n)
        return k == 2 ? n * n : n * n * n;
    return std::pow(n, k);
}

// Layer numbers for which the layer's figures are exact products: whole,
// and below 2^16 in size.
constexpr double EXACT_LAYER_BOUND = 65536;

// hpInitial x n³ / 5 for a whole n below EXACT_LAYER_BOUND in size: n³ x 10
// is below 2^53, every step is exact and the quotient is 2n³ exactly.
[[gnu::always_inline]] inline double exactLayerDensityGrowth(double n) {
    static_assert(ZL_Status::hpInitial == 10);
    return 2 * (n * n * n);
}

// hpInitial x n³ / 5 for the density of layer n, with no division on the
// chain a multi-layer run waits on where it can be spared.
double layerDensityGrowth(double n) {
    if (n > -EXACT_LAYER_BOUND && n < EXACT_LAYER_BOUND && static_cast<double>(static_cast<int32_t>(n)) == n)
        return exactLayerDensityGrowth(n);
    return ZL_Status::hpInitial * layerPower(n, 3) / 5;
}

// The layer's gold from the square of its number and the gold fraction,
// before a negative result is made positive.
[[gnu::always_inline]] inline double layerGoldAnySign(double square, double goldMult) {
    using S = ZL_Status;
    double gold = S::gpdInitial + S::gpdInitial * square * S::gpdMultiplier;
    gold += gold * goldMult;
    return gold;
}

// The same with the gold fraction already made positive; never negative.
[[gnu::always_inline]] inline double layerGoldOfSquare(double square, double goldMult) {
    double gold = layerGoldAnySign(square, goldMult);
    if (gold < 0) gold = std::abs(gold);
    return gold;
}

// A gold fraction up to this keeps the gold of every exactly computed layer
// finite: below 2 x 10^11 before it, below 10^302 after.
constexpr double FINITE_GOLD_MULT_BOUND = 1e290;

// Gold of layer n; a penalty never lowers it: a negative fraction pays as
// much more, and the field itself keeps the positive value.
double layerGold(double n) {
    using S = ZL_Status;
    const double square = layerPower(n, 2);
    if (S::allGoldGainedMult < 0) S::allGoldGainedMult = std::abs(S::allGoldGainedMult);
    return layerGoldOfSquare(square, S::allGoldGainedMult);
}

// The third decimal digit of r: a whole number 0 to 9. For x = r x 1000
// in [0, 1000) the cut of fmod(x, 10) is the cut of x modulo 10, which
// spares the division in every layer of a multi-layer run.
[[gnu::always_inline]] inline int32_t drawnDigit(double r) { return static_cast<int32_t>(r * 1000) % 10; }

int32_t densityDigit(double r) {
    const double x = r * 1000;
    return x >= 0 && x < 2147483648.0 ? drawnDigit(r) : qp::toInt32(std::fmod(x, 10));
}

}  // namespace

void ZL_Status::goldIncrease(double n) { credit(m_gold, goldCollected, n); }
void ZL_Status::diamondIncrease(double n) { credit(m_diamond, diamondCollected, n); }
void ZL_Status::dereveviIncrease(double n) { credit(m_derevevi, dereveviCollected, n); }
void ZL_Status::goldDecrease(double n) { debit(m_gold, n); }
void ZL_Status::diamondDecrease(double n) { debit(m_diamond, n); }
void ZL_Status::dereveviDecrease(double n) { debit(m_derevevi, n); }

// ------------------------------------------------------------ counters

void ZL_Status::clickIncrease(double n) {
    // clickTime is the save's damage test, so a NaN must never reach it.
    if (!std::isfinite(n)) return;
    clickTime += n;
    clickTimeInOneSecondCurrent = qp::toInt32(clickTimeInOneSecondCurrent + n);
    if (clickTimeInOneSecondCurrent > clickTimeInOneSecondBest) clickTimeInOneSecondBest = clickTimeInOneSecondCurrent;
}

void ZL_Status::clickCriticalIncrease(double n) {
    if (!std::isfinite(n)) return;
    criticalClickTime += n;
}

void ZL_Status::clickCriticalDamageIncrease(double n) {
    if (!std::isfinite(n)) return;
    criticalClickDamage += n;
}

void ZL_Status::setArriveAt(double m) { arriveAt = m; }

// ------------------------------------------------------------ taps

bool ZL_Status::rollCritical(double& damage) {
    if (qp::Random::next() >= critChanceClick) return false;
    damage *= critDamageClickMult;
    clickCriticalIncrease(1);
    clickCriticalDamageIncrease(damage);
    return true;
}

ZL_Status::TapOutcome ZL_Status::resolveTap() {
    TapOutcome tap;
    tap.damage = std::floor(dpc);
    if (!std::isfinite(tap.damage)) tap.damage = 0;
    tap.critical = rollCritical(tap.damage);
    if (collectibleGoldGainedPerClickMult > 0) tap.gold = std::ceil(gpd * collectibleGoldGainedPerClickMult);
    const double r = qp::Random::next();
    if (allGPCChance > 0 && r <= allGPCChance) tap.gold += std::ceil(hp * 0.1);
    if (!std::isfinite(tap.gold) || tap.gold < 0) tap.gold = 0;
    if (tap.gold > 0) goldIncrease(tap.gold);
    return tap;
}

// ------------------------------------------------------------ layer

void ZL_Status::calculateNewHp(bool addHpCounter) {
    if (addHpCounter) hpCounter += 1;
    const double n = hpCounter;
    // The roll is drawn first (the formula reads nothing the draw changes),
    // so the figures stay in registers, stored once: a multi-layer run does
    // this 5000 times.
    const double r = qp::Random::next();
    const double density = hpInitial + layerDensityGrowth(n) + densityDigit(r);
    hp = density;
    hpMax = density;
    gpd = layerGold(n);
}

namespace {

// What the passes of a multi-layer run read and write: the layer's number,
// density, full density and gold, the gold balance and its collected
// total, the run's gold, the damage and passes left, and whether the last
// pass started a layer.
struct PassFigures {
    double n, hp, hpMax, gpd, gold, goldCollected, paid, damage;
    int32_t passesLeft;
    bool startedLayer;
};

// Two figures side by side in one SSE2 register, each lane worked out as on
// its own.
using Pair = double __attribute__((vector_size(16)));

// The figures of layer n that the gold fraction and the roll leave out, the
// density without its digit, 10 + 2n³ (lane 0), and the gold, 20 + 40n²
// (lane 1), kept from one layer to the next by their differences: three sums
// of pairs a layer instead of the products. For a whole n below
// EXACT_LAYER_BOUND in size every figure and every difference is a whole
// number below 2^53, so each sum is exact and the figures are, bit for bit,
// what the layer formulas give.
struct LayerSteps {
    static_assert(ZL_Status::hpInitial == 10 && ZL_Status::gpdInitial == 20 && ZL_Status::gpdMultiplier == 2);
    // 10 + 2n³ with its first and second differences, 6n² + 6n + 2 and
    // 12n + 12 (the third is 12); 20 + 40n² with its difference, 80n + 40
    // (the second is 80, the third 0).
    Pair figures, steps, steps2;

    // Each lane of n² x (a, b) + n x (c, d) + (e, f) is exact, whatever the
    // order, the zero factors included.
    [[gnu::always_inline]] explicit LayerSteps(double n) {
        const Pair one{n, n};
        const Pair square = one * one;
        figures = square * (one * Pair{2, 0} + Pair{0, 40}) + Pair{10, 20};
        steps = square * Pair{6, 0} + one * Pair{6, 80} + Pair{2, 40};
        steps2 = one * Pair{12, 0} + Pair{12, 80};
    }
    [[gnu::always_inline]] double density() const { return figures[0]; }
    [[gnu::always_inline]] void next() {
        figures += steps;
        steps += steps2;
        steps2 += Pair{12, 0};
    }
};

// What the passes of a stretch carry from one to the next: the layer's
// figures, the gold sums in lane 1 (lane 0 takes the densities, never read),
// the damage, the density of the layer just started, what the first pass
// takes of the damage, the generator's state.
struct PassLoop {
    LayerSteps layer;
    Pair gold, collected, paid;
    double damage, hp, first;
    qp::Random::State st;
};

// Up to `most` passes, each breaking the layer and starting the next;
// returns the passes the stretch did not take. `Tested`: each pass after the
// first stops the stretch when the damage left is less than the new layer's
// density (a fresh layer's density is at least hpInitial, so damage that
// reaches it is above 0: one test stands for the steps' two, damage left and
// not less than the density); without it the caller has made sure the
// damage reaches every density of the stretch. `OneSum`: `gold` sums the
// layers' gold alone, which the caller adds to each sum once.
template <bool Scaled, bool Tested, bool OneSum>
[[gnu::always_inline]] inline int32_t runPasses(PassLoop& p, int32_t most, Pair scale) {
    int32_t left = most;
    p.damage -= p.first;
    for (;;) {
        const double digit = ZL_LayerDigit::ofDrawnBits(qp::Random::drawBits(p.st));
        p.layer.next();
        p.hp = digit + p.layer.density();
        Pair layerGold = p.layer.figures;
        if constexpr (Scaled) layerGold += layerGold * scale;
        p.gold += layerGold;
        if constexpr (!OneSum) {
            p.collected += layerGold;
            p.paid += layerGold;
        }
        if (--left == 0) break;
        if constexpr (Tested) {
            if (!(p.damage >= p.hp)) break;
        }
        p.damage -= p.hp;
    }
    return left;
}

constexpr double TWO_TO_52 = 4503599627370496.0;

// The gold of every layer up to EXACT_LAYER_BOUND together, 20 + 40n² each,
// is below 2^53 - 2^52: added to a whole number of at most 2^52 in size,
// every partial sum of a stretch's gold is a whole number below 2^53, exact,
// and the sum is the same added once or layer by layer.
static_assert([] {
    constexpr uint64_t n = static_cast<uint64_t>(EXACT_LAYER_BOUND);
    return 20 * n + 40 * ((n - 1) * n * (2 * n - 1) / 6) < (uint64_t{1} << 52);
}());
bool smallWhole(double x) {
    return x >= -TWO_TO_52 && x <= TWO_TO_52 && static_cast<double>(static_cast<int64_t>(x)) == x;
}

// How a stretch in registers ended: the layers it started, whether the
// damage ran out inside a layer, and the density of the last layer started.
struct StretchOutcome {
    int32_t started;
    bool ended;
    double density;
};

// One stretch of up to `most` passes from layer n, as a stretch of
// runLayerPasses() takes it: a layer with more density than the damage left
// takes it all; otherwise the passes go on, with no damage test where the
// damage left after the first pass is three times the stretch's largest
// density (the last layer's with a digit of 9) for every pass: it still
// reaches each density after the roundings of up to 5000 subtractions, the
// bound's own roundings far inside the factor. Leaves `p` ready for the
// next stretch, whose first pass breaks the layer just started.
template <bool Scaled, bool OneSum>
[[gnu::always_inline]] inline StretchOutcome stretchInRegisters(PassLoop& p, double n, int32_t most, Pair scale) {
    StretchOutcome out{0, p.hp > p.damage, p.hp};
    if (!out.ended) {
        const double last = n + most;
        const bool plenty = p.damage - p.first >= 3 * most * (ZL_Status::hpInitial + 9 + 2 * (last * last * last));
        const int32_t left = plenty ? runPasses<Scaled, false, OneSum>(p, most, scale)
                                    : runPasses<Scaled, true, OneSum>(p, most, scale);
        out.started = most - left;
        out.density = p.hp;
        p.first = p.hp;
        // With the stretch's passes all taken the run ends with the layer
        // just started; otherwise the damage left, if any, is less than its
        // density.
        out.ended = left > 0 && p.damage > 0;
    }
    if (out.ended) {
        p.hp -= p.damage;
        p.damage = 0;
    }
    return out;
}

// The gold of the layer the registers stand at.
template <bool Scaled>
[[gnu::always_inline]] inline double layerGoldOf(const PassLoop& p, Pair scale) {
    Pair gold = p.layer.figures;
    if constexpr (Scaled) gold += gold * scale;
    return gold[1];
}

// Passes of a multi-layer run, at most `layers` of them starting a layer,
// with every figure in a register and no call: the generator's state is
// the caller's, the layer's number is whole, from -1 to below
// EXACT_LAYER_BOUND - `layers`, and the gold fraction is from 0 to
// FINITE_GOLD_MULT_BOUND (`Scaled` unless it is 0, where the gold is its
// own sum with nothing), so the steps of calculateNewHp() and goldIncrease()
// come to these few operations, in the same order on the same values: every
// new layer is layer 0 or deeper, its density at least hpInitial and its
// gold at least 20 and finite, so neither the density's sign nor the gold's
// sign or finiteness needs a test; the density is a sum of whole numbers,
// exact in either order; the digit comes straight from the generator's bits
// (ZL_LayerDigit). Returns the layers started.
template <bool Scaled>
[[gnu::always_inline]] inline int32_t passesInRegisters(PassFigures& f, int32_t layers, double goldMult,
                                                        qp::Random::State& draws) {
    PassFigures v = f;
    const int32_t most = std::min(v.passesLeft, layers);
    if (most <= 0 || !(v.damage > 0)) return 0;
    // The layer the run is in, from which every pass steps to the next; the
    // first pass takes none of a density below 0.
    PassLoop p{LayerSteps(v.n), {0, v.gold}, {0, v.goldCollected}, {0, v.paid}, v.damage, v.hp, std::max(0.0, v.hp), draws};
    // Lane 0 keeps the density: times 0 and added to itself it is itself.
    const Pair scale{0, goldMult};
    // Whole layer gold added to whole sums is exact: one sum does for all
    // three.
    const bool oneSum = !Scaled && smallWhole(v.gold) && smallWhole(v.goldCollected) && smallWhole(v.paid);
    if (oneSum) p.gold = Pair{0, 0};
    const StretchOutcome out = oneSum ? stretchInRegisters<Scaled, true>(p, v.n, most, scale)
                                      : stretchInRegisters<Scaled, false>(p, v.n, most, scale);
    draws = p.st;
    const int32_t started = out.started;
    v.damage = p.damage;
    v.hp = p.hp;
    if (started > 0) {
        v.n += started;
        v.hpMax = out.density;
        v.gpd = layerGoldOf<Scaled>(p, scale);
        if (oneSum) {
            v.gold += p.gold[1];
            v.goldCollected += p.gold[1];
            v.paid += p.gold[1];
        } else {
            v.gold = p.gold[1];
            v.goldCollected = p.collected[1];
            v.paid = p.paid[1];
        }
    }
    v.startedLayer = !out.ended;
    v.passesLeft -= started + (out.ended ? 1 : 0);
    f = v;
    return started;
}

}  // namespace

void ZL_Status::runLayerPasses(LayerPasses& run) {
    run.startedLayer = false;
    const int32_t layers = std::max(1, run.layersUntilStop);
    int32_t started = 0;
    while (run.passesLeft > 0 && run.damage > 0 && started < layers) {
        // The stretch that can go in registers: whole layer numbers from the
        // one before the first to below the bound, a gold fraction that needs
        // no correction and keeps the gold finite, no scripted draw.
        const double n = hpCounter;
        const bool whole = n >= -1 && n < EXACT_LAYER_BOUND - 1 &&
                           static_cast<double>(static_cast<int32_t>(n)) == n;
        const int32_t stretch =
            whole ? std::min(layers - started, static_cast<int32_t>(EXACT_LAYER_BOUND) - 1 - static_cast<int32_t>(n))
                  : 0;
        qp::Random::State draws;
        if (stretch > 0 && allGoldGainedMult >= 0 && allGoldGainedMult <= FINITE_GOLD_MULT_BOUND &&
            qp::Random::take(draws)) {
            PassFigures f{n, hp, hpMax, gpd, m_gold, goldCollected, run.gold, run.damage, run.passesLeft, false};
            const int32_t k = allGoldGainedMult == 0 ? passesInRegisters<false>(f, stretch, 0, draws)
                                                     : passesInRegisters<true>(f, stretch, allGoldGainedMult, draws);
            qp::Random::put(draws);
            started += k;
            hp = f.hp;
            if (k > 0) {
                hpCounter = f.n;
                hpMax = f.hpMax;
                gpd = f.gpd;
                m_gold = f.gold;
                goldCollected = f.goldCollected;
            }
            run.gold = f.paid;
            run.damage = f.damage;
            run.passesLeft = f.passesLeft;
            run.startedLayer = f.startedLayer;
            continue;
        }
        // One pass in the steps themselves.
        --run.passesLeft;
        if (hp > run.damage) {
            hp -= run.damage;
            run.damage = 0;
            run.startedLayer = false;
            return;
        }
        run.damage -= std::max(0.0, hp);
        hp = 0;
        calculateNewHp();
        goldIncrease(gpd);
        run.gold += gpd;
        run.startedLayer = true;
        ++started;
    }
}

void ZL_Status::runLayerStretches(LayerPasses& run, StretchEnd atStop, void* context) {
    // The stretches from here on, in registers, for as long as the stops
    // leave the run's figures alone. Returns at the end of the run or where
    // a stop changed something, so the caller starts again from the figures.
    const auto inRegisters = [&]<bool Scaled, bool OneSum>(PassLoop& p, double goldMult) {
        const Pair scale{0, goldMult};
        // With one sum, `p.gold` is the gold of the layers started since these
        // sums, each added to it once at every stop.
        const double gold0 = m_gold, collected0 = goldCollected, paid0 = run.gold;
        double n = hpCounter;
        for (;;) {
            const int32_t most = std::min(run.passesLeft, std::max(1, run.layersUntilStop));
            const StretchOutcome out = stretchInRegisters<Scaled, OneSum>(p, n, most, scale);
            const int32_t started = out.started;
            const bool ended = out.ended;
            hp = p.hp;
            if (started > 0) {
                n += started;
                hpCounter = n;
                hpMax = out.density;
                gpd = layerGoldOf<Scaled>(p, scale);
                if constexpr (OneSum) {
                    m_gold = gold0 + p.gold[1];
                    goldCollected = collected0 + p.gold[1];
                    run.gold = paid0 + p.gold[1];
                } else {
                    m_gold = p.gold[1];
                    goldCollected = p.collected[1];
                    run.gold = p.paid[1];
                }
            }
            run.damage = p.damage;
            run.passesLeft -= started + (ended ? 1 : 0);
            run.startedLayer = !ended;
            qp::Random::put(p.st);
            const double gold = m_gold, collected = goldCollected, paid = run.gold;
            run.layersUntilStop = atStop(context, run);
            if (!(run.passesLeft > 0 && run.damage > 0)) return;
            // What the registers hold must be what the run's figures are.
            if (hpCounter != n || hp != p.hp || m_gold != gold || goldCollected != collected || run.gold != paid ||
                run.damage != p.damage || allGoldGainedMult != goldMult || !qp::Random::take(p.st))
                return;
        }
    };
    while (run.passesLeft > 0 && run.damage > 0) {
        // What a register stretch needs for the rest of the run (see
        // runLayerPasses): whole layer numbers from the one before the first
        // whose every layer the run can still start stays below the bound, a
        // gold fraction that needs no correction, the generator's own draws; and
        // a first layer the damage breaks (else one call is the run).
        const double n = hpCounter;
        const double goldMult = allGoldGainedMult;
        PassLoop p{LayerSteps(n), {0, m_gold}, {0, goldCollected}, {0, run.gold}, run.damage, hp, std::max(0.0, hp), {}};
        const bool registers = n >= -1 && n + run.passesLeft < EXACT_LAYER_BOUND - 1 &&
                               static_cast<double>(static_cast<int32_t>(n)) == n && goldMult >= 0 &&
                               goldMult <= FINITE_GOLD_MULT_BOUND && !(hp > run.damage) && qp::Random::take(p.st);
        if (!registers) {
            runLayerPasses(run);
            run.layersUntilStop = atStop(context, run);
            continue;
        }
        // Whole gold sums: one sum for all three (the gold of every layer
        // below the bound keeps them exact).
        const bool oneSum = goldMult == 0 && smallWhole(m_gold) && smallWhole(goldCollected) && smallWhole(run.gold);
        if (oneSum) p.gold = Pair{0, 0};
        if (goldMult != 0) inRegisters.template operator()<true, false>(p, goldMult);
        else if (oneSum) inRegisters.template operator()<false, true>(p, 0);
        else inRegisters.template operator()<false, false>(p, 0);
    }
}

bool ZL_Status::startNextLayer() {
    if (clickTime <= 0) {
        hpCounter = -1;
        hp = hpInitial;
        gpd = gpdInitial;
        return false;
    }
    calculateNewHp();
    return true;
}

void ZL_Status::calculateNewGPD() { gpd = layerGold(hpCounter); }

double ZL_Status::calculateNextDepth() {
    const double depth = depthDistance + depthDistance * depthCounter;
    depthCounter += 1;
    return depth;
}

double ZL_Status::calculateDPM() { return dps / 1000; }

// ------------------------------------------------------------ artifacts

void ZL_Status::setEquippedCollectible(int32_t slot, std::shared_ptr<ZL_Collectible> card) {
    if (slot < 0 || slot >= EQUIP_SLOTS) return;
    const auto index = static_cast<size_t>(slot);
    if (equippedCollectibles.size() <= index) equippedCollectibles.resize(index + 1);
    equippedCollectibles[index] = std::move(card);
}

std::shared_ptr<ZL_Collectible> ZL_Status::equippedCollectible(int32_t slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= equippedCollectibles.size()) return nullptr;
    return equippedCollectibles[static_cast<size_t>(slot)];
}

void ZL_Status::calculateCollectibleStatus() {
    collectibleDPSIncrease = 0;
    collectibleDPSMult = 0;
    collectibleDPCIncrease = 0;
    collectibleDPCMult = 0;
    collectibleCritClickChance = 0;
    collectibleGoldGainedMult = 0;
    collectibleGoldGainedPerClickMult = 0;
    collectibleBonusActiveSkill.clear();

    for (const std::shared_ptr<ZL_Collectible>& card : equippedCollectibles) {
        if (!card) continue;
        card->calculateVariables();
        if (!card->bonusActiveSkillId.empty()) {
            // A skill booster gives only its skill bonus, whatever else its
            // record carries.
            ZL_ActiveSkillBonus& bonus = collectibleBonusActiveSkill[card->bonusActiveSkillId];
            bonus.duration += card->bonusDuration;
            bonus.cooldown += card->bonusCooldown;
            bonus.bonusValue += card->bonusActiveSkillValue;
            continue;
        }
        // A negative effect is no penalty: it counts for nothing.
        auto addPositive = [](double& total, double effect) {
            if (effect > 0) total += effect;
        };
        addPositive(collectibleDPSIncrease, card->dpsIncrease);
        addPositive(collectibleDPSMult, card->dpsIncreaseMult);
        addPositive(collectibleDPCIncrease, card->dpcIncrease);
        addPositive(collectibleDPCMult, card->dpcIncreaseMult);
        addPositive(collectibleCritClickChance, card->critChanceClickIncrease);
        addPositive(collectibleGoldGainedMult, card->goldGainedMult);
        addPositive(collectibleGoldGainedPerClickMult, card->goldGainedPerClickMult);
    }
}

void ZL_Status::unEquipCollectibles() {
    for (auto& slot : equippedCollectibles) slot.reset();
    calculateCollectibleStatus();
    ZL_GameManager::getInstance().sendCommand("recalcUpgrades");
}

// ------------------------------------------------------------ lookups

std::shared_ptr<ZL_Upgrade> ZL_Status::findUpgradeByID(const std::string& id) {
    for (const auto& upgrade : upgrades)
        if (upgrade->id == id) return upgrade;
    return nullptr;
}

std::shared_ptr<ZL_ActiveSkill> ZL_Status::findActiveSkill(const std::string& id) {
    for (const auto& skill : activeSkills)
        if (skill->id == id) return skill;
    // The artifact descriptions always want a skill to name.
    return activeSkills.empty() ? nullptr : activeSkills.front();
}

void ZL_Status::saveActiveSkill(const std::shared_ptr<ZL_ActiveSkill>& skill) {
    if (!skill) return;
    bool known = std::any_of(activeSkills.begin(), activeSkills.end(),
                             [&skill](const auto& s) { return s->id == skill->id; });
    if (!known) activeSkills.push_back(skill);
}

bool ZL_Status::allUpgradeSkillsOpened() {
    for (const auto& upgrade : upgrades)
        for (const auto& skill : upgrade->skills)
            if (skill->locked) return false;
    return true;
}

// ------------------------------------------------------------ run

void ZL_Status::newGame() {
    if (achievements.empty()) {
        for (const ZL_XmlRecordPtr& record : ZL_Static::achievementXML) {
            auto achievement = std::make_shared<ZL_Achievement>(*record);
            achievements.add(achievement->id, achievement);
        }
    }
    upgrades.clear();
    for (const auto& upgrade : ZL_Static::upgrades) {
        upgrade->reset(false);
        upgrades.push_back(upgrade);
    }
    if (!upgrades.empty()) upgrades.front()->shown = true;
    reset();
}

void ZL_Status::newGamePlus() {
    finishedGame += 1;

    hp = hpMax = hpInitial;
    hpCounter = 0;
    depthCounter = 0;
    gpd = gpdInitial;

    showPortal = false;
    depthMax = depthMaxInitial + depthIncrease * finishedGame;

    m_gold = 0;
    dereveviIncrease(storedDerevevi + 1);
    storedDerevevi = 0;

    resetUpgrades(true);
    tutorialCounter = 100;
}

void ZL_Status::resetTutorialAndRunMarks() {
    collectibleBonusActiveSkill.clear();
    comboFound.clear();
    // Every help picture may show again in the new run.
    ZL_Static::helpTutorialArray.clear();
    showPortal = false;
    tutorialCounter = 0;
}

void ZL_Status::resetLayerAndRates() {
    dpc = dpcInitial;
    hp = hpMax = hpInitial;
    hpCounter = 0;
    depthCounter = 0;
    gpd = gpdInitial;
    dps = dpm = 0;
    critChanceClick = 0;
    critDamageClickMult = 3;
    allDPSMult = allDPCMult = allGoldGainedMult = 0;
}

void ZL_Status::resetStatistics() {
    goldCollected = diamondCollected = dereveviCollected = 0;
    arriveAt = 0;
    clickTime = 0;
    clickTimeInOneSecondCurrent = clickTimeInOneSecondBest = 0;
    criticalClickTime = 0;
    criticalClickDamage = 0;
    cardCollected = 0;
    enhanceTime = combineTime = 0;
    likeOnFB = likeOnTwitter = likeOnFBPublisher = likeOnTwitterPublisher = false;
    chestBronzeNum = chestSilverNum = chestGoldNum = chestPlatinumNum = 0;
}

void ZL_Status::resetCurrencies() {
    m_gold = m_diamond = m_derevevi = 0;
    storedDerevevi = 0;
    finishedGame = 0;
    depthMax = depthMaxInitial;
}

void ZL_Status::resetCollections() {
    foundItems.clear();
    collectibles.clear();
    equippedCollectibles.clear();
}

void ZL_Status::resetBonusMoleRat() {
    dpcMultiplier = dpsMultiplier = 1;
    inactive = false;
    // The record stays, ended, so a save still writes it and a load re-applies
    // nothing.
    if (objBonus) objBonus->time = 0;
    bonusActive = false;
    // Ends a running bonus banner.
    ZL_GameManager::getInstance().sendCommand("forceStopBonus");
}

void ZL_Status::reset() {
    // The combo list drops its rows; comboFound is emptied below.
    if (ZL_Hooks::resetComboList) ZL_Hooks::resetComboList();
    resetTutorialAndRunMarks();
    resetLayerAndRates();
    resetStatistics();
    resetCurrencies();
    resetCollections();
    // The equipped totals, then the rates, follow the emptied collections.
    calculateCollectibleStatus();
    ZL_GameManager::getInstance().sendCommand("recalcUpgrades");
    // None achieved any more; the progress stays for the next test to
    // rewrite.
    for (const auto& achievement : achievements) achievement->reset();
    resetBonusMoleRat();
}

void ZL_Status::resetUpgrades(bool newGamePlus) {
    for (const auto& upgrade : upgrades) upgrade->reset(newGamePlus);
    if (!upgrades.empty()) upgrades.front()->shown = true;
}

// ------------------------------------------------------------ per frame

void ZL_Status::update(int elapsedTime) {
    // By index: a skill's update may send commands whose handlers reach back
    // into this list.
    for (size_t i = 0; i < activeSkills.size(); ++i) activeSkills[i]->update(elapsedTime);
}
