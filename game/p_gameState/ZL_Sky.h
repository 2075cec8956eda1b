#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace qp {
class Image;
class Sprite;
}  // namespace qp

class ZL_CustomImage;

// The play screen's sky: the gradient across the top and the clouds that
// drift right to left over it, each at its own speed. Two clouds are on it
// from the start, and one more comes in at the right edge on every frame
// that finds fewer than two.
//
// Owned by the play state, which gives it the background layer to draw on
// and moves it once a frame.
class ZL_Sky {
public:
    ZL_Sky() = default;
    ZL_Sky(const ZL_Sky&) = delete;
    ZL_Sky& operator=(const ZL_Sky&) = delete;

    void build(std::shared_ptr<qp::Sprite> layer);
    void update(int elapsedTime);
    size_t cloudCount() const { return m_clouds.size(); }

private:
    void makeCloud();

    std::shared_ptr<qp::Sprite> m_layer;
    std::shared_ptr<qp::Image> m_sky;
    std::vector<std::shared_ptr<ZL_CustomImage>> m_clouds;
};
