#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The combo list's arrows, 16x16: a chunky gold arrow pointing down (the
// list turns it to point from one worker to the next) and the same pointing
// up (under the boosted worker, at it).
qp::Bitmap comboArrowDown();
qp::Bitmap comboArrowUp();

}  // namespace assetgen::art
