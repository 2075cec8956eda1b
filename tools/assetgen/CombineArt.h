#pragma once
#include "qp/image/Bitmap.h"

// The artifact screen's Combine tab: its button's icon and the flash of two
// cards becoming one.
namespace assetgen::art::combine {

// Frames of the merge flash; at 12 frames a second it lasts 1 s, which is
// how long the merge (and the lock on the artifact screen) takes.
constexpr int kMergeFrames = 12;
constexpr int kMergeSize = 48;

// The COMBINE button's 22x22 icon: two small cards leaning into each other
// under a gold spark.
qp::Bitmap combineIcon();

// One 48x48 frame of the merge: two sparks circle inwards on a shrinking
// spiral, meet in a white flash that throws a ring out, and the glitter
// left behind thins away.
qp::Bitmap mergeFlash(int frame, int frames);

}  // namespace assetgen::art::combine
