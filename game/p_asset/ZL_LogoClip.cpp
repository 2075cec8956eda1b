/*
 * Builds a logo clip as a stack of timeline layers, one picture each, from poses given in design
 * units. The layers begin with a hidden key on frame 1 and stay unseen until a later key shows
 * them. hideFrom and fadeOutAll read back the poses that earlier keys produce, so they depend on
 * those keys being there first.
 */
#include "p_asset/ZL_LogoClip.h"

#include <vector>

#include "p_engine/p_singleton/ZL_World.h"
#include "qp/assets/AssetManager.h"
#include "qp/display/Image.h"

namespace {

std::shared_ptr<qp::Image> centredImage(qp::TexturePtr texture) {
    auto image = std::make_shared<qp::Image>(std::move(texture));
    image->setName(image->texture() ? image->texture()->name() : "");
    const qp::Rect box = image->localBounds();
    image->setPivotX(box.width / 2);
    image->setPivotY(box.height / 2);
    return image;
}

}  // namespace

qp::TimelineLayer& ZL_LogoClip::addPart(const std::string& textureName) {
    qp::TimelineLayer& layer = addLayer(centredImage(ZL_World::textureIfPresent(textureName)));
    layer.key(1, hidden());
    return layer;
}

qp::TimelineKey ZL_LogoClip::at(double x, double y, double alpha, double scale, qp::TimelineEase ease) const {
    qp::TimelineKey k;
    k.x = x * m_unit;
    k.y = y * m_unit;
    // The scale carries the unit too: with 2 units per design unit, at(160, 204) gives x 320, y
    // 408 and scale 2. Callers that stretch such a pose must multiply its scale, not replace it.
    k.scaleX = k.scaleY = scale * m_unit;
    k.alpha = alpha;
    k.ease = ease;
    return k;
}

qp::TimelineKey ZL_LogoClip::hidden() {
    qp::TimelineKey k;
    k.visible = false;
    k.alpha = 0;
    k.ease = qp::TimelineEase::Hold;
    return k;
}

qp::TimelineLayer& ZL_LogoClip::hideFrom(qp::TimelineLayer& layer, int frame) {
    qp::TimelineKey before;
    if (frame > 1 && layer.poseAt(frame - 1, before)) {
        before.ease = qp::TimelineEase::Hold;
        layer.key(frame - 1, before);
    }
    return layer.key(frame, hidden());
}

void ZL_LogoClip::addFlipbook(const std::string& prefix, double x, double y, int first, int hold) {
    const std::vector<qp::TexturePtr> frames = ZL_World::textures(prefix);
    for (size_t n = 0; n < frames.size(); ++n) {
        qp::TimelineLayer& layer = addLayer(centredImage(frames[n]));
        // With first 32 and hold 2, picture 1 appears on frame 34 and is hidden again on frame 36,
        // just as picture 2 appears.
        const int shown = first + static_cast<int>(n) * hold;
        qp::TimelineKey pose = at(x, y);
        pose.ease = qp::TimelineEase::Hold;
        layer.key(1, hidden()).key(shown, pose).key(shown + hold, hidden());
    }
}

void ZL_LogoClip::fadeOutAll(int from, int to) {
    for (int i = 0; i < numLayers(); ++i) {
        qp::TimelineLayer& layer = layerAt(i);
        qp::TimelineKey pose;
        // A layer already hidden at `from` is left alone, since new keys there could bring it back
        // into view.
        if (!layer.poseAt(from, pose) || !pose.visible) continue;
        pose.ease = qp::TimelineEase::QuadIn;
        layer.key(from, pose);
        pose.alpha = 0;
        layer.key(to, pose);
        hideFrom(layer, to + 1);
    }
}
