#pragma once
#include <memory>

#include "qp/display/Image.h"

namespace qp {

class Bitmap;
class RenderBackend;

// The picture shown while the game starts: the whole bitmap as a texture of
// its own (not part of an atlas, which is still loading), drawn without
// smoothing so a scaled-up picture keeps hard pixel edges. Null for an empty
// bitmap.
//
// The image is the only owner of that texture, and the texture of its copy
// of the pixels: once the image is off its parent and the last shared_ptr to
// it is dropped, the device texture and the pixel memory are freed. The
// caller's bitmap is its own to drop.
std::shared_ptr<Image> makeStartupImage(RenderBackend& backend, const Bitmap& bitmap);

}  // namespace qp
