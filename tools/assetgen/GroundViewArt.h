#pragma once
#include "qp/image/Bitmap.h"

// The pictures of the dig: the seven ground types from the topsoil down to
// the Earth's core, each with its band tile, its slot tile and the things
// buried in it or standing on it; the side walls and margins around the
// design frame; the start screen's grass row; the density bar.
namespace assetgen::art {

// Ground types in the order of the ground table, g1 (index 0) to g7.
enum class Soil { Loam, Clay, Sandstone, Slate, Bluestone, Basalt, Core };

// A 64x64 band of the soil, seamless left to right. Its lowest rows are the
// dark edge of the stratum, which overlaps the top of the band below.
qp::Bitmap soilBand(Soil soil);
// A 64x64 slot of the build grid: a dug chamber framed in the soil, its
// floor on the bottom rows where the workers stand.
qp::Bitmap slotTile(Soil soil);
// The start screen's grass row: grass over the top of the g1 band.
qp::Bitmap grassRow();

// Things buried in the bands, by depth.
enum class Buried {
    Coin, Gold2, Gold3,                // topsoil
    Bone, Root, Pipe,                  // clay
    Fossil, Skull,                     // sandstone
    FishFossil, IronOre, Crystal,      // slate
    Gem, Geode,                        // bluestone
    Magma, Obsidian, DinoSkull,        // basalt
    CoreGem, Meteorite,                // core
};
qp::Bitmap buried(Buried kind);

// Things standing on the grid's top edge; each one's lowest five rows are a
// foot that sinks into the ground.
enum class Decoration {
    Coin, Gold,                        // topsoil
    Grass, Flower, Mushroom,           // clay
    Pebbles, Bone, Cactus,             // sandstone
    Stalagmite, Rock, CaveMushroom,    // slate
    Crystal, Ruby,                     // bluestone
    Obsidian, Ember, Vent,             // basalt
    Flame, LavaRock, CoreCrystal,      // core
};
qp::Bitmap decoration(Decoration kind);

// The left side wall (the right one is its mirror image): rock from the
// screen's top down, its right 8 columns reaching into the design frame.
qp::Bitmap sideWall();
// The plain colour of the margins beyond the walls.
qp::Bitmap marginQuad();

// The density bar: its empty track, the fill, and the icon under its end.
qp::Bitmap barEmpty();
qp::Bitmap barFill();
qp::Bitmap densityIcon();

}  // namespace assetgen::art
