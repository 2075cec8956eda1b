// A run through the layers against the same run taken one pass at a time in
// the plain steps (break the layer, start the next, pay it, roll its
// rewards), from starting points that leave the run's quick path: scripted
// draws, a negative or huge gold fraction, a layer counter that is not
// whole, one at the edge of the exactly computed layers, one before the
// first layer, one past 2^53, and a density that is not a number; damage
// that breaks exactly so many layers (or one short or past it), ending
// inside a stretch, on its last layer, on the next one's first or at the pass
// limit. The help cards of layers 8 and 15 count too.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "p_gameState/ZL_BreakCycle.h"
#include "p_gameState/ZL_InGameState.h"
#include "p_singleton/ZL_Status.h"
#include "p_static/ZL_Static.h"
#include "qp/core/Random.h"

namespace {

using LayerRun = playscreen::PlayScreenTest;

struct Start {
    const char* name;
    double counter;
    double hp;
    double goldMult;
    double damage;
    std::vector<double> script = {};
    int32_t finishedGame = 0;
    // When above 0, the damage is what breaks exactly this many layers from
    // the start, plus `beyond`.
    int32_t exactLayers = 0;
    double beyond = 0;
};

// Everything a run reads, set the same way before each of the two runs.
void setUp(const Start& s) {
    qp::Random::seed(29);
    ZL_Status::goldDecrease(ZL_Status::gold());
    ZL_Status::goldCollected = 0;
    ZL_Status::clickTime = 1;
    ZL_Status::finishedGame = s.finishedGame;
    ZL_Status::hpCounter = s.counter;
    ZL_Status::calculateNewHp(false);
    ZL_Status::hp = s.hp;
    ZL_Status::allGoldGainedMult = s.goldMult;
    ZL_Status::storedDerevevi = 0;
    ZL_Status::foundItems.clear();
    ZL_Static::helpTutorialArray.clear();
    if (!s.script.empty()) qp::Random::script(s.script);
}

struct Outcome {
    double counter, hp, hpMax, gpd, gold, collected, goldMult, banked, nextDraw;
    bool skillHelp, activeSkillHelp;
    ZL_BreakCycle::LayerRun run;
    std::vector<ZL_FoundItem> finds;
};

Outcome outcome(const ZL_BreakCycle::LayerRun& run) {
    Outcome o{};
    o.counter = ZL_Status::hpCounter;
    o.hp = ZL_Status::hp;
    o.hpMax = ZL_Status::hpMax;
    o.gpd = ZL_Status::gpd;
    o.gold = ZL_Status::gold();
    o.collected = ZL_Status::goldCollected;
    o.goldMult = ZL_Status::allGoldGainedMult;
    o.banked = ZL_Status::storedDerevevi;
    o.run = run;
    o.finds = ZL_Status::foundItems;
    o.skillHelp = ZL_Static::isHelpShown(ZL_Static::HELP_SKILL);
    o.activeSkillHelp = ZL_Static::isHelpShown(ZL_Static::HELP_ACTIVESKILL);
    o.nextDraw = qp::Random::next();
    return o;
}

// The run in its plain steps, one pass at a time, every new layer's rewards
// rolled (a layer without any rolls nothing).
ZL_BreakCycle::LayerRun passByPass(ZL_BreakCycle& cycle, double damage) {
    ZL_BreakCycle::LayerRun run;
    double remaining = damage;
    for (int32_t pass = 0; pass < ZL_BreakCycle::MAX_RUN_PASSES && remaining > 0; ++pass) {
        if (ZL_Status::hp > remaining) {
            ZL_Status::hp -= remaining;
            remaining = 0;
        } else {
            remaining -= std::max(0.0, ZL_Status::hp);
            ZL_Status::hp = 0;
            ZL_Status::calculateNewHp();
            ZL_Status::goldIncrease(ZL_Status::gpd);
            run.gold += ZL_Status::gpd;
            const ZL_BreakCycle::TreasureCount found = cycle.checkCreateTreasure();
            run.found.gem += found.gem;
            run.found.chest += found.chest;
        }
    }
    run.damageLeft = remaining;
    return run;
}

// What the first `exactLayers` passes of the run from this start take in the
// plain steps, rewards rolled: the densities are whole numbers, so the sum is
// exact.
double damageBreaking(ZL_BreakCycle& cycle, const Start& s) {
    setUp(s);
    double damage = 0;
    for (int32_t pass = 0; pass < s.exactLayers; ++pass) {
        damage += std::max(0.0, ZL_Status::hp);
        ZL_Status::hp = 0;
        ZL_Status::calculateNewHp();
        ZL_Status::goldIncrease(ZL_Status::gpd);
        cycle.checkCreateTreasure();
    }
    return damage + s.beyond;
}

// Equal down to the bit, a NaN equal to a NaN.
void expectSame(double got, double want, const char* what) {
    if (std::isnan(want)) EXPECT_TRUE(std::isnan(got)) << what;
    else EXPECT_EQ(got, want) << what;
}

TEST_F(LayerRun, EveryStartGivesWhatThePlainStepsGive) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Start starts[] = {
        {"inside the first layer", 0, 10, 0, 4},
        {"the tutorial's finds", 1, 30, 0, 1e7},
        {"the pass limit", 0, 10, 0.25, 1e300},
        {"the pass limit after a New Game+", 0, 10, 0, 1e300, {}, 1},
        {"scripted draws, then the generator", 0, 10, 0, 1e9, {0.9999, 0.0, 0.5, 0.31, 0.77, 0.05}},
        {"a negative gold fraction", 20, 5, -0.75, 1e10},
        {"a gold fraction that is not a number", 20, 5, nan, 1e10},
        {"a gold fraction that makes the gold infinite", 20, 5, 1e300, 1e10},
        {"a layer counter that is not whole", 4.5, 12, 0, 1e12},
        {"across the last exactly computed layer", 65530, 1, 0, 1e300},
        {"before the first layer", -1, 3, 0, 1e6},
        {"past 2^53", 1e17, 2, 0, 1e300},
        {"a density that is not a number", 7, nan, 0, 1e9},
        {"a density below zero", 7, -5, 0, 1e9},
        {"a hit that breaks the layer exactly", 0, 10, 0, 10},
        {"a run that ends in a banking layer", 36, 1, 0, 329799},
        {"a run that ends just past a banking layer", 36, 1, 0, 557739},
        {"damage that runs out inside a stretch", 20, 5, 0, 0, {}, 0, 7},
        {"damage that runs out on a stretch's last layer", 20, 5, 0, 0, {}, 0, 10},
        {"damage one short of a stretch's last layer", 20, 5, 0, 0, {}, 0, 10, -1},
        {"damage that runs out on the next stretch's first layer", 20, 5, 0.25, 0, {}, 0, 11},
        {"damage that runs out at the pass limit", 0, 10, 0, 0, {}, 0, ZL_BreakCycle::MAX_RUN_PASSES},
        {"damage one short at the pass limit", 0, 10, 0.25, 0, {}, 0, ZL_BreakCycle::MAX_RUN_PASSES, -1},
        {"damage one past the pass limit's", 0, 10, 0, 0, {}, 0, ZL_BreakCycle::MAX_RUN_PASSES, 1},
    };
    ZL_BreakCycle& cycle = play()->breakCycle();
    const bool images = ZL_Status::showTutorialImages;
    ZL_Status::showTutorialImages = true;
    const auto helpShown = ZL_Static::helpTutorialArray;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        const double damage = s.exactLayers > 0 ? damageBreaking(cycle, s) : s.damage;
        setUp(s);
        const Outcome want = outcome(passByPass(cycle, damage));
        setUp(s);
        const Outcome got = outcome(cycle.runThroughLayers(damage));
        if (s.exactLayers > 0) {
            // The start meets the end it is there for.
            EXPECT_EQ(want.counter, s.counter + s.exactLayers - (s.beyond < 0 ? 1 : 0)) << "the layer it ends in";
            EXPECT_EQ(want.run.damageLeft, std::max(0.0, s.beyond)) << "the damage it ends with";
        }
        expectSame(got.counter, want.counter, "layer");
        expectSame(got.hp, want.hp, "density");
        expectSame(got.hpMax, want.hpMax, "full density");
        expectSame(got.gpd, want.gpd, "layer gold");
        expectSame(got.gold, want.gold, "gold");
        expectSame(got.collected, want.collected, "gold collected");
        expectSame(got.goldMult, want.goldMult, "gold fraction");
        expectSame(got.run.gold, want.run.gold, "run gold");
        expectSame(got.run.damageLeft, want.run.damageLeft, "damage left");
        EXPECT_EQ(got.banked, want.banked);
        EXPECT_EQ(got.skillHelp, want.skillHelp) << "the help card of layer 8";
        EXPECT_EQ(got.activeSkillHelp, want.activeSkillHelp) << "the help card of layer 15";
        EXPECT_EQ(got.run.found.gem, want.run.found.gem);
        EXPECT_EQ(got.run.found.chest, want.run.found.chest);
        EXPECT_TRUE(got.finds == want.finds) << got.finds.size() << " finds, want " << want.finds.size();
        EXPECT_EQ(got.nextDraw, want.nextDraw) << "the run drew a different count of numbers";
    }
    ZL_Status::finishedGame = 0;
    ZL_Status::allGoldGainedMult = 0;
    ZL_Static::helpTutorialArray = helpShown;
    ZL_Status::showTutorialImages = images;
}

