#pragma once
#include <memory>

namespace qp {
class Image;
class Sprite;
class TextField;
}  // namespace qp

// The density bar under the slot grid: the layer's density left as a fill
// and as "DENSITY : hp/max", with the density icon at its left end. After a
// break the fill grows back to full over 2 s while the text already shows
// the new layer.
//
// Owned by the play state, which puts the bar on its building layer and
// refreshes it; the refill's tween belongs to the play state (`tweenOwner`),
// whose destroy ends it with its own.
class ZL_DensityBar {
public:
    explicit ZL_DensityBar(const void* tweenOwner) : m_tweenOwner(tweenOwner) {}
    ZL_DensityBar(const ZL_DensityBar&) = delete;
    ZL_DensityBar& operator=(const ZL_DensityBar&) = delete;

    void build();
    // At the screen scale, centred under the grid; nothing before build().
    void layout();
    // The fill (unless a refill runs) and the text from the layer's density.
    void update();
    void refill();

    // Null before build().
    const std::shared_ptr<qp::Sprite>& sprite() const { return m_bar; }
    const std::shared_ptr<qp::TextField>& valueLabel() const { return m_value; }
    // The fill's width as a share of the full one.
    double fillShare() const;

private:
    const void* m_tweenOwner;
    std::shared_ptr<qp::Sprite> m_bar;
    std::shared_ptr<qp::Image> m_empty, m_fill, m_icon;
    std::shared_ptr<qp::TextField> m_title, m_value;
    double m_fillWidth = 0;
    bool m_titleFormatted = false;
    bool m_refilling = false;
};
