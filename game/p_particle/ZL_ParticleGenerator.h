#pragma once
#include <cstdint>

// Spawns the rock debris of taps, reusing pooled particles first.
class ZL_ParticleGenerator {
public:
    // `total` debris particles at a screen point, each appended to the
    // particle updater's list. layerNum 0 puts them on
    // ZL_Static::layerParticleInGame (taps on the ground), any other value
    // on ZL_Static::layerParticle (taps in the zoomed-out view).
    static void createCoinParticle(int32_t total, double posX, double posY, int32_t layerNum = 0);
};