// One stretch of passes against the same passes in the plain steps: every
// figure of the run and of the layer, from starts where the stretch ends on
// its own last layer, by the passes left, inside a layer, with the damage at
// exactly 0 or one short of a layer, before the first layers, and with gold
// balances whose sums are not exact.
struct StretchStart {
    const char* name;
    double counter;
    double hp;
    double goldMult;
    double damage;
    int32_t layers;
    int32_t passesLeft = ZL_BreakCycle::MAX_RUN_PASSES;
    // When above 0, the damage is what breaks exactly this many layers, plus
    // `beyond`.
    int32_t exactLayers = 0;
    double beyond = 0;
    // The gold balance and collected total at the start.
    double balance = 0;
};

// The layer's gold is worked out with the fraction already in place.
void setUp(const StretchStart& s) {
    ZL_Status::allGoldGainedMult = s.goldMult;
    setUp(Start{s.name, s.counter, s.hp, s.goldMult, 0});
    ZL_Status::goldIncrease(s.balance);
}

ZL_Status::LayerPasses plainStretch(ZL_Status::LayerPasses run) {
    run.startedLayer = false;
    for (int32_t started = 0; run.passesLeft > 0 && run.damage > 0 && started < std::max(1, run.layersUntilStop);) {
        --run.passesLeft;
        if (ZL_Status::hp > run.damage) {
            ZL_Status::hp -= run.damage;
            run.damage = 0;
            run.startedLayer = false;
            break;
        }
        run.damage -= std::max(0.0, ZL_Status::hp);
        ZL_Status::hp = 0;
        ZL_Status::calculateNewHp();
        ZL_Status::goldIncrease(ZL_Status::gpd);
        run.gold += ZL_Status::gpd;
        run.startedLayer = true;
        ++started;
    }
    return run;
}

