#pragma once
#include <cstdint>

namespace assetgen {

// The one palette every picture of the game is painted with. Ramps run dark
// to light; light comes from the top left, so the first entry of a ramp is
// the shadow side and the last the highlight. Colours are 0xRRGGBBAA.
namespace pal {

constexpr uint32_t rgb(uint32_t hex) { return (hex << 8) | 0xFFu; }

constexpr uint32_t Clear = 0x00000000;

// Outlines and the deepest shadows.
constexpr uint32_t Ink = rgb(0x1b1325);
constexpr uint32_t Night = rgb(0x2e2345);

// Wood and earth.
constexpr uint32_t Bark0 = rgb(0x3d2630);
constexpr uint32_t Bark1 = rgb(0x5f3b2f);
constexpr uint32_t Bark2 = rgb(0x87573a);
constexpr uint32_t Bark3 = rgb(0xb07a4a);
constexpr uint32_t Bark4 = rgb(0xd6a66a);

// Parchment panels and skin.
constexpr uint32_t Cream0 = rgb(0xe8c48c);
constexpr uint32_t Cream1 = rgb(0xf8e6bc);

// Gold.
constexpr uint32_t Gold0 = rgb(0x8f5214);
constexpr uint32_t Gold1 = rgb(0xd38a1d);
constexpr uint32_t Gold2 = rgb(0xf6c433);
constexpr uint32_t Gold3 = rgb(0xfff3a6);

// Stone and metal.
constexpr uint32_t Stone0 = rgb(0x342f42);
constexpr uint32_t Stone1 = rgb(0x4f495c);
constexpr uint32_t Stone2 = rgb(0x736c80);
constexpr uint32_t Stone3 = rgb(0xa09aa8);
constexpr uint32_t Stone4 = rgb(0xd0cbd3);

// Sky.
constexpr uint32_t Sky0 = rgb(0x283f7d);
constexpr uint32_t Sky1 = rgb(0x3b6cc0);
constexpr uint32_t Sky2 = rgb(0x64a6e6);
constexpr uint32_t Sky3 = rgb(0xa8dcf6);

// Diamond.
constexpr uint32_t Gem0 = rgb(0x1d6a9a);
constexpr uint32_t Gem1 = rgb(0x38c4e8);
constexpr uint32_t Gem2 = rgb(0xc4fbff);

// Red and warm accents.
constexpr uint32_t Red0 = rgb(0x6e1d2f);
constexpr uint32_t Red1 = rgb(0xc5363c);
constexpr uint32_t Red2 = rgb(0xf47a5a);

// Green.
constexpr uint32_t Leaf0 = rgb(0x2a5e34);
constexpr uint32_t Leaf1 = rgb(0x4d9e3e);
constexpr uint32_t Leaf2 = rgb(0x9dd65a);

constexpr uint32_t White = rgb(0xffffff);

// Same colour with another opacity (0..255).
constexpr uint32_t withAlpha(uint32_t c, uint32_t a) { return (c & 0xFFFFFF00u) | (a & 0xFFu); }

}  // namespace pal
}  // namespace assetgen
