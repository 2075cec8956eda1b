#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The premium screen's pack pictures, 48x40: pack 1 a few diamonds, each
// pack after it a bigger pile, the last two heaped in a pot and a chest.
qp::Bitmap diamondPack(int pack);

}  // namespace assetgen::art
