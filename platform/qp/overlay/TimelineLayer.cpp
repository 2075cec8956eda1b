/*
 * Keeps a layer's keyframes sorted with at most one per frame, so that a pose is found by binary
 * search and blended from the two keyframes around it. Adding a key poses the object again for the
 * clip's current frame, and the clip calls apply whenever its playhead moves.
 */
#include "qp/overlay/TimelineLayer.h"

#include <algorithm>

#include "qp/overlay/TimelineClip.h"

namespace qp {

namespace {

// Takes t in 0..1. The halves of QuadInOut meet at t = 0.5, where both formulas give 0.5.
double eased(TimelineEase ease, double t) {
    switch (ease) {
        case TimelineEase::Hold: return 0;
        case TimelineEase::Linear: return t;
        case TimelineEase::QuadIn: return t * t;
        case TimelineEase::QuadOut: return t * (2 - t);
        case TimelineEase::QuadInOut: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    }
    return t;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

TimelineLayer& TimelineLayer::key(int frame, const TimelineKey& pose) {
    if (frame < 1) return *this;
    auto it = std::lower_bound(m_keys.begin(), m_keys.end(), frame,
                               [](const Keyframe& k, int f) { return k.frame < f; });
    if (it != m_keys.end() && it->frame == frame) it->pose = pose;
    else
        m_keys.insert(it, Keyframe{frame, pose});
    apply(m_clip.currentFrame());
    return *this;
}

bool TimelineLayer::poseAt(int frame, TimelineKey& out) const {
    if (m_keys.empty()) return false;
    if (frame <= m_keys.front().frame) {
        out = m_keys.front().pose;
        return true;
    }
    if (frame >= m_keys.back().frame) {
        out = m_keys.back().pose;
        return true;
    }
    // The frame lies strictly between the first and last keys here, so both neighbours exist. Keys
    // at 1 and 5 give frame 2 a t of 0.25: x from 0 to 100 is then 25 with Linear, 6.25 with
    // QuadIn.
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), frame,
                                 [](int f, const Keyframe& k) { return f < k.frame; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const double t = eased(a.pose.ease, static_cast<double>(frame - a.frame) / (b.frame - a.frame));
    // Copied whole first, so visible and ease come from the earlier keyframe.
    out = a.pose;
    out.x = lerp(a.pose.x, b.pose.x, t);
    out.y = lerp(a.pose.y, b.pose.y, t);
    out.scaleX = lerp(a.pose.scaleX, b.pose.scaleX, t);
    out.scaleY = lerp(a.pose.scaleY, b.pose.scaleY, t);
    out.rotation = lerp(a.pose.rotation, b.pose.rotation, t);
    out.alpha = lerp(a.pose.alpha, b.pose.alpha, t);
    return true;
}

void TimelineLayer::apply(int frame) const {
    TimelineKey p;
    if (!m_object || !poseAt(frame, p)) return;
    // Overwrites whatever other code set on these properties since the last pose.
    m_object->setPosition(p.x, p.y);
    m_object->setScaleX(p.scaleX);
    m_object->setScaleY(p.scaleY);
    m_object->setRotation(p.rotation);
    m_object->setAlpha(p.alpha);
    m_object->setVisible(p.visible);
}

}  // namespace qp
