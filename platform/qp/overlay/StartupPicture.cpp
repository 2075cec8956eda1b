/*
 * Wraps a bitmap in an Image ready to show: the backend creates the native texture, a Texture
 * spans its full size, and smoothing is switched off. An empty bitmap or a failed texture gives
 * null.
 */
#include "qp/overlay/StartupPicture.h"

#include "qp/image/Bitmap.h"
#include "qp/render/RenderBackend.h"

namespace qp {

std::shared_ptr<Image> makeStartupImage(RenderBackend& backend, const Bitmap& bitmap) {
    if (bitmap.empty()) return nullptr;
    auto native = backend.createTexture(bitmap, "startup");
    if (!native) return nullptr;
    auto texture = std::make_shared<const Texture>(
        native, Rect{0, 0, static_cast<double>(bitmap.width()), static_cast<double>(bitmap.height())},
        std::nullopt, "startup");
    auto image = std::make_shared<Image>(std::move(texture));
    image->setSmoothing(false);
    return image;
}

}  // namespace qp
