#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The title screen's pictures, at design size.

// The sky behind the title screen and the play screen: 8 x 256, the same in
// every column, so it can be stretched across any screen width. Its colour
// changes only from row to row (flat bands, seams of alternating rows), as a
// column-wise dither would turn into wide stripes when stretched.
qp::Bitmap skyGradient();

// A drifting cloud; variant 0 is the big one (about 64 x 26), 1 the small one.
qp::Bitmap skyCloud(int variant);

// "QUARVEL" as the game's logo: gold block letters on crossed digging tools,
// standing on a heap of rubble and ore. 276 x 98: it lands 35 units from
// the top and must end above the scene, whose top lies at 135.
qp::Bitmap titleLogo();

// The looping scene on the title screen's ground, kStartAnimationWidth x
// kStartAnimationHeight: a cut-away mine just under the grass, the miner
// striking ore beside his loaded cart. The screen puts its top
// kStartAnimationSurface rows above the top of the grass row, so that row
// is the surface line of the picture.
constexpr int kStartAnimationWidth = 128;
constexpr int kStartAnimationHeight = 80;
constexpr int kStartAnimationSurface = 15;
constexpr int kStartAnimationFrames = 12;
qp::Bitmap startAnimation(int frame, int frames);

}  // namespace assetgen::art
