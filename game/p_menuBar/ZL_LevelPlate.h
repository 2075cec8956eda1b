#pragma once
#include <algorithm>
#include <memory>

#include "qp/core/Geom.h"
#include "qp/display/NineSliceImage.h"
#include "qp/display/TextField.h"

// The plate behind a worker's level text at the right end of its title strip
// ("bg_LevelBuild", slanted at its left end), in the worker list and the slot
// panel. A level text longer than the picture was drawn for ("LVL 1.23K",
// "LVL 1234") widens the plate leftwards, the slanted end and the rivets kept
// as drawn, so the text stays on the plate.
class ZL_LevelPlate {
public:
    // The stretched middle of the picture; the 16 columns left of it hold the
    // slant and a rivet.
    static constexpr qp::Rect GRID{16, 3, 34, 14};
    // Design units from the plate's left edge to where its text may start.
    static constexpr double SLANT = 10;

    // Sizes the plate for `label`, which ends `margin` left of `right`, and
    // puts the plate's right edge at `right`.
    static void fit(qp::NineSliceImage& plate, const qp::TextField& label, double right, double margin, double top) {
        if (const qp::TexturePtr& picture = plate.texture())
            plate.setWidth(std::max(picture->width(), margin + label.width() + SLANT));
        plate.setPosition(right - plate.width(), top);
    }
};
