#pragma once
#include <memory>

namespace qp {

class AssetManager;
class Sprite;

// The display engine's own showcase: a nine-slice panel, a tinted frame
// animation seen through a clip window, labels, translucent images and an
// object that a two-second tween carries across a rail, so a picture taken
// mid-way shows it part of the way along. Built in a 320 x 480 frame of
// design units and scaled by `scale`.
//
// The clip and the tween run on defaultJuggler(); the clip leaves it when
// the gallery leaves the stage. Pictures the atlas lacks are left out (the
// asset manager names them in the log). Registers the "PixelFont" bitmap
// font from the asset manager's "PixelFont" document and atlas entry when
// no font of that name is registered yet.
std::shared_ptr<Sprite> buildDisplayGallery(AssetManager& assets, double scale);

}  // namespace qp
