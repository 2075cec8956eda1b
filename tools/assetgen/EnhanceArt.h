#pragma once
#include "qp/image/Bitmap.h"

// The artifact screen's Enhance tab: ENHANCE's picture and the burst that
// plays on the target card as each material card lands in it.
namespace assetgen::art::enhance {

// How many frames the burst has: about a second at the 12 frames a second
// the tab plays it at.
constexpr int kBurstFrames = 12;
constexpr int kBurstSize = 64;

// 22 x 22: a gold up-arrow rising out of a card, a spark at its tip.
qp::Bitmap enhanceIcon();

// 64 x 64, one frame of the burst: a white flash that swells and fades, a
// ring of light running out, and sparks thrown outwards that cool from
// white through gold to ember and go out. The last frame is nearly empty.
qp::Bitmap enhanceBurst(int frame, int frames);

}  // namespace assetgen::art::enhance
