#pragma once
#include "assetgen/Synth.h"
#include "qp/image/Bitmap.h"

namespace assetgen {

// The parts of the two logo animations that open every run. The game poses
// them frame by frame (the clips in game/p_asset), so each part is one
// picture, drawn at design size like every other texture.
namespace art {

// The publisher, Wendle Media: a gold-rimmed blue medallion (72x72) that a
// bold W lands on, a white disc of the medallion's size for the landing's
// flash, a band of light that crosses the medallion in `frames` steps, and
// the name in two lines, "WENDLE" in block letters and "MEDIA" spaced out
// between two gold rules.
qp::Bitmap wendleBadge();
qp::Bitmap wendleLetter();
qp::Bitmap wendleFlash();
qp::Bitmap wendleShine(int frame, int frames);
qp::Bitmap wendleName();
qp::Bitmap wendleMedia();

// The studio, Zelo: a boulder struck open by a pickaxe (whole, cracked,
// split with the gem glowing through: frames 0..2), the pickaxe (gripped at
// ZELO_PICK_GRIP_X/Y), two shard shapes, the gem that becomes the O of the
// name, the block letters Z, E and L in three colours, "GAMES" under them,
// the star-shaped burst of the split and the puff of a strike.
constexpr int ZELO_PICK_GRIP_X = 43, ZELO_PICK_GRIP_Y = 43;
qp::Bitmap zeloRock(int frame, int frames);
qp::Bitmap zeloPickaxe();
qp::Bitmap zeloShard(int variant);
qp::Bitmap zeloGem();
qp::Bitmap zeloLetter(char letter);
qp::Bitmap zeloGames();
qp::Bitmap zeloBurst();
qp::Bitmap zeloDust();

}  // namespace art

// The publisher's jingle, "WendleSound": the thump of the W landing, then a
// bright rising chord that rings out with a shimmer.
Synth wendleSound();

}  // namespace assetgen
