#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen {

class PixelFont;

// The title card shown while the game loads, at the 320 x 480 design size.
qp::Bitmap startupPicture(const PixelFont& font);

}  // namespace assetgen
