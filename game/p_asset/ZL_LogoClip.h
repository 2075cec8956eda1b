#pragma once
#include <memory>
#include <string>

#include "qp/overlay/TimelineClip.h"

namespace qp {
class Image;
}

// What the two logo clips of the intros share: a timeline clip whose
// layers are pictures of the texture atlas, posed by keyframes written in
// design units (one atlas pixel each). A clip drawn on a larger canvas
// gives the number of its own units per design unit, so its pixels come out
// the size of every other picture's once the clip is scaled to the screen.
//
// The pictures come from the game's asset manager when the clip is made; a
// picture the atlas lacks leaves its layer empty (nothing drawn), the clip
// still runs its frames.
class ZL_LogoClip : public qp::TimelineClip {
public:
    ZL_LogoClip(const ZL_LogoClip&) = delete;
    ZL_LogoClip& operator=(const ZL_LogoClip&) = delete;

protected:
    explicit ZL_LogoClip(double unitsPerDesignUnit = 1) : m_unit(unitsPerDesignUnit) {}

    // A new topmost layer showing the picture, turning and scaling about its
    // centre; hidden until its keys show it.
    qp::TimelineLayer& addPart(const std::string& textureName);

    // A pose whose (x, y) is where the picture's centre goes, in design units.
    qp::TimelineKey at(double x, double y, double alpha = 1, double scale = 1,
                       qp::TimelineEase ease = qp::TimelineEase::Linear) const;
    static qp::TimelineKey hidden();
    // Hides the layer from `frame` on, holding until then the pose its keys
    // give the frame before (a plain hidden key would be tweened toward).
    // Called once the layer's earlier keys are in place.
    static qp::TimelineLayer& hideFrom(qp::TimelineLayer& layer, int frame);

    // A frame animation of the atlas family prefix0001.., one layer per
    // picture, centred on (x, y): picture n (from 0) shows during frames
    // first + n*hold to first + (n+1)*hold - 1, none before or after.
    void addFlipbook(const std::string& prefix, double x, double y, int first, int hold);

    // Every layer holds its pose of frame `from` and fades out by frame `to`,
    // slowly at first. Called last, once no layer has keys after `from`.
    void fadeOutAll(int from, int to);

private:
    double m_unit;
};