// The passes' figures and the layer's, equal down to the bit, and as many
// numbers drawn.
void expectSamePasses(const ZL_Status::LayerPasses& got, const ZL_Status::LayerPasses& want, const Outcome& gotFigures,
                      const Outcome& wantFigures) {
    expectSame(got.damage, want.damage, "damage left");
    expectSame(got.gold, want.gold, "run gold");
    EXPECT_EQ(got.passesLeft, want.passesLeft);
    EXPECT_EQ(got.startedLayer, want.startedLayer);
    expectSame(gotFigures.counter, wantFigures.counter, "layer");
    expectSame(gotFigures.hp, wantFigures.hp, "density");
    expectSame(gotFigures.hpMax, wantFigures.hpMax, "full density");
    expectSame(gotFigures.gpd, wantFigures.gpd, "layer gold");
    expectSame(gotFigures.gold, wantFigures.gold, "gold");
    expectSame(gotFigures.collected, wantFigures.collected, "gold collected");
    expectSame(gotFigures.goldMult, wantFigures.goldMult, "gold fraction");
    EXPECT_EQ(gotFigures.nextDraw, wantFigures.nextDraw) << "the passes drew a different count of numbers";
}

TEST_F(LayerRun, AStretchGivesWhatItsPlainPassesGive) {
    const StretchStart starts[] = {
        {"a stretch to its last layer", 20, 5, 0, 1e300, 10},
        {"a stretch cut by the passes left", 20, 5, 0.25, 1e300, 15, 7},
        {"a first pass that ends inside its layer", 3, 50, 0, 20, 15},
        {"a density below zero at the start", 7, -5, 0, 1e9, 15},
        {"damage that runs out at 0 inside the stretch", 20, 5, 0, 0, 15, 5000, 5},
        {"damage that runs out at 0 on the stretch's last layer", 20, 5, 0.25, 0, 15, 5000, 15},
        {"damage one short of a layer", 20, 5, 0, 0, 15, 5000, 6, -1},
        {"layers before the one before the first", -4, 3, 0, 1e6, 15},
        {"a stretch across the last exactly computed layer", 65530, 1, 0, 1e300, 15},
        {"a balance that is not whole", 20, 5, 0, 1e300, 15, 5000, 0, 0, 1.34},
        {"a balance that is not whole, damage that runs out", 20, 5, 0, 0, 15, 5000, 9, 0, 1.34},
        {"a balance too large for its sums to be exact", 20, 5, 0, 1e300, 15, 5000, 0, 0, 1e18},
        {"damage just enough for every layer", 20, 5, 0, 0, 15, 5000, 16},
    };
    for (const StretchStart& s : starts) {
        SCOPED_TRACE(s.name);
        double damage = s.damage;
        if (s.exactLayers > 0) {
            setUp(s);
            damage = std::max(0.0, ZL_Status::hp);
            for (int32_t i = 1; i < s.exactLayers; ++i) {
                ZL_Status::calculateNewHp();
                damage += ZL_Status::hp;
            }
            damage += s.beyond;
        }
        ZL_Status::LayerPasses start;
        start.damage = damage;
        start.passesLeft = s.passesLeft;
        start.layersUntilStop = s.layers;
        start.gold = 3;
        setUp(s);
        const ZL_Status::LayerPasses want = plainStretch(start);
        const Outcome wantFigures = outcome({});
        setUp(s);
        ZL_Status::LayerPasses got = start;
        ZL_Status::runLayerPasses(got);
        const Outcome gotFigures = outcome({});
        expectSamePasses(got, want, gotFigures, wantFigures);
    }
    ZL_Status::allGoldGainedMult = 0;
}

