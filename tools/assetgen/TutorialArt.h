#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The tutorial's pointing hand, tapping: the finger presses down and lifts.
qp::Bitmap tutorialHand(int frame, int frames);
// The tutorial's text box: a small dark panel with a light rim (nine-slice,
// border 2).
qp::Bitmap tutorialBox();

}  // namespace assetgen::art
