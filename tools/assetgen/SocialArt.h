#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The options screen's two social icons, 20x20: a raised thumb on a blue
// tile (liking a page) and a small bird on a sky-blue disc (following one).
qp::Bitmap socialLikeIcon();
qp::Bitmap socialFollowIcon();

}  // namespace assetgen::art
