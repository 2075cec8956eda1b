#pragma once
#include <memory>
#include <vector>

#include "qp/display/DisplayObject.h"

namespace qp {

class TimelineClip;

// How a layer moves from one keyframe towards the next; the ease belongs to
// the keyframe the tween leaves, as in an animation editor.
enum class TimelineEase {
    Hold,       // no tween: the keyframe's pose stays until the next keyframe
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
};

// The pose of a layer's object at a keyframe. Rotation is in degrees and is
// interpolated as a plain number, so a key of 350 after one of 10 turns the
// long way round; put in the intermediate keys you mean.
struct TimelineKey {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    // Not interpolated: a layer is shown or hidden as its last passed keyframe says.
    bool visible = true;
    TimelineEase ease = TimelineEase::Linear;
};

// One layer of a timeline clip: a display object and its keyframes. Before
// its first keyframe and after its last, the layer holds that keyframe's
// pose. A layer without keyframes leaves its object alone.
class TimelineLayer {
public:
    // Made by TimelineClip::addLayer; the clip outlives its layers.
    TimelineLayer(const TimelineClip& clip, std::shared_ptr<DisplayObject> object)
        : m_clip(clip), m_object(std::move(object)) {}
    TimelineLayer(const TimelineLayer&) = delete;
    TimelineLayer& operator=(const TimelineLayer&) = delete;

    // Sets the keyframe at `frame` (from 1), replacing one already there.
    // Poses the object at once for the clip's current frame.
    TimelineLayer& key(int frame, const TimelineKey& pose);

    const std::shared_ptr<DisplayObject>& object() const { return m_object; }
    // The last keyframe's frame number, or 0 without keyframes.
    int lastKeyFrame() const { return m_keys.empty() ? 0 : m_keys.back().frame; }
    // The interpolated pose at a frame; false without keyframes.
    bool poseAt(int frame, TimelineKey& out) const;
    // Moves the object to its pose at `frame`.
    void apply(int frame) const;

private:
    struct Keyframe {
        int frame;
        TimelineKey pose;
    };
    const TimelineClip& m_clip;
    std::shared_ptr<DisplayObject> m_object;
    std::vector<Keyframe> m_keys;  // ascending by frame
};

}  // namespace qp
