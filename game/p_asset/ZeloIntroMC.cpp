#include "p_asset/ZeloIntroMC.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

using Ease = qp::TimelineEase;

// The boulder sits at the middle; the name runs along one row above "GAMES".
constexpr double kRockX = 0, kRockY = 0;
constexpr double kRowY = -8, kGamesY = 30;
// The letters stand on an extrusion and the gem does not: it sits lower so
// its middle lines up with the letters' faces.
constexpr double kGemY = kRowY + 2;
constexpr double kLetterX[4] = {-66, -22, 22, 66};  // Z, E, L and the gem's O
// The three blows; the third splits the boulder.
constexpr int kStrikes[3] = {56, 90, 120};
constexpr int kBurst = kStrikes[2];
// Where the pick is held, and where its point meets the stone. The pick
// turns about its grip, the pixel (43, 43) of its picture as the asset
// generator draws it; held here, its lower point lands on the boulder's
// upper right when it is turned to the strike.
constexpr double kGripX = 49, kGripY = -20;
constexpr double kPictureGripX = 43.5, kPictureGripY = 43.5;
constexpr double kContactX = 12, kContactY = -18;

qp::TimelineKey turned(qp::TimelineKey k, double degrees) {
    k.rotation = degrees;
    return k;
}

}  // namespace

