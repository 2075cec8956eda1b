#pragma once
#include "p_asset/ZL_LogoClip.h"

// The studio's logo animation, Zelo: a boulder drops in, a pickaxe strikes
// it three times until it bursts, and the gem inside flies to its place as
// the O of ZELO while the Z, E and L drop in beside it; "GAMES" appears
// under the name, the gem glints, the letters hop one after another, and
// everything fades out.
//
// Drawn in design units centred on its origin; 350 frames. Frame 1 clears
// animationDone; frame 350, the last, sets it and stops the playhead.
class ZeloIntroMC : public ZL_LogoClip {
public:
    static constexpr int FRAMES = 350;

    ZeloIntroMC();

    bool animationDone = false;
};
