#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The journal's nine tile icons, 44x44: each drawn at 22x22 in the in-game
// bar's manner and doubled, so the tiles read from across the screen.
enum class JournalIcon {
    Artifacts,    // two cards, the front one with a relic
    Achievement,  // a gold cup on a plinth
    Statistic,    // a bar chart on a parchment sheet
    Premium,      // a large diamond with a plus badge
    Shop,         // a market stall under a striped awning
    Options,      // a cog wheel
    Credits,      // a rolled scroll with a quill
    Combo,        // two workers' tiles joined by a spark
    Help,         // a question mark in a speech bubble
};
qp::Bitmap journalIcon(JournalIcon icon);

}  // namespace assetgen::art
