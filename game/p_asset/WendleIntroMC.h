#pragma once
#include "p_asset/ZL_LogoClip.h"

// The publisher's logo animation, Wendle Media: a gold-rimmed medallion
// pops up, a bold W drops onto it with a flash and sparkles (frame 15, when
// the publisher intro starts its jingle), the name rises beneath, a band of
// light crosses the medallion, a twinkle, and everything fades to black.
//
// Made for 24 frames per second on a 640 x 960 canvas (twice the design
// frame) with its origin at the top left. No frame scripts; it loops like
// any editor clip unless stopped.
class WendleIntroMC : public ZL_LogoClip {
public:
    static constexpr double CANVAS_WIDTH = 640, CANVAS_HEIGHT = 960;
    static constexpr int FRAMES = 84;

    WendleIntroMC();
};