// What a stop may do between two stretches of a whole run, and what the
// next stretch may start: nothing but ask for 15 layers; draw as a find
// does; pay gold now and then, raise the gold fraction, script draws or
// move the layer counter (none of which a run's own stops do, but the run
// must then take the figures as the stop left them).
struct StopRule {
    const char* name;
    enum Kind { NOTHING, DRAW, PAY, RAISE_FRACTION, SCRIPT, MOVE_LAYER } kind;
};

struct StopCount {
    StopRule::Kind kind;
    int32_t stops = 0;
};

int32_t atStop(void* context, const ZL_Status::LayerPasses& run) {
    StopCount& c = *static_cast<StopCount*>(context);
    ++c.stops;
    switch (c.kind) {
        case StopRule::NOTHING: break;
        case StopRule::DRAW:
            if (run.startedLayer) qp::Random::next();
            break;
        case StopRule::PAY:
            if (c.stops % 3 == 0) ZL_Status::goldIncrease(7);
            break;
        case StopRule::RAISE_FRACTION:
            if (c.stops == 5) ZL_Status::allGoldGainedMult = 0.5;
            break;
        case StopRule::SCRIPT:
            if (c.stops == 4) qp::Random::script({0.25, 0.5, 0.75});
            break;
        case StopRule::MOVE_LAYER:
            if (c.stops == 6) ZL_Status::hpCounter += 2;
            break;
    }
    return c.stops % 4 == 0 ? 1 : 15;
}

TEST_F(LayerRun, AWholeRunInStretchesGivesWhatItsStretchesOneByOneGive) {
    const StretchStart starts[] = {
        {"damage to spare", 20, 5, 0, 1e300, 0},
        {"damage that runs out", 20, 5, 0, 3e13, 0},
        {"a gold fraction", 20, 5, 0.25, 3e13, 0},
        {"a balance that is not whole", 20, 5, 0, 1e300, 0, 5000, 0, 0, 1.34},
        {"a run that ends at the last exactly computed layer", 65000, 1, 0, 1e300, 0},
    };
    const StopRule rules[] = {
        {"stops that change nothing", StopRule::NOTHING}, {"stops that draw", StopRule::DRAW},
        {"stops that pay gold", StopRule::PAY},           {"a stop that raises the fraction", StopRule::RAISE_FRACTION},
        {"a stop that scripts draws", StopRule::SCRIPT},  {"a stop that moves the layer", StopRule::MOVE_LAYER},
    };
    for (const StretchStart& s : starts) {
        for (const StopRule& rule : rules) {
            SCOPED_TRACE(std::string(s.name) + ", " + rule.name);
            ZL_Status::LayerPasses start;
            start.damage = s.damage;
            start.passesLeft = s.passesLeft;
            start.layersUntilStop = 15;
            setUp(s);
            ZL_Status::LayerPasses want = start;
            StopCount wantStops{rule.kind};
            while (want.passesLeft > 0 && want.damage > 0) {
                ZL_Status::runLayerPasses(want);
                want.layersUntilStop = atStop(&wantStops, want);
            }
            const Outcome wantFigures = outcome({});
            setUp(s);
            ZL_Status::LayerPasses got = start;
            StopCount gotStops{rule.kind};
            ZL_Status::runLayerStretches(got, atStop, &gotStops);
            const Outcome gotFigures = outcome({});
            EXPECT_EQ(gotStops.stops, wantStops.stops);
            expectSamePasses(got, want, gotFigures, wantFigures);
        }
    }
    ZL_Status::allGoldGainedMult = 0;
}

}  // namespace
