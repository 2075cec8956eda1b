#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The premium screen's pack pictures, 48x40: pack 1 a few diamonds, each
// pack after it a bigger pile, the last two heaped in a pot and a chest.
qp::Bitmap diamondPack(int pack);
// The BUY button's dollar coin, 24x24.
qp::Bitmap buyIcon();

}  // namespace assetgen::art
