#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The credits sheet's two logos. The studio's, 100x76: the boulder split
// open by the pickaxe with the gem glowing in it, in front of the burst.
// The publisher's, 512x512: its medallion with the bold W, drawn at a
// quarter and quadrupled, so the sheet's smooth quarter-size copy is the
// pixel art again; transparent around the medallion, which the sheet
// centres beside the studio's logo.
qp::Bitmap studioLogo();
qp::Bitmap publisherLogo();

}  // namespace assetgen::art
