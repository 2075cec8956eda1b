/*
 * Throws a bit of rock upward from a point and lets it fall under gravity until its life runs out.
 * The constructor picks a picture, direction and speed; update moves the particle and marks it
 * dead, and destroy hands it to the pool. reset launches a pooled particle again with a new
 * direction and speed but the same picture.
 */
#include "p_particle/ZL_ParticleCoin.h"

#include <cmath>

#include "p_engine/p_singleton/ZL_World.h"
#include "p_particle/ZL_ObjectPooler.h"
#include "p_static/ZL_Static.h"
#include "qp/assets/AssetManager.h"
#include "qp/core/Numbers.h"
#include "qp/core/Random.h"
#include "qp/display/Image.h"

ZL_ParticleCoin::ZL_ParticleCoin(double posX, double posY, int32_t layerNum)
    : ZL_Particle(posX, posY), m_layerNum(layerNum) {
    init();
}

qp::Sprite& ZL_ParticleCoin::layerFor(int32_t layerNum) {
    return layerNum == 0 ? *ZL_Static::layerParticleInGame : *ZL_Static::layerParticle;
}

void ZL_ParticleCoin::init() {
    m_textureName = qp::toInt32(qp::Random::next() * 10000) % 2 == 0 ? "objParticleRock01" : "objParticleRock02";
    qp::TexturePtr texture = ZL_World::texture(m_textureName);
    m_image = std::make_shared<qp::Image>(std::move(texture));
    m_image->setTouchable(false);
    m_image->setScale(ZL_World::SCALE_ROUNDED);
    m_image->alignPivotCenter();
    placeImage();

    pickDirection();
    m_speed = qp::toInt32(std::fmod(qp::Random::next() * 10000, 200)) + INITIAL_SPEED;
    m_velocity.Set(m_direction.x * m_speed * ZL_World::SCALE, m_direction.y * m_speed * ZL_World::SCALE);
}

void ZL_ParticleCoin::reset(double posX, double posY, int32_t layerNum) {
    ZL_Particle::reset(posX, posY, layerNum);
    // Cleared so that the next destroy can pool the particle again.
    m_pooled = false;
    m_layerNum = layerNum;
    m_counter = 0;
    position = {posX, posY};
    m_image->setTouchable(false);
    placeImage();

    pickDirection();
    // Wider than a new particle's range: reused debris may fly faster.
    m_speed = qp::toInt32(std::fmod(qp::Random::next() * 10000, 500)) + INITIAL_SPEED;
    m_velocity.Set(m_direction.x * m_speed * ZL_World::SCALE, m_direction.y * m_speed * ZL_World::SCALE);
}

void ZL_ParticleCoin::pickDirection() {
    // x runs from -1 up to 1 with y fixed at -1, so debris always starts upward, at most 45
    // degrees from vertical: x = -1 normalizes to about (-0.71, -0.71).
    m_direction.Set(std::fmod(qp::Random::next() * 1000, 2) - 1, -1);
    m_direction.Normalize();
}

void ZL_ParticleCoin::placeImage() {
    m_image->setPosition(position.x, position.y);
    layerFor(m_layerNum).addChild(m_image);
}

void ZL_ParticleCoin::update(int elapsedTime) {
    // Velocities are per second and elapsedTime is in milliseconds.
    position.x += m_velocity.x * elapsedTime / 1000;
    position.y += m_velocity.y * elapsedTime / 1000;
    m_velocity.y += m_gravity * ZL_World::SCALE * elapsedTime / 1000;
    m_image->setPosition(position.x, position.y);
    m_counter += elapsedTime;
    if (m_counter >= m_life) {
        m_counter = 0;
        m_isDead = true;
    }
}

void ZL_ParticleCoin::destroy() {
    // A second save would put the same particle in the pool twice and hand it to two users at
    // once.
    if (m_pooled) return;
    m_pooled = true;
    m_image->removeFromParent();
    ZL_ObjectPooler::saveCoinParticle(shared_from_this());
}