ZeloIntroMC::ZeloIntroMC() {
    setName("ZeloIntroMC");
    setTotalFrames(FRAMES);
    addFrameScript(1, [this] { animationDone = false; });
    addFrameScript(FRAMES, [this] {
        animationDone = true;
        stop();
    });

    // The boulder drops in with a bounce, and shakes at every blow; it
    // shows more cracks after each one.
    qp::TimelineKey flat = at(kRockX, kRockY + 2, 1, 1, Ease::QuadOut);
    flat.scaleX = 1.12;
    flat.scaleY = 0.86;
    hideFrom(addPart("intro_ZeloRock0001")
                 .key(8, at(kRockX, kRockY - 30, 0, 0.6, Ease::QuadIn))
                 .key(18, flat)
                 .key(24, at(kRockX, kRockY)),
             kStrikes[0]);
    for (int look = 1; look < 3; ++look) {
        const int from = kStrikes[look - 1];
        hideFrom(addPart("intro_ZeloRock000" + std::to_string(look + 1))
                     .key(from, at(kRockX + 3, kRockY))
                     .key(from + 2, at(kRockX - 2, kRockY))
                     .key(from + 4, at(kRockX + 1, kRockY))
                     .key(from + 6, at(kRockX, kRockY)),
                 kStrikes[look]);
    }

    // The pickaxe swings about its grip: wound back, down onto the stone,
    // a recoil, back again; after the third blow it is thrown off.
    qp::TimelineLayer& pick = addPart("intro_ZeloPickaxe");
    pick.object()->setPivotX(kPictureGripX);
    pick.object()->setPivotY(kPictureGripY);
    const double back = 60, strike = -25, recoil = -10;
    pick.key(28, turned(at(kGripX + 10, kGripY - 10, 0), back))
        .key(38, turned(at(kGripX, kGripY, 1, 1, Ease::QuadIn), back));
    int previous = 38;
    for (int blow : kStrikes) {
        pick.key(std::max(previous, blow - 14), turned(at(kGripX, kGripY, 1, 1, Ease::QuadIn), back + 8))
            .key(blow, turned(at(kGripX, kGripY, 1, 1, Ease::QuadOut), strike))
            .key(blow + 6, turned(at(kGripX + 1, kGripY + 1, 1, 1, Ease::QuadInOut), recoil));
        previous = blow + 6;
        if (blow != kBurst) pick.key(blow + 18, turned(at(kGripX, kGripY, 1, 1, Ease::QuadInOut), back));
    }
    pick.key(kBurst + 8, turned(at(kGripX + 2, kGripY, 1, 1, Ease::QuadIn), 10))
        .key(kBurst + 24, turned(at(kGripX + 70, kGripY - 50, 0), 160))
        .key(kBurst + 25, hidden());

    // A puff of stone dust at each blow.
    qp::TimelineLayer& dust = addPart("intro_ZeloDust");
    for (int blow : kStrikes) {
        dust.key(blow, at(kContactX, kContactY, 1, 0.6, Ease::QuadOut))
            .key(blow + 12, at(kContactX + 4, kContactY - 8, 0, 1.3))
            .key(blow + 13, hidden());
    }

    // The split: a star of light, shards thrown out and falling.
    addPart("intro_ZeloBurst")
        .key(kBurst, at(kRockX, kRockY, 1, 0.3, Ease::QuadOut))
        .key(kBurst + 6, at(kRockX, kRockY, 1, 1.4, Ease::QuadIn))
        .key(kBurst + 18, at(kRockX, kRockY, 0, 1.6))
        .key(kBurst + 19, hidden());
    struct Throw {
        double vx, vy, spin;
    };
    constexpr Throw kThrows[] = {{-2.6, -4.2, -14}, {2.9, -3.6, 12}, {-1.2, -5.0, 9},
                                 {1.6, -4.8, -10}, {-3.4, -2.2, 16}, {3.6, -2.6, -15}};
    constexpr double kGravity = 0.32;
    constexpr int kFlight = 40, kStep = 5;
    for (size_t i = 0; i < std::size(kThrows); ++i) {
        const Throw& t = kThrows[i];
        qp::TimelineLayer& shard = addPart(i % 2 ? "intro_ZeloShard02" : "intro_ZeloShard01");
        for (int f = 0; f <= kFlight; f += kStep) {
            qp::TimelineKey k = at(kRockX + t.vx * f, kRockY + t.vy * f + kGravity * f * f / 2,
                                   f < kFlight - 2 * kStep ? 1 : 1 - double(f - (kFlight - 2 * kStep)) / (2 * kStep));
            if (i >= 3) k.scaleX = -k.scaleX;
            shard.key(kBurst + f, turned(k, t.spin * f));
        }
        shard.key(kBurst + kFlight + 1, hidden());
    }

    // The gem: revealed where the boulder was, it swells, then flies to its
    // place at the end of the name and lands with a bump.
    constexpr int kFly = 150, kArrive = 176;
    addPart("intro_ZeloGem")
        .key(kBurst, at(kRockX, kRockY, 1, 0.4, Ease::QuadOut))
        .key(kBurst + 8, at(kRockX, kRockY - 4, 1, 1.25, Ease::QuadInOut))
        .key(kBurst + 16, at(kRockX, kRockY - 2, 1, 1))
        .key(kFly, at(kRockX, kRockY - 2, 1, 1, Ease::QuadInOut))
        .key(kArrive, at(kLetterX[3], kGemY, 1, 1, Ease::QuadOut))
        .key(kArrive + 3, at(kLetterX[3], kGemY, 1, 1.12, Ease::QuadIn))
        .key(kArrive + 8, at(kLetterX[3], kGemY))
        // The hop of the letter wave below, last in line.
        .key(258, at(kLetterX[3], kGemY, 1, 1, Ease::QuadOut))
        .key(264, at(kLetterX[3], kGemY - 6, 1, 1, Ease::QuadIn))
        .key(270, at(kLetterX[3], kGemY));

    // Z, E and L drop in one after another, squash as they land, and later
    // hop in a wave from left to right.
    const char* letters[3] = {"intro_ZeloLetterZ", "intro_ZeloLetterE", "intro_ZeloLetterL"};
    for (int i = 0; i < 3; ++i) {
        const double x = kLetterX[i];
        const int land = 166 + i * 8, hop = 240 + i * 6;
        qp::TimelineKey squash = at(x, kRowY + 3);
        squash.scaleX = 1.18;
        squash.scaleY = 0.8;
        squash.ease = Ease::QuadOut;
        addPart(letters[i])
            .key(land - 10, at(x, kRowY - 56, 0, 1, Ease::QuadIn))
            .key(land, squash)
            .key(land + 6, at(x, kRowY))
            .key(hop, at(x, kRowY, 1, 1, Ease::QuadOut))
            .key(hop + 6, at(x, kRowY - 6, 1, 1, Ease::QuadIn))
            .key(hop + 12, at(x, kRowY));
    }

    addPart("intro_ZeloGames")
        .key(196, at(0, kGamesY + 8, 0, 1, Ease::QuadOut))
        .key(212, at(0, kGamesY));

    // Glints: on the gem once it has landed, then on the Z.
    addFlipbook("SparklingEffect", kLetterX[3] - 12, kRowY - 12, 216, 3);
    addFlipbook("SparklingEffect", kLetterX[0] - 14, kRowY - 16, 278, 3);

    fadeOutAll(312, 338);
}
