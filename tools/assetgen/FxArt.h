#pragma once
#include <string>

#include "qp/image/Bitmap.h"

// The pictures of the play screen's effects, the help card and the
// full-screen menu frame.
namespace assetgen::art::fx {

// How many frames the layer break's explosion has. At the 20 frames a
// second it plays at, it lasts 0.9 s: longer than the ground's descent and
// rise together (about 0.67 s), so the next layer has started before the
// first explosion of a break ends.
constexpr int kExplosionFrames = 18;

// A 64 x 64 blast standing on its bottom centre: a flash, a fireball that
// throws rock chips, then smoke that rises and thins away. Frame 0 is a
// spark that the game never shows (effects start on the second frame).
qp::Bitmap explosion(int frame, int frames);

// The help card: its dark nine-slice background (32 x 32, rim 8), the
// header strip stretched across its top (bg_TitleBuild, 16 x 20, every
// column alike), the strip's right-hand plate (bg_LevelBuild, 56 x 20) and
// the CLOSE button's cross (12 x 12).
qp::Bitmap helpCardBackground();
qp::Bitmap titleBuildStrip();
qp::Bitmap levelBuildPlate();
qp::Bitmap cancelIcon();

// The menu frame: the header's wooden strip (bg_TitleHeader, 8 x 5, every
// column alike), the chevron repeated along the band's lower edge
// (ArrowTexture, 16 x 10), the Derevevi icon (16 x 16) and a screen's
// title lettering. The value cells' box (TextBG) is the in-game bar's.
qp::Bitmap titleHeaderStrip();
qp::Bitmap arrowChevron();
qp::Bitmap dereveviIcon();
qp::Bitmap menuTitle(const std::string& text);

// The help topics' illustrations (176 x 100, framed), by the topic's
// picture name ("tutorialCombo"); an unknown name gets an empty frame.
constexpr int kHelpPictureWidth = 176, kHelpPictureHeight = 100;
qp::Bitmap helpPicture(const std::string& name);

}  // namespace assetgen::art::fx
