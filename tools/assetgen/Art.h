#pragma once
#include "qp/image/Bitmap.h"

namespace assetgen {

class PixelCanvas;

// The drawing functions behind the texture table. Each returns one finished
// texture; frame functions take a 0-based frame and the frame count.
namespace art {

// Nine-slice panels and button skins.
qp::Bitmap dialogPanel();
qp::Bitmap buttonWell();
enum class ButtonLook { Up, Down, Disabled };
qp::Bitmap button(ButtonLook look);

// Icons.
qp::Bitmap goldCoin();
qp::Bitmap diamond();
qp::Bitmap damagePerSecondIcon();
qp::Bitmap damagePerClickIcon();
qp::Bitmap backArrow();

// Effects and particles.
qp::Bitmap rock(int variant);
qp::Bitmap sparkle(int frame, int frames);

// Characters and ground.
qp::Bitmap miner(int frame, int frames);
qp::Bitmap dirtBand();
qp::Bitmap whiteQuad();

// Shared pieces. The pickaxe is drawn without outline, gripped at (gx, gy),
// its handle pointing along angle (radians, y down) for `length` pixels.
void drawPickaxe(PixelCanvas& c, double gx, double gy, double angle, double length);

}  // namespace art
}  // namespace assetgen
