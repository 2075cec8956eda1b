#pragma once

namespace qp {

// Platform key codes handed to the game on key-down.
namespace keys {
constexpr int BACK = 0x1000016;    // Escape, or the Android back key
constexpr int MENU = 0x1000012;
constexpr int SEARCH = 0x100001F;
constexpr int HOME = 36;           // the platform's home key, never the keyboard's Home
}  // namespace keys

}  // namespace qp
