#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The in-game bar over the digging screen.

// A value box of the bar and of the menus' currency panel: a dark sunk
// slot with a light lower rim (16x16, nine-slice, border 4).
qp::Bitmap valueBox();

// The 30x30 wooden tile under each of the bar's icons: raised (up), lit
// under the pointer (hover) and pushed in (down). Drawn at the button's
// design size, so it is never stretched.
enum class HudButtonLook { Up, Hover, Down };
qp::Bitmap hudButton(HudButtonLook look);

// The bar's icons, 22x22, centred on the tile.
enum class HudIcon {
    Upgrades,   // the worker list: a miner's helmet and a rising arrow
    Journal,    // the journal: a leather-bound book with a bookmark
    Artifacts,  // the artifact screen: two cards, the front one with a relic
    ZoomOut,    // the view from afar: a magnifying glass with a minus
    Shop,       // the diamond shop: a market stall under a striped awning
    Premium,    // the premium screen: a large diamond with a plus badge
    Boost,      // the boost list: a rocket on its flame
    Portal,     // New Game+: a swirling portal
};
qp::Bitmap hudIcon(HudIcon icon);

}  // namespace assetgen::art
