#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The artifact cards' controls and marks: the stash, the description panel
// and the new-artifact pop-up.

// The EQUIP button's 22x22 icon: a gold shield with a green tick.
qp::Bitmap equipIcon();
// The frame round the selected card, 30x30, nine-slice with 14-pixel
// corners: gold brackets at the corners joined by a thin gold line.
qp::Bitmap cardSelectedFrame();
// The mark on a card chosen as enhance material, 22x22: an anvil on a dark
// disc in a gold ring.
qp::Bitmap cardMaterialMark();
// The equipped mark in a card's corner, 10x10: a white tick on a green disc.
qp::Bitmap equipCheck();

}  // namespace assetgen::art
