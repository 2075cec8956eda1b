#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen::art {

// The zoomed-out view of the dig: the planet seen from afar in its sky.

// The sky behind the planet, stretched over the whole screen: night at the
// top to a deep blue at the bottom, in flat rows (a stretch keeps them
// flat), with a few stars in the upper half.
qp::Bitmap zoomSky();

// The planet, kPlanetSize square: a globe of sea and land with a thin haze
// around it, its upper right quarter cut away down to the centre so the
// strata show along the vertical axis, where the view draws its depth line:
// crust, upper and lower mantle, outer and inner core.
constexpr int kPlanetSize = 208;
qp::Bitmap planet();

// The arrow beside the depth dot, pointing left at it.
qp::Bitmap depthPointer();

// The dark plate under the view's depth and centre texts (nine-slice,
// border 3), so they read on every stratum and on the sky.
qp::Bitmap depthLabelPlate();

// Sky props circling the planet: a flying saucer and a bird, both seen from
// the side, their bellies on the bottom rows (the side that faces the planet
// when the view hangs them from its centre).
qp::Bitmap ufo();
qp::Bitmap bird();

// The haze at the bottom of the view: a translucent night growing darker
// downwards in flat steps, stretched across the lowest quarter of the
// screen (the upper part of the view's lower half stays clear, so the view
// draws nothing there).
qp::Bitmap zoomForeground();

}  // namespace assetgen::art
