#include "p_asset/WendleIntroMC.h"

namespace {

using Ease = qp::TimelineEase;

// Where the parts sit on the design frame (320 x 480).
constexpr double kCentreX = 160, kBadgeY = 204, kNameY = 288, kMediaY = 320;
// The W lands on the medallion.
constexpr int kLanding = 15;

}  // namespace

WendleIntroMC::WendleIntroMC() : ZL_LogoClip(CANVAS_WIDTH / 320) {
    setName("WendleIntroMC");
    setTotalFrames(FRAMES);

    // The medallion swells out of nothing, overshoots, settles, and gives a
    // little under the W's landing.
    addPart("intro_WendleBadge")
        .key(3, at(kCentreX, kBadgeY, 1, 0, Ease::QuadOut))
        .key(9, at(kCentreX, kBadgeY, 1, 1.12, Ease::QuadInOut))
        .key(12, at(kCentreX, kBadgeY, 1, 1))
        .key(kLanding, at(kCentreX, kBadgeY, 1, 1, Ease::QuadOut))
        .key(kLanding + 1, at(kCentreX, kBadgeY + 1, 1, 1.05, Ease::QuadInOut))
        .key(kLanding + 4, at(kCentreX, kBadgeY, 1, 1));

    // The W falls in from above, fading in, squashes on impact and springs back.
    qp::TimelineKey squash = at(kCentreX, kBadgeY + 3);
    squash.scaleX *= 1.18;
    squash.scaleY *= 0.8;
    qp::TimelineKey stretch = at(kCentreX, kBadgeY - 1);
    stretch.scaleX *= 0.95;
    stretch.scaleY *= 1.06;
    stretch.ease = Ease::QuadOut;
    addPart("intro_WendleLetter")
        .key(7, at(kCentreX, kBadgeY - 90, 0, 1.3, Ease::QuadIn))
        .key(kLanding - 1, at(kCentreX, kBadgeY, 1, 1))
        .key(kLanding, squash)
        .key(kLanding + 2, stretch)
        .key(kLanding + 4, at(kCentreX, kBadgeY));

    // The landing's flash, and sparks thrown off the rim.
    addPart("intro_WendleFlash")
        .key(kLanding, at(kCentreX, kBadgeY, 0.9, 1, Ease::QuadOut))
        .key(kLanding + 6, at(kCentreX, kBadgeY, 0, 1.12))
        .key(kLanding + 7, hidden());
    addFlipbook("SparklingEffect", kCentreX + 42, kBadgeY - 40, kLanding, 1);
    addFlipbook("SparklingEffect", kCentreX - 44, kBadgeY + 38, kLanding + 2, 1);

    // The name rises into place under the medallion, then its second line
    // opens out from the middle.
    addPart("intro_WendleName")
        .key(18, at(kCentreX, kNameY + 14, 0, 1, Ease::QuadOut))
        .key(26, at(kCentreX, kNameY));
    qp::TimelineKey narrow = at(kCentreX, kMediaY, 0, 1, Ease::QuadOut);
    narrow.scaleX *= 0.3;
    addPart("intro_WendleMedia").key(24, narrow).key(32, at(kCentreX, kMediaY));

    // A band of light sweeps the medallion, and a twinkle on its rim.
    addFlipbook("intro_WendleShine", kCentreX, kBadgeY, 32, 2);
    addFlipbook("SparklingEffect", kCentreX - 38, kBadgeY - 38, 50, 1);

    fadeOutAll(66, 78);
}
