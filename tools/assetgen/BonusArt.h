#pragma once
#include "qp/image/Bitmap.h"

// The pictures of the bonus mole rat's outcomes: the gold bonus, the four
// damage factors going up or down, and the two equipment penalties.
namespace assetgen::art::bonus {

// An open chest heaped with gold coins.
qp::Bitmap goldChest();
// The damage-per-click (tapping hand) or damage-per-second (clock) sign
// with a green arrow up or a red arrow down beside it.
qp::Bitmap damageChange(bool perClick, bool up);
// A gear stopped by a pause sign: the equipment resting.
qp::Bitmap equipmentInactive();
// A gear broken in two with a crack of sparks: the equipment destroyed.
qp::Bitmap equipmentDestroyed();

}  // namespace assetgen::art::bonus
