#pragma once
#include "assetgen/Art.h"
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The shop's row icons, 48x48: gold that grows from a short stack of coins
// (tier 0) through a sack spilling coins (1) to an open chest heaped with
// them (2); a chest of each kind standing on a dark stone slab, so it reads
// as an item on sale rather than a find.
qp::Bitmap shopGold(int tier);
qp::Bitmap shopChest(ChestKind kind);
// The buy buttons' picture, 22x22: a shopping bag with a diamond on it.
qp::Bitmap buyIcon();

}  // namespace assetgen::art
