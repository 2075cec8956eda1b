#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The worker menus: the worker list's rows, the slot panel, the skill
// dialog and the new-item notice.

// The 64x64 sunk tile a worker stands on in a row and on the slot panel.
qp::Bitmap workerTile();
// The 22x22 button icons: a hammer over a brick (BUILD) and a cracked
// brick under a red cross (DESTROY).
qp::Bitmap buildIcon();
qp::Bitmap destroyIcon();
// The slot panel's slide-down handle: a gold double chevron on a dark
// plate, 32x12.
qp::Bitmap slideDownArrow();
// A small wooden box, 24x24, nine-slice with a 6-pixel rim (the notice).
qp::Bitmap smallBox();
// The dialogs' close button: a white cross on a red tile, 16x16.
qp::Bitmap closeIcon();
// Stat-box icons, 16x16: an hourglass (shift length) and a chest with a
// spark (item chance).
qp::Bitmap durationIcon();
qp::Bitmap chestChanceIcon();
// The notice's chest standing on the ground, with its shadow.
qp::Bitmap chestOnGround();

}  // namespace assetgen::art
