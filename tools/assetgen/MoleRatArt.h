#pragma once
#include "qp/image/Bitmap.h"

// The bonus mole rat of the play screen: the rat walking with its gift sack,
// the holes it leaves, the sack it shows while held and once opened, and the
// tag its HOLD stands on.
namespace assetgen::art::molerat {

// Frames of the walk: half a second at the rat's 12 frames a second.
constexpr int kWalkFrames = 6;

// The rat on all fours, facing left, the sack tied on its back; legs in
// step by frame.
qp::Bitmap giftRat(int frame, int frames);
// A fresh hole in the soil, seen from above at a slant.
qp::Bitmap blackHole();
// The gift sack tied shut with a bow, and the same sack open with its glow.
qp::Bitmap bagClosed();
qp::Bitmap bagOpen();
// A pale plate for red text, nine-sliced with a border of 3.
qp::Bitmap holdTag();

}  // namespace assetgen::art::molerat
