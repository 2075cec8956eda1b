/*
 * Draws each debris particle from the pool, or constructs one when the pool returns none, and
 * hands it to the updater.
 */
#include "p_particle/ZL_ParticleGenerator.h"

#include <memory>

#include "p_particle/ZL_ObjectPooler.h"
#include "p_particle/ZL_ParticleCoin.h"
#include "p_singleton/ZL_Updater.h"

void ZL_ParticleGenerator::createCoinParticle(int32_t total, double posX, double posY, int32_t layerNum) {
    for (int32_t i = 0; i < total; ++i) {
        std::shared_ptr<ZL_Particle> particle = ZL_ObjectPooler::getCoinParticle();
        if (particle) {
            // A pooled particle still carries its last flight, so it is reset before it is listed.
            particle->reset(posX, posY, layerNum);
        } else {
            particle = std::make_shared<ZL_ParticleCoin>(posX, posY, layerNum);
        }
        ZL_Updater::getInstance().particles.push_back(std::move(particle));
    }
}
