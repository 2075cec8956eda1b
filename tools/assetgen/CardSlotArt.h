#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The empty card place of an artifact tab's slot, 32x40 (a card's size): a
// sunken well with rounded corners, a dashed gold rim where a card would
// stand and a faint plus in the middle, so an empty slot reads as a place
// waiting for a card.
qp::Bitmap cardSlot();

}  // namespace assetgen::art
