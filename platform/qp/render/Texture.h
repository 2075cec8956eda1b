#pragma once
#include <memory>
#include <optional>
#include <string>

#include "qp/core/Geom.h"

namespace qp {

class Bitmap;

// A picture uploaded to the render device. The backend owns the device
// handle; after a lost device it uploads the same pixels again by itself.
class NativeTexture {
public:
    virtual ~NativeTexture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The pixels it was made from, when the backend keeps them (not for
    // pictures drawn on the device, such as render targets).
    virtual const Bitmap* pixels() const { return nullptr; }
};

// A named region of a native texture (an atlas entry). `frame` describes the
// untrimmed picture: the region is drawn at (-frame.x, -frame.y) inside a
// frame.width x frame.height box, as texture-atlas trimming does.
class Texture {
public:
    Texture(std::shared_ptr<NativeTexture> native, Rect region, std::optional<Rect> frame = std::nullopt,
            std::string name = {})
        : m_native(std::move(native)), m_region(region), m_frame(frame), m_name(std::move(name)) {}

    const std::shared_ptr<NativeTexture>& native() const { return m_native; }
    const Rect& region() const { return m_region; }
    const std::optional<Rect>& frame() const { return m_frame; }
    const std::string& name() const { return m_name; }

    double width() const { return m_frame ? m_frame->width : m_region.width; }
    double height() const { return m_frame ? m_frame->height : m_region.height; }
    // Where the region's pixels sit inside the untrimmed frame.
    double offsetX() const { return m_frame ? -m_frame->x : 0; }
    double offsetY() const { return m_frame ? -m_frame->y : 0; }

    // A sub-region in this texture's own pixel space (trimming is not kept).
    std::shared_ptr<Texture> subTexture(const Rect& r, std::string name = {}) const {
        return std::make_shared<Texture>(m_native, Rect{m_region.x + r.x, m_region.y + r.y, r.width, r.height},
                                         std::nullopt, std::move(name));
    }

private:
    std::shared_ptr<NativeTexture> m_native;
    Rect m_region;
    std::optional<Rect> m_frame;
    std::string m_name;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace qp
